#pragma once
// The busy state of a long operation on the user-interface thread: a progress window is
// shown, the frame (and with it every child window) is disabled so that no second command
// can start, and pending events keep flowing through the progress procedure.
#include <QPointer>

#include "image/image.h"

class QProgressBar;
class QWidget;

namespace kav::platform {

// A progress procedure that sets bar to the percentage and lets pending events through. It
// only yields when the shown value changes, so a routine that reports thousands of times
// stays fast. An empty procedure when bar is null.
ProgressProc MakeProgressProc(QProgressBar* bar);

class BusyState {
  public:
    // Shows progressWindow (not modally) and disables frame; either may be null.
    BusyState(QWidget* frame, QWidget* progressWindow);
    // Leaves the busy state if Leave() was not called (an exception on the way out included).
    ~BusyState();
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

    // Closes the progress window and enables the frame again. Safe to call twice.
    void Leave();

  private:
    QPointer<QWidget> frame_;
    QPointer<QWidget> progressWindow_;
    bool active_ = true;
};

}  // namespace kav::platform
