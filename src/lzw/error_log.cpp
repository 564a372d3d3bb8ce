#include "lzw/error_log.h"

#include "lzw/messages.h"

namespace kav::lzw {

void LzwErrorLog::Report(const std::string& text) {
    for (auto& [seenText, repeats] : seen_) {
        if (seenText == text) {
            ++repeats;
            return;
        }
    }
    seen_.emplace_back(text, 0);
    if (observer_) observer_->ReportError(text);
}

std::string LzwErrorLog::RepeatsSummary() const {
    std::string summary;
    for (const auto& [text, repeats] : seen_)
        if (repeats > 0)
            summary += "\n« " + text + " » : " + std::to_string(repeats) + msg::kRepeatsTimes;
    return summary.empty() ? summary : msg::kRepeatsHeading + summary;
}

void LzwErrorLog::ReportRepeats() const {
    const std::string summary = RepeatsSummary();
    if (!summary.empty() && observer_) observer_->ReportError(summary);
}

std::int64_t LzwErrorLog::Total() const {
    std::int64_t total = 0;
    for (const auto& entry : seen_) total += entry.second + 1;
    return total;
}

std::vector<std::string> LzwErrorLog::Texts() const {
    std::vector<std::string> texts;
    for (const auto& entry : seen_) texts.push_back(entry.first);
    return texts;
}

}  // namespace kav::lzw
