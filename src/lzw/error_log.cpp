/*
 * Folds repeated error texts into one counted entry each, found by a linear search, and builds the
 * closing summary of the texts met more than once.
 */
#include "lzw/error_log.h"

#include "lzw/messages.h"

namespace kav::lzw {

void LzwErrorLog::Report(const std::string& text) {
    for (LzwError& error : errors_) {
        if (error.Text == text) {
            ++error.Count;
            return;
        }
    }
    errors_.push_back({text, 1});
    if (firstMet_) firstMet_(text);
}

std::int64_t LzwErrorLog::Total() const {
    std::int64_t total = 0;
    for (const LzwError& error : errors_) total += error.Count;
    return total;
}

std::string RepeatsSummary(const LzwErrors& errors) {
    std::string summary;
    for (const LzwError& error : errors)
        if (error.Count > 1)
            summary += "\n« " + error.Text + " » : " + std::to_string(error.Count - 1) +
                       msg::kRepeatsTimes;
    // A run with no repeats gives an empty string, without the heading.
    return summary.empty() ? summary : msg::kRepeatsHeading + summary;
}

}  // namespace kav::lzw
