#pragma once
// A canvas backed by a QImage (32-bit RGB): rows are written straight into its scan lines.
#include <QImage>

#include "image/pixel_grid.h"
#include "platform/canvas.h"

namespace kav::platform {

class ImageCanvas : public Canvas {
  public:
    explicit ImageCanvas(QImage& image) : image_(image) {}
    std::int32_t Width() const override { return image_.width(); }
    std::int32_t Height() const override { return image_.height(); }
    void SetPixel(std::int32_t x, std::int32_t y, TColor colour) override;
    TColor GetPixel(std::int32_t x, std::int32_t y) const override;
    void SetRow(std::int32_t x0, std::int32_t y, std::span<const TColor> colours) override;

  private:
    QImage& image_;
};

// A new 32-bit RGB image of the given size, black.
QImage NewCanvasImage(int width, int height);

// The pixels of a 32-bit RGB image as a grid of the same size, and the grid written back into
// an image of its size.
PixGrid GridFromImage(const QImage& image);
void CopyGridToImage(const PixGrid& grid, QImage& image);

// Converts between colour values (0x00BBGGRR) and Qt's 0xAARRGGBB.
inline QRgb ToQRgb(TColor c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline TColor FromQRgb(QRgb c) {
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

}  // namespace kav::platform
