#include "gui/workbench/zoom_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <utility>

#include "gui/common/image_control.h"
#include "gui/common/messages.h"
#include "gui/common/translation.h"

namespace kav::gui {
namespace {

QScrollArea* PaneScroll(ImageControl* pane, QSplitter* splitter) {
    auto* scroll = new QScrollArea(splitter);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setBackgroundRole(QPalette::Base);
    scroll->setWidget(pane);
    return scroll;
}

}  // namespace

ZoomWindow::ZoomWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("fmZoom");  // the design's name of this window
    setWindowTitle(Tr(msg::kZoomCaption));
    resize(696, 481);

    createPanes();
    tieScrollBars();
    layOut();
    PicturesChanged();
}

void ZoomWindow::createPanes() {
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("Splitter1");
    splitter->setHandleWidth(3);
    splitter->setChildrenCollapsible(false);
    leftPane = new ImageControl;
    leftPane->setObjectName("Image1");
    rightPane = new ImageControl;
    rightPane->setObjectName("Image2");
    leftScroll_ = PaneScroll(leftPane, splitter);
    rightScroll_ = PaneScroll(rightPane, splitter);
    for (ImageControl* pane : {leftPane, rightPane}) {
        pane->SetAutoGrow(true);
        connect(pane, &ImageControl::DoubleClicked, this, &QWidget::close);
    }
    for (QScrollArea* scroll : {leftScroll_, rightScroll_})
        scroll->viewport()->installEventFilter(this);
}

// One scroll position for both panes: each bar follows its twin. The twin's own signal is not
// followed back, so that a pane whose picture is smaller (its bar stopping short) does not pull
// the other one back.
void ZoomWindow::tieScrollBars() {
    const std::pair<QScrollBar*, QScrollBar*> twins[] = {
        {leftScroll_->horizontalScrollBar(), rightScroll_->horizontalScrollBar()},
        {leftScroll_->verticalScrollBar(), rightScroll_->verticalScrollBar()}};
    for (const auto& [one, other] : twins) {
        for (const auto& [from, to] : {std::pair(one, other), std::pair(other, one)}) {
            connect(from, &QScrollBar::valueChanged, this, [this, to](int value) {
                if (following_) return;
                const QScopedValueRollback following(following_, true);
                to->setValue(value);
            });
        }
    }
}

void ZoomWindow::layOut() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    splitter->resize(size());
    const int half = width() / 2;
    splitter->setSizes({half, width() - half - splitter->handleWidth()});
}

const QImage& ZoomWindow::LeftPicture() const {
    return leftPane->Picture();
}

const QImage& ZoomWindow::RightPicture() const {
    return rightPane->Picture();
}

void ZoomWindow::SetPictures(QImage left, QImage right) {
    leftPane->Picture() = std::move(left);
    rightPane->Picture() = std::move(right);
}

void ZoomWindow::PicturesChanged() {
    const std::pair<ImageControl*, QScrollArea*> panes[] = {{leftPane, leftScroll_},
                                                            {rightPane, rightScroll_}};
    for (const auto& [pane, scroll] : panes) {
        // A pane as large as its visible area grows its picture (white) to cover it.
        pane->resize(pane->Picture().size().expandedTo(scroll->viewport()->size()));
        pane->update();
    }
}

// The visible area of a pane changed (window or splitter): the pane covers it again.
bool ZoomWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize &&
        (watched == leftScroll_->viewport() || watched == rightScroll_->viewport()))
        PicturesChanged();
    return QWidget::eventFilter(watched, event);
}

// Keys the panes leave alone reach the window; Escape closes it as it closes a dialog.
void ZoomWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZoomWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && !isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    QWidget::showEvent(event);
}

}  // namespace kav::gui
