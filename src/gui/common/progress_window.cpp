#include "gui/common/progress_window.h"

#include <QProgressBar>

#include "gui/common/messages.h"
#include "gui/common/translation.h"

namespace kav::gui {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint) {
    setObjectName("fmProgress");  // the design's name of this window
    setWindowTitle(Tr(msg::kProgressCaption));
    setFixedSize(329, 48);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName("ProgressBar");
    progressBar->setGeometry(15, 15, 301, 21);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    hide();
}

}  // namespace kav::gui
