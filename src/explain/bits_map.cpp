#include "explain/bits_map.h"

#include <algorithm>
#include <cmath>

#include "metrics/viridis.h"

namespace kav::explain {
namespace {

// The colour keeps this share; the rest is the picture's grey.
constexpr double kColourWeight = 0.6;

std::uint8_t Blend(std::uint8_t colour, double grey) {
    return std::uint8_t(std::clamp(
        std::nearbyint(kColourWeight * colour + (1 - kColourWeight) * grey), 0.0, 255.0));
}

// A ramp from no bits (left) to the highest (right), framed in black, at the bottom left.
void DrawScale(sImage& map) {
    const std::int32_t w = map.Width, h = map.Height;
    if (w < 48 || h < 24) return;
    const std::int32_t margin = std::max(2, std::min(w, h) / 50);
    const std::int32_t length = std::min(w - 2 * margin, std::max(32, w / 4));
    const std::int32_t thickness = std::max(4, h / 30);
    const std::int32_t x0 = margin, y0 = h - margin - thickness;
    for (std::int32_t y = y0 - 1; y <= y0 + thickness; ++y)
        for (std::int32_t x = x0 - 1; x <= x0 + length; ++x) {
            const bool frame = y < y0 || y == y0 + thickness || x < x0 || x == x0 + length;
            const auto index = std::size_t((x - x0) * 255 / std::max(1, length - 1));
            map.Pixels[x][y] =
                frame ? RGB(0, 0, 0) : metrics::kViridis[std::min<std::size_t>(index, 255)];
        }
}

}  // namespace

double HighestBitsPerPixel(const Account& account) {
    const BlockGrid& grid = account.grid;
    double highest = 0;
    for (std::int32_t r = 0; r < grid.Rows(); ++r)
        for (std::int32_t c = 0; c < grid.Columns(); ++c)
            highest = std::max(highest, grid.At(c, r) / double(grid.PixelsIn(c, r)));
    return highest;
}

sImage BitsMap(const sImage& picture, const Account& account) {
    const BlockGrid& grid = account.grid;
    const double highest = HighestBitsPerPixel(account);
    sImage map;
    map.Pixels.Resize(picture.Width, picture.Height);
    map.Width = picture.Width;
    map.Height = picture.Height;
    map.NbColors = 16777216;
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (std::int32_t x = 0; x < picture.Width; ++x) {
            const std::int32_t c = x / grid.Block(), r = y / grid.Block();
            const double bpp = grid.At(c, r) / double(grid.PixelsIn(c, r));
            const auto index =
                highest > 0 ? std::size_t(std::nearbyint(255 * std::max(0.0, bpp) / highest)) : 0;
            const TColor colour = metrics::kViridis[std::min<std::size_t>(index, 255)];
            const TColor source = picture.Pixels[x][y];
            // The picture dimmed to its grey, under the colour.
            const double grey =
                0.299 * GetRValue(source) + 0.587 * GetGValue(source) + 0.114 * GetBValue(source);
            map.Pixels[x][y] = RGB(Blend(GetRValue(colour), grey), Blend(GetGValue(colour), grey),
                                   Blend(GetBValue(colour), grey));
        }
    DrawScale(map);
    return map;
}

}  // namespace kav::explain
