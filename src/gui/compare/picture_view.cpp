#include "gui/compare/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kav::gui {
namespace {

constexpr double kNotchFactor = 1.2599210498948732;  // 2^(1/3): three notches double the zoom
constexpr double kWheelPanShare = 0.5;               // view pixels scrolled per wheel unit
const QColor kBackground(64, 64, 64);

}  // namespace

double SharedViewport::fitZoom() const {
    if (picture_.isEmpty() || view_.isEmpty()) return 1;
    return std::min(double(view_.width()) / picture_.width(),
                    double(view_.height()) / picture_.height());
}

double SharedViewport::minZoom() const {
    return std::min(fitZoom(), 1.0);
}

void SharedViewport::setPictureSize(QSize size) {
    if (size == picture_) return;
    picture_ = size;
    fit();
}

void SharedViewport::setViewSize(const QWidget* view, QSize size) {
    if (!views_.contains(view))
        connect(view, &QObject::destroyed, this, [this, view] {
            views_.erase(view);
            viewsChanged();
        });
    views_[view] = size;
    viewsChanged();
}

void SharedViewport::removeView(const QWidget* view) {
    if (const auto it = views_.find(view); it != views_.end() && it->second) {
        it->second.reset();
        viewsChanged();
    }
}

void SharedViewport::viewsChanged() {
    std::optional<QSize> smallest;
    for (const auto& [view, size] : views_)
        if (size) smallest = smallest ? smallest->boundedTo(*size) : *size;
    // With no view on show, the size stays that of the views last shown.
    if (!smallest || *smallest == view_) return;
    view_ = *smallest;
    if (fitting_)
        fit();
    else
        place(zoom_, origin_);
}

// Clamps the zoom, and the origin so that the picture covers as much of the views as it can; a
// picture smaller than the views is centred.
void SharedViewport::place(double zoom, QPointF origin) {
    zoom_ = std::clamp(zoom, minZoom(), kMaxZoom);
    auto axis = [&](double start, double pictureLength, double viewLength) {
        const double shown = viewLength / zoom_;
        if (shown >= pictureLength) return -(shown - pictureLength) / 2;
        return std::clamp(start, 0.0, pictureLength - shown);
    };
    origin_ = {axis(origin.x(), picture_.width(), view_.width()),
               axis(origin.y(), picture_.height(), view_.height())};
    emit changed();
}

void SharedViewport::zoomAt(double factor, QPointF viewPoint) {
    fitting_ = false;
    const QPointF fixed = toPicture(viewPoint);
    double zoom = zoom_ * factor;
    if (std::abs(zoom - 1) < 0.03) zoom = 1;  // 100 % is worth landing on exactly
    zoom = std::clamp(zoom, minZoom(), kMaxZoom);
    place(zoom, fixed - viewPoint / zoom);
}

void SharedViewport::setZoom(double zoom) {
    zoomAt(zoom / zoom_, QPointF(view_.width(), view_.height()) / 2);
}

void SharedViewport::fit() {
    fitting_ = true;
    place(fitZoom(), {});
}

void SharedViewport::panBy(QPointF viewDelta) {
    place(zoom_, origin_ - viewDelta / zoom_);
}

QPointF SharedViewport::toPicture(QPointF viewPoint) const {
    return origin_ + viewPoint / zoom_;
}

QPointF SharedViewport::toView(QPointF picturePoint) const {
    return (picturePoint - origin_) * zoom_;
}

PictureView::PictureView(SharedViewport* viewport, QWidget* parent)
    : QWidget(parent), viewport_(viewport) {
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    setMinimumSize(120, 90);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(viewport_, &SharedViewport::changed, this, qOverload<>(&QWidget::update));
}

void PictureView::setImage(QImage image) {
    image_ = std::move(image);
    update();
}

void PictureView::setPlaceholder(const QString& text) {
    placeholder_ = text;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (image_.isNull()) {
        painter.setPen(QColor(220, 220, 220));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         placeholder_);
        return;
    }
    // Only the picture's pixels that show are drawn: at 3200 % a corner of a large picture
    // costs what a small picture costs.
    const double zoom = viewport_->zoom();
    const QRectF shown(viewport_->toPicture({0, 0}), QSizeF(width(), height()) / zoom);
    const QRect source = shown.toAlignedRect() & image_.rect();
    if (source.isEmpty()) return;
    const QRectF target(viewport_->toView(source.topLeft()), QSizeF(source.size()) * zoom);
    // Enlarged pixels stay squares; reduced pictures are smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 1);
    painter.drawImage(target, image_, source);
}

// Views on a page of their window that is not shown (another tab) leave the size of the
// shared viewport to those on show, and give theirs when their page comes up.
void PictureView::resizeEvent(QResizeEvent*) {
    if (isVisibleTo(window())) viewport_->setViewSize(this, size());
}

void PictureView::showEvent(QShowEvent*) {
    viewport_->setViewSize(this, size());
}

void PictureView::hideEvent(QHideEvent*) {
    viewport_->removeView(this);
}

void PictureView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        viewport_->zoomAt(std::pow(kNotchFactor, delta.y() / 120.0), event->position());
    } else {
        QPointF pan(delta.x(), delta.y());
        if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0)
            pan = {double(delta.y()), 0};
        viewport_->panBy(pan * kWheelPanShare);
    }
    reportHover(event->position());
    event->accept();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_) {
        viewport_->panBy(event->position() - *dragFrom_);
        dragFrom_ = event->position();
    }
    reportHover(event->position());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
}

void PictureView::leaveEvent(QEvent*) {
    emit hovered(std::nullopt);
}

void PictureView::reportHover(QPointF viewPoint) {
    const QPointF at = viewport_->toPicture(viewPoint);
    const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
    const QRect picture(QPoint(), viewport_->pictureSize());
    emit hovered(picture.contains(pixel) ? std::optional(pixel) : std::nullopt);
}

}  // namespace kav::gui
