/*
 * Ties the busy state to the registered frame and progress window, and restores the active child
 * window when the busy state ends.
 */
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
    return platform::ThreadSafeProgress(progress ? progress->ProgressBar : nullptr);
}

BusyScope::BusyScope() : platform::BusyState(Windows().frame, Windows().progressWindow) {
    if (MainFrame* frame = Windows().frame) active_ = frame->MdiArea()->activeSubWindow();
}

BusyScope::~BusyScope() {
    Leave();
}

void BusyScope::Leave() {
    // Active() is read before the base Leave, so only a call made while the state was still active
    // restores the sub-window; any later call, such as the destructor's after an early Leave,
    // returns early.
    const bool wasActive = Active();
    platform::BusyState::Leave();
    if (!wasActive) return;
    if (MainFrame* frame = Windows().frame; frame && active_)
        frame->MdiArea()->setActiveSubWindow(active_);
}

}  // namespace kav::gui
