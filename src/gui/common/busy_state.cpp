#include "gui/common/busy_state.h"

#include <QWidget>

namespace kav::platform {
namespace {

int activeStates = 0;  // interface thread only

}  // namespace

bool BusyState::AnyActive() {
    return activeStates > 0;
}

BusyState::BusyState(QWidget* frame, QWidget* progressWindow)
    : frame_(frame), progressWindow_(progressWindow) {
    ++activeStates;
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
    // Another operation still at work keeps the frame disabled and its progress shown.
    if (--activeStates > 0) return;
    if (progressWindow_) progressWindow_->close();
    if (frame_) frame_->setEnabled(true);
}

}  // namespace kav::platform
