/*
 * Moves pixels between 32-bit RGB QImages and the program's colour values, converting each pixel
 * with ToQRgb or FromQRgb. NewCanvasImage makes such an image, GridFromImage and CopyGridToImage
 * copy a whole picture row by row through its scan lines, and ImageCanvas reads or writes single
 * pixels and rows in place, dropping whatever falls outside the image.
 */
#include "gui/common/image_canvas.h"

#include <algorithm>

namespace kav::platform {

QImage NewCanvasImage(int width, int height) {
    // Negative sizes are clamped to zero, which gives a null image rather than an invalid size.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

PixGrid GridFromImage(const QImage& image) {
    PixGrid grid(image.width(), image.height());
    for (std::int32_t y = 0; y < grid.Rows(); ++y) {
        // Reading a scan line as a QRgb array needs a 32-bit format such as the one NewCanvasImage
        // makes.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::transform(line, line + grid.Columns(), grid.Row(y).begin(),
                       [](QRgb c) { return FromQRgb(c); });
    }
    return grid;
}

// Rows and columns come from the grid, so image must be at least as large as grid and in a 32-bit
// format.
void CopyGridToImage(const PixGrid& grid, QImage& image) {
    for (std::int32_t y = 0; y < grid.Rows(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::transform(grid.Row(y).begin(), grid.Row(y).end(), line,
                       [](TColor c) { return ToQRgb(c); });
    }
}

void ImageCanvas::SetPixel(std::int32_t x, std::int32_t y, TColor colour) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(colour);
}

TColor ImageCanvas::GetPixel(std::int32_t x, std::int32_t y) const {
    // A read outside the image gives 0 instead of failing.
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return 0;
    return FromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void ImageCanvas::SetRow(std::int32_t x0, std::int32_t y, std::span<const TColor> colours) {
    if (y < 0 || y >= image_.height()) return;
    const std::int32_t first = std::max(x0, 0);
    // Summed in 64 bits so that x0 plus a long span cannot overflow; for example x0 = -3, 10
    // colours and width 5 give x from 0 to 4, reading colours[3] to colours[7].
    const std::int32_t last =
        std::min<std::int64_t>(std::int64_t(x0) + colours.size(), image_.width());
    QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (std::int32_t x = first; x < last; ++x) line[x] = ToQRgb(colours[std::size_t(x - x0)]);
}

}  // namespace kav::platform
