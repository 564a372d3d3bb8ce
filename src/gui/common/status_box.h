#pragma once
// Shows what a codec routine returned as the routine's own box: its message in an error box,
// nothing when it has none (done, or a failure the window words itself).
#include "image/status.h"
#include "platform/messages.h"

namespace kav::gui {

inline void ShowStatus(const Status& status) {
    if (!status.Text().empty()) ShowError(status.Text());
}

// The same for a read: a file that could not be opened is first named, with the system's
// reason, before the reader's own message.
inline void ShowOpenStatus(const Status& status) {
    if (!status.FileProblem().empty()) ShowError(status.FileProblem());
    ShowStatus(status);
}

}  // namespace kav::gui
