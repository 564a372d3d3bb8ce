/*
 * Builds the zoom window: a margin-free layout holds a horizontal splitter with two self-growing
 * picture controls, each closing the window on a double click, and the splitter starts divided in
 * half.
 */
#include "gui/app/zoom_window.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QSplitter>

#include "gui/app/image_control.h"
#include "gui/app/messages.h"

namespace kav::gui {

ZoomWindow::ZoomWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("fmZoom");  // the design's name of this window
    setWindowTitle(msg::kZoomCaption);
    resize(696, 481);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Image1 = new ImageControl(Splitter1);
    Image2 = new ImageControl(Splitter1);
    for (ImageControl* image : {Image1, Image2}) {
        image->SetAutoGrow(true);
        connect(image, &ImageControl::DoubleClicked, this, &QWidget::close);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);
    Splitter1->resize(size());
    // With the 696-pixel width set above, half is 348 and the right pane gets 696 - 348 - 3 = 345,
    // leaving room for the 3-pixel handle.
    const int half = width() / 2;
    Splitter1->setSizes({half, width() - half - Splitter1->handleWidth()});
}

void ZoomWindow::showEvent(QShowEvent* event) {
    // Only a show requested by the program maximises; a spontaneous one from the window system
    // keeps the state the window had.
    if (!event->spontaneous() && !isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    QWidget::showEvent(event);
}

}  // namespace kav::gui
