#include "lzw/error_log.h"

#include "lzw/messages.h"
#include "platform/messages.h"

namespace kav::lzw {

void LzwErrorLog::Show(const std::string& text) {
    for (auto& [seenText, repeats] : seen_) {
        if (seenText == text) {
            ++repeats;
            return;
        }
    }
    seen_.emplace_back(text, 0);
    ShowError(text);
}

void LzwErrorLog::ShowRepeats() const {
    std::string summary;
    for (const auto& [text, repeats] : seen_)
        if (repeats > 0)
            summary += "\n« " + text + " » : " + std::to_string(repeats) + msg::kRepeatsTimes;
    if (!summary.empty()) ShowError(msg::kRepeatsHeading + summary);
}

std::int64_t LzwErrorLog::Total() const {
    std::int64_t total = 0;
    for (const auto& entry : seen_) total += entry.second + 1;
    return total;
}

}  // namespace kav::lzw
