#pragma once
// The busy state of a long operation: a progress window is shown and the frame (and with it
// every child window) is disabled, so that no second command can start while the work runs on
// a worker thread (gui/common/background_task.h). Busy states may overlap: the frame comes
// back when the last one ends.
#include <QPointer>

class QWidget;

namespace kav::platform {

class BusyState {
  public:
    // Shows progressWindow (not modally) and disables frame; either may be null.
    BusyState(QWidget* frame, QWidget* progressWindow);
    // Leaves the busy state if Leave() was not called (an exception on the way out included).
    ~BusyState();
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

    // Ends this busy state; the last one to end closes the progress window and enables the
    // frame again. Safe to call twice.
    void Leave();
    bool Active() const { return active_; }
    // Whether some busy state has not ended yet.
    static bool AnyActive();

  private:
    QPointer<QWidget> frame_;
    QPointer<QWidget> progressWindow_;
    bool active_ = true;
};

}  // namespace kav::platform
