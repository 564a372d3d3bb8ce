/*
 * Holds the picture in a QImage member and paints only the damaged rectangle of it, at the same
 * coordinates. When auto-grow is on, every resize enlarges the picture to cover the widget,
 * keeping the old pixels at the top-left and filling the rest with white.
 */
#include "gui/common/image_control.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace kav::gui {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

void ImageControl::SetPictureSize(int width, int height, QColor fill) {
    picture_ = platform::NewCanvasImage(width, height);
    picture_.fill(fill);
    update();
}

void ImageControl::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // The event rectangle serves as both target and source, so any part of the widget beyond the
    // picture is left unpainted.
    painter.drawImage(event->rect().topLeft(), picture_, event->rect());
}

void ImageControl::SetAutoGrow(bool on) {
    autoGrow_ = on;
    GrowToWidget();
}

void ImageControl::GrowToWidget() {
    // The picture only grows: a widget that shrinks leaves the picture at its size.
    if (!autoGrow_ || (picture_.width() >= width() && picture_.height() >= height())) return;
    QImage grown = platform::NewCanvasImage(std::max(picture_.width(), width()),
                                            std::max(picture_.height(), height()));
    grown.fill(Qt::white);
    if (!picture_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, picture_);
    }
    picture_ = std::move(grown);
}

void ImageControl::resizeEvent(QResizeEvent*) {
    GrowToWidget();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent*) {
    emit DoubleClicked();
}

}  // namespace kav::gui
