#include "gui/common/busy.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "gui/common/background_task.h"
#include "gui/common/busy_host.h"
#include "gui/common/progress_window.h"

namespace kav::gui {

BusyHost* FindBusyHost(const QObject* context) {
    for (const QObject* o = context; o; o = o->parent())
        if (auto* host = dynamic_cast<BusyHost*>(const_cast<QObject*>(o))) return host;
    return nullptr;
}

ProgressProc ProgressCallback(const QObject* context) {
    BusyHost* host = FindBusyHost(context);
    ProgressWindow* progress = host ? host->BusyProgress() : nullptr;
    return progress ? progress->progress() : ProgressProc();
}

namespace {

// Taken before the base class disables the frame, which drops the focus.
QWidget* FocusInFrame(BusyHost* host) {
    QWidget* frame = host ? host->BusyFrame() : nullptr;
    return frame ? frame->focusWidget() : nullptr;
}

QWidget* ProgressOf(BusyHost* host, bool shown) {
    return host && shown ? host->BusyProgress() : nullptr;
}

}  // namespace

BusyScope::BusyScope(const QObject* context, bool showProgressWindow)
    : BusyScope(FindBusyHost(context), showProgressWindow) {}

BusyScope::BusyScope(BusyHost* host, bool showProgressWindow)
    : BusyScope(host, FocusInFrame(host), showProgressWindow) {}

BusyScope::BusyScope(BusyHost* host, QWidget* focus, bool showProgressWindow)
    : platform::BusyState(host ? host->BusyFrame() : nullptr, ProgressOf(host, showProgressWindow)),
      focus_(focus) {
    // The current child, which stays known while a dialog has the application's focus.
    if (host) {
        area_ = host->BusyChildArea();
        if (area_) active_ = area_->currentSubWindow();
    }
}

BusyScope::~BusyScope() {
    Leave();
}

void BusyScope::Leave() {
    const bool wasActive = Active();
    platform::BusyState::Leave();
    if (!wasActive || platform::BusyState::AnyActive()) return;
    if (!area_ || !active_) return;
    area_->setActiveSubWindow(active_);
    // The focus goes back inside the active child, so that the frame's next activation keeps it.
    if (focus_ && focus_->isEnabled() && active_->isAncestorOf(focus_))
        focus_->setFocus(Qt::OtherFocusReason);
    else
        active_->setFocus(Qt::OtherFocusReason);
}

}  // namespace kav::gui
