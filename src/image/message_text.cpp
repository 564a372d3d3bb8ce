/*
 * Fills the numbered placeholders of a message pattern from its arguments, in a single
 * left-to-right pass.
 */
#include "image/message_text.h"

#include <vector>

namespace kav {

std::string FillMessage(std::string_view pattern,
                        std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> values(arguments);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only a '%' followed by a digit from 1 to 9 counts; "%0", "%%" and a trailing '%' are
        // copied as text.
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                                 pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
        // Text and a placeholder without an argument both get an out-of-range index and take the
        // copying branch: "%3" with two arguments copies '%' here and '3' on the next turn.
        const std::size_t index = placeholder ? std::size_t(pattern[i + 1] - '1') : values.size();
        if (index < values.size()) {
            text += values[index];
            // Skips the digit that has just been used.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace kav
