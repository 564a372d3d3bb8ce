/*
 * Shows a small copy of the walked picture inside a one-pixel border, outlines one 8 x 8 block on
 * it, and turns a left click back into a block's column and row. Thumbnail makes the copy and
 * gives back its scale. SetPicture stores that copy with the same scale and the full picture's
 * size. paintEvent and mousePressEvent both convert between picture pixels and widget pixels
 * through that scale and the one-pixel offset of the border.
 */
#include "gui/workbench/block_overview.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/common/image_canvas.h"

namespace kav::gui {

QImage Thumbnail(const sImage& image, int maxWidth, int maxHeight, double& scale) {
    scale = 1;
    if (image.Width <= 0 || image.Height <= 0) return {};
    // The largest ratio wins and the copy is never enlarged: a 720 x 540 picture with 180 x 135
    // gives scale 4 and a 180 x 135 copy.
    scale = std::max({1.0, double(image.Width) / maxWidth, double(image.Height) / maxHeight});
    const int width = std::max(1, int(image.Width / scale));
    const int height = std::max(1, int(image.Height / scale));
    QImage small(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(small.scanLine(y));
        // Each copy pixel takes the source pixel under its centre; with scale 4, copy row 0 reads
        // source row 2.
        const int from = std::min(image.Height - 1, int((y + 0.5) * scale));
        const std::span<const TColor> row = image.Pixels.Row(from);
        for (int x = 0; x < width; ++x)
            line[x] = platform::ToQRgb(row[std::min(image.Width - 1, int((x + 0.5) * scale))]);
    }
    return small;
}

BlockOverview::BlockOverview(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BlockOverview::sizeHint() const {
    // Two more pixels each way for the one-pixel border drawn round the thumbnail.
    return {kMaxWidth + 2, kMaxHeight + 2};
}

void BlockOverview::SetPicture(const QImage& thumbnail, double scale, QSize pictureSize) {
    thumbnail_ = thumbnail;
    scale_ = scale;
    pictureSize_ = pictureSize;
    // A new picture drops the previous picture's outline until SetBlock is called.
    block_ = {-1, -1};
    update();
}

void BlockOverview::SetBlock(QPoint topLeft) {
    block_ = topLeft;
    update();
}

void BlockOverview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (thumbnail_.isNull()) return;
    painter.drawImage(1, 1, thumbnail_);
    if (block_.x() < 0) return;
    // The outline is at least 3 pixels a side so that it shows on a large picture.
    const double x = 1 + block_.x() / scale_, y = 1 + block_.y() / scale_;
    const double side = std::max(3.0, 8 / scale_);
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(x - 0.5, y - 0.5, side, side));
}

void BlockOverview::mousePressEvent(QMouseEvent* event) {
    if (thumbnail_.isNull() || event->button() != Qt::LeftButton) return;
    // This undoes the border and the scale: a click at (17, 9) with scale 4 gives picture point
    // (64, 32), which is column 8, row 4.
    const QPointF at = (event->position() - QPointF(1, 1)) * scale_;
    const int column = int(std::floor(at.x() / 8));
    const int row = int(std::floor(at.y() / 8));
    // The division by 8 drops any partial block at the right or bottom edge, so clicks there pick
    // nothing.
    if (column < 0 || row < 0 || column >= pictureSize_.width() / 8 ||
        row >= pictureSize_.height() / 8)
        return;
    emit BlockPicked(column, row);
}

}  // namespace kav::gui
