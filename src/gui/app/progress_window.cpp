/*
 * A fixed-size, always-on-top dialog with a title bar and a textless progress bar from 0 to 100;
 * it is created hidden, with the bar at 0.
 */
#include "gui/app/progress_window.h"

#include <QProgressBar>

#include "gui/app/messages.h"

namespace kav::gui {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint) {
    setObjectName("fmProgress");  // the design's name of this window
    setWindowTitle(msg::kProgressCaption);
    setFixedSize(329, 48);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setGeometry(15, 15, 301, 21);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    hide();
}

}  // namespace kav::gui
