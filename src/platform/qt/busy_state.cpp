#include "platform/qt/busy_state.h"

#include <QApplication>
#include <QProgressBar>
#include <QWidget>

namespace kav::platform {

ProgressProc MakeProgressProc(QProgressBar* bar) {
    if (!bar) return {};
    QPointer<QProgressBar> target(bar);
    return [target](std::int32_t percent) {
        if (!target || target->value() == percent) return;
        target->setValue(percent);
        QApplication::processEvents();
    };
}

BusyState::BusyState(QWidget* frame, QWidget* progressWindow)
    : frame_(frame), progressWindow_(progressWindow) {
    if (progressWindow_) {
        progressWindow_->show();
        progressWindow_->raise();
    }
    if (frame_) frame_->setEnabled(false);
    // Let the progress window appear before the work starts.
    QApplication::processEvents();
}

BusyState::~BusyState() {
    Leave();
}

void BusyState::Leave() {
    if (!active_) return;
    active_ = false;
    if (progressWindow_) progressWindow_->close();
    if (frame_) frame_->setEnabled(true);
}

}  // namespace kav::platform
