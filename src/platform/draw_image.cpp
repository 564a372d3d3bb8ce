#include "platform/draw_image.h"

#include <algorithm>

#include "image/rounding.h"

namespace kav {

void DrawImage(const sImage& Image, platform::Canvas& Canvas, const ProgressProc& Progress) {
    // Columns are reported one by one as the reference does, but painted in bands of whole
    // row pieces, which is what a canvas draws fast.
    constexpr std::int32_t kBand = 256;
    const PixGrid& grid = Image.Pixels;
    const std::int32_t w = std::min(Image.Width, grid.Columns());
    const std::int32_t h = std::min(Image.Height, grid.Rows());
    for (std::int32_t x0 = 0; x0 < w; x0 += kBand) {
        const std::int32_t n = std::min(kBand, w - x0);
        for (std::int32_t x = x0; x < x0 + n; ++x)
            ReportProgress(Progress, std::int32_t(RoundHalfEven(double(x) * 100.0 / w)));
        for (std::int32_t y = 0; y < h; ++y)
            Canvas.SetRow(x0, y, grid.Row(y).subspan(std::size_t(x0), std::size_t(n)));
    }
}

}  // namespace kav
