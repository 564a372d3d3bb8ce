/*
 * Implements the workbench's picture helpers over Format_RGB32 scan lines. LineReader and
 * LineWriter check each row and column, so out-of-range reads give kBackground and out-of-range
 * writes are dropped; EnlargeCopy counts on this to paint only the visible part. GrowPicture
 * converts a picture to RGB32, which keeps the scan-line casts valid. The two treatments turn the
 * pictures into pixel grids, run the kav versions and copy the result back into target.
 */
#include "gui/workbench/treatments.h"

#include <QPainter>
#include <algorithm>

#include "gui/common/image_canvas.h"

namespace kav::gui {
namespace {

using platform::FromQRgb;
using platform::ToQRgb;

// One scan line of a picture for reading; pixels outside the picture read as the background.
class LineReader {
  public:
    LineReader(const QImage& image, int y)
        : width_(image.width()),
          line_(y >= 0 && y < image.height() ? reinterpret_cast<const QRgb*>(image.constScanLine(y))
                                             : nullptr) {}
    TColor At(int x) const {
        return FromQRgb(line_ && x >= 0 && x < width_ ? line_[x] : kBackground);
    }

  private:
    int width_;
    const QRgb* line_;
};

// One scan line of a picture for writing; pixels outside the picture are dropped.
class LineWriter {
  public:
    LineWriter(QImage& image, int y)
        : width_(image.width()),
          line_(y >= 0 && y < image.height() ? reinterpret_cast<QRgb*>(image.scanLine(y))
                                             : nullptr) {}
    void Set(int x, TColor colour) {
        if (line_ && x >= 0 && x < width_) line_[x] = ToQRgb(colour);
    }

  private:
    int width_;
    QRgb* line_;
};

}  // namespace

void GrowPicture(QImage& image, int width, int height) {
    // The conversion runs even when no growth is needed, so every non-null picture that passes
    // through here has RGB32 scan lines.
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (image.width() >= width && image.height() >= height && !image.isNull()) return;
    QImage grown =
        platform::NewCanvasImage(std::max(image.width(), width), std::max(image.height(), height));
    // The fill comes before the old image is drawn, so only the new pixels show the background.
    grown.fill(kBackground);
    if (!image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, image);
    }
    image = std::move(grown);
}

void ClearRect(QImage& image, const QRect& rect) {
    // Clipping keeps the raw scan-line fill inside the image; an empty intersection has bottom
    // above top and skips the loop.
    const QRect clipped = rect.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + clipped.left(), line + clipped.right() + 1, kBackground);
    }
}

void EnlargeCopy(const QImage& source, const QRect& from, int factor, QImage& target,
                 const QPoint& at) {
    if (factor < 1 || from.isEmpty()) return;
    // The enlarged rectangle may be far larger than the target: only its visible part counts.
    const std::int64_t right =
        std::min<std::int64_t>(at.x() + std::int64_t(factor) * from.width(), target.width());
    const std::int64_t bottom =
        std::min<std::int64_t>(at.y() + std::int64_t(factor) * from.height(), target.height());
    for (std::int64_t y = std::max(at.y(), 0); y < bottom; ++y) {
        // Integer division maps each target row back to its source row: with factor 3, target rows
        // 0 to 2 read from.top() and rows 3 to 5 the row below it.
        const LineReader in(source, from.top() + int((y - at.y()) / factor));
        LineWriter out(target, int(y));
        for (std::int64_t x = std::max(at.x(), 0); x < right; ++x)
            out.Set(int(x), in.At(from.left() + int((x - at.x()) / factor)));
    }
}

void QuantifyPicture(const QImage& source, QImage& target, int width, int height,
                     const DctBlock& luminance, const DctBlock& chrominance) {
    // result starts from target's current pixels, not from a blank grid.
    PixGrid result = platform::GridFromImage(target);
    kav::QuantifyPicture(platform::GridFromImage(source), result, width, height, luminance,
                         chrominance);
    platform::CopyGridToImage(result, target);
}

void SubsamplePicture(Subsampling kind, const QImage& source, QImage& target, int width, int height,
                      int scale) {
    PixGrid result = platform::GridFromImage(target);
    kav::SubsamplePicture(kind, platform::GridFromImage(source), result, width, height, scale);
    platform::CopyGridToImage(result, target);
}

}  // namespace kav::gui
