/*
 * The constructor enters the busy state; Leave undoes it at most once, and the destructor calls it
 * for early exits.
 */
#include "platform/qt/busy_state.h"

#include <QWidget>

namespace kav::platform {

BusyState::BusyState(QWidget* frame, QWidget* progressWindow)
    : frame_(frame), progressWindow_(progressWindow) {
    if (progressWindow_) {
        progressWindow_->show();
        progressWindow_->raise();
    }
    if (frame_) frame_->setEnabled(false);
}

BusyState::~BusyState() {
    Leave();
}

void BusyState::Leave() {
    if (!active_) return;
    active_ = false;
    // QPointer members become null if their widget was deleted meanwhile, which these checks skip.
    if (progressWindow_) progressWindow_->close();
    if (frame_) frame_->setEnabled(true);
}

}  // namespace kav::platform
