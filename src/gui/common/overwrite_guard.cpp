/*
 * Compares the output with each input through platform::SameFile and, at the first match, shows an
 * error naming the output and reports the refusal.
 */
#include "gui/common/overwrite_guard.h"

#include "gui/common/translation.h"
#include "image/messages.h"
#include "platform/messages.h"
#include "platform/same_file.h"

namespace kav::gui {

bool RefusesOutputOverInput(const std::string& output, std::initializer_list<std::string> inputs) {
    // An empty list of inputs never refuses.
    for (const std::string& input : inputs)
        if (platform::SameFile(output, input)) {
            ShowError(
                Tr(kav::msg::kOutputIsInput).arg(QString::fromStdString(output)).toStdString());
            return true;
        }
    return false;
}

}  // namespace kav::gui
