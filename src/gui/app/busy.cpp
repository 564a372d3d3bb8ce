#include "gui/app/busy.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "gui/app/app_windows.h"
#include "gui/app/main_frame.h"
#include "gui/app/progress_window.h"
#include "platform/qt/background_task.h"

namespace kav::gui {

ProgressProc ProgressCallback() {
    ProgressWindow* progress = Windows().progressWindow;
    return platform::ThreadSafeProgress(progress ? progress->progressBar : nullptr);
}

// Taken before the base class disables the frame, which drops the focus.
static QWidget* FocusInFrame() {
    MainFrame* frame = Windows().frame;
    return frame ? frame->focusWidget() : nullptr;
}

BusyScope::BusyScope(bool showProgressWindow) : BusyScope(FocusInFrame(), showProgressWindow) {}

BusyScope::BusyScope(QWidget* focus, bool showProgressWindow)
    : platform::BusyState(Windows().frame, showProgressWindow ? Windows().progressWindow : nullptr),
      focus_(focus) {
    // The current child, which stays known while a dialog has the application's focus.
    if (MainFrame* frame = Windows().frame) active_ = frame->MdiArea()->currentSubWindow();
}

BusyScope::~BusyScope() {
    Leave();
}

void BusyScope::Leave() {
    const bool wasActive = Active();
    platform::BusyState::Leave();
    if (!wasActive || platform::BusyState::AnyActive()) return;
    MainFrame* frame = Windows().frame;
    if (!frame || !active_) return;
    frame->MdiArea()->setActiveSubWindow(active_);
    // The focus goes back inside the active child, so that the frame's next activation keeps it.
    if (focus_ && focus_->isEnabled() && active_->isAncestorOf(focus_))
        focus_->setFocus(Qt::OtherFocusReason);
    else
        active_->setFocus(Qt::OtherFocusReason);
}

}  // namespace kav::gui
