/*
 * Builds a fixed-size, always-on-top dialog holding a 0 to 100 progress bar without text, and
 * hands out a progress callback tied to that bar.
 */
#include "gui/common/progress_window.h"

#include <QProgressBar>

#include "gui/common/background_task.h"
#include "gui/common/messages.h"
#include "gui/common/translation.h"

namespace kav::gui {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint) {
    setObjectName("fmProgress");  // the design's name of this window
    setWindowTitle(Tr(msg::kProgressCaption));
    setFixedSize(329, 48);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("ProgressBar");
    progressBar_->setGeometry(15, 15, 301, 21);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    // Starts hidden; the window shows only when a caller shows it.
    hide();
}

ProgressProc ProgressWindow::progress() const {
    return platform::ThreadSafeProgress(progressBar_);
}

}  // namespace kav::gui
