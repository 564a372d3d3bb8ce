/*
 * Draws the maps of an account. Each pixel takes a viridis entry chosen by a value scaled against
 * a top, mixed 60/40 with the source pixel's grey. BitsMap and ZeroCoefficientMap pass BlockMap a
 * value per block. RunsPicture colours each pixel by its RKAV run length on a log scale.
 * ResidualPicture shows the PKAV prediction error around mid grey. Block maps and the runs map add
 * a scale ramp when the picture is at least 96 x 64.
 */
#include "explain/bits_map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "metrics/viridis.h"
#include "pkav/pkav.h"

namespace kav::explain {
namespace {

// The colour keeps this share; the rest is the picture's grey.
constexpr double kColourWeight = 0.6;

// Rounds to nearest and holds the result to 0..255; for example, colour 200 over grey 100 gives
// 0.6 x 200 + 0.4 x 100 = 160.
std::uint8_t Blend(std::uint8_t colour, double grey) {
    return std::uint8_t(std::clamp(
        std::nearbyint(kColourWeight * colour + (1 - kColourWeight) * grey), 0.0, 255.0));
}

// Uses the Rec. 601 luma weights, which sum to 1, so the result stays in 0..255.
double Grey(TColor c) {
    return 0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c);
}

// The colour of value on a scale from 0 to top, over the grey of source.
TColor Over(TColor source, double value, double top) {
    // The value's share of top picks one of 256 entries; value 3 with top 4 gives
    // nearbyint(191.25) = 191. A top of 0 or less always picks entry 0.
    const auto index =
        top > 0 ? std::size_t(std::nearbyint(255 * std::clamp(value / top, 0.0, 1.0))) : 0;
    const TColor colour = metrics::kViridis[index];
    const double grey = Grey(source);
    return RGB(Blend(GetRValue(colour), grey), Blend(GetGValue(colour), grey),
               Blend(GetBValue(colour), grey));
}

// Same size as the picture, with no pixel drawn yet; NbColors marks it as a picture of 2^24
// colours.
sImage BlankLike(const sImage& picture) {
    sImage map;
    map.Pixels.Resize(picture.Width, picture.Height);
    map.Width = picture.Width;
    map.Height = picture.Height;
    map.NbColors = 16777216;
    return map;
}

// A ramp from no bits (left) to the highest (right), framed in black, at the bottom left.
void DrawScale(sImage& map) {
    const std::int32_t w = map.Width, h = map.Height;
    if (w < 96 || h < 64) return;  // too small to spare the room
    // With 400 x 300: margin 6, length min(388, 100) = 100, thickness 10, so the ramp fills x
    // 6..105 and y 284..293, framed one pixel beyond.
    const std::int32_t margin = std::max(2, std::min(w, h) / 50);
    const std::int32_t length = std::min(w - 2 * margin, std::max(32, w / 4));
    const std::int32_t thickness = std::max(4, h / 30);
    const std::int32_t x0 = margin, y0 = h - margin - thickness;
    for (std::int32_t y = y0 - 1; y <= y0 + thickness; ++y)
        for (std::int32_t x = x0 - 1; x <= x0 + length; ++x) {
            const bool frame = y < y0 || y == y0 + thickness || x < x0 || x == x0 + length;
            // Inner pixels run from entry 0 at x0 to 255 at x0 + length - 1. Frame columns compute
            // an index outside that range, which the min holds to 255, but they are painted black
            // anyway.
            const auto index = std::size_t((x - x0) * 255 / std::max(1, length - 1));
            map.Pixels[x][y] =
                frame ? RGB(0, 0, 0) : metrics::kViridis[std::min<std::size_t>(index, 255)];
        }
}

}  // namespace

// The top of the scale is the largest value of bits divided by the block's PixelsIn, and 0 when
// the grid has no blocks.
double HighestBitsPerPixel(const Account& account) {
    const BlockGrid& grid = account.grid;
    double highest = 0;
    for (std::int32_t r = 0; r < grid.Rows(); ++r)
        for (std::int32_t c = 0; c < grid.Columns(); ++c)
            highest = std::max(highest, grid.At(c, r) / double(grid.PixelsIn(c, r)));
    return highest;
}

sImage BlockMap(const sImage& picture, const BlockGrid& grid,
                const std::function<double(std::int32_t, std::int32_t)>& value, double top) {
    sImage map = BlankLike(picture);
    // Each pixel finds its block by integer division; with block 8, pixel (17, 5) reads column 2,
    // row 0.
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (std::int32_t x = 0; x < picture.Width; ++x)
            map.Pixels[x][y] =
                Over(picture.Pixels[x][y], value(x / grid.Block(), y / grid.Block()), top);
    DrawScale(map);
    return map;
}

sImage BitsMap(const sImage& picture, const Account& account) {
    const BlockGrid& grid = account.grid;
    return BlockMap(
        picture, grid,
        [&](std::int32_t c, std::int32_t r) { return grid.At(c, r) / double(grid.PixelsIn(c, r)); },
        HighestBitsPerPixel(account));
}

// The top is fixed at 1 because the value is a share. A block with no coded coefficients shows 0.
sImage ZeroCoefficientMap(const sImage& picture, const Account& account) {
    const BlockGrid& grid = account.jkav.zeroGrid;
    return BlockMap(
        picture, grid,
        [&](std::int32_t c, std::int32_t r) {
            const double coded = grid.At(c, r, JkavFigures::kCoded);
            return coded > 0 ? grid.At(c, r, JkavFigures::kZeros) / coded : 0;
        },
        1);
}

sImage ResidualPicture(const sImage& picture) {
    sImage residuals = BlankLike(picture);
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (std::int32_t x = 0; x < picture.Width; ++x) {
            // PredictPixel takes the row before the column. For example, a value of 90 predicted
            // as 100 shows as 118, and errors outside -128..127 clamp to 0 or 255.
            const std::array<std::int32_t, 3> p = PredictPixel(picture, y, x);
            const TColor c = picture.Pixels[x][y];
            auto shown = [](std::int32_t value, std::int32_t prediction) {
                return std::uint8_t(std::clamp(128 + value - prediction, 0, 255));
            };
            residuals.Pixels[x][y] = RGB(shown(GetRValue(c), p[0]), shown(GetGValue(c), p[1]),
                                         shown(GetBValue(c), p[2]));
        }
    return residuals;
}

sImage RunsPicture(const sImage& picture, const Account& account) {
    const std::vector<std::uint16_t>& runAt = account.rkav.runAt;
    sImage map = BlankLike(picture);
    // A runAt of any other size than the picture's pixel count returns the map with no pixel drawn
    // and no scale.
    if (runAt.size() != std::size_t(picture.Width) * std::size_t(picture.Height)) return map;
    const std::uint16_t longest = runAt.empty() ? 0 : *std::max_element(runAt.begin(), runAt.end());
    // The log2 top is at least 1, so longest runs of 0 or 1 still give a nonzero top. With a
    // longest run of 256, the top is 8, and a run of 16 maps to nearbyint(127.5) = entry 128.
    const double top = std::log2(std::max<double>(longest, 2));
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (std::int32_t x = 0; x < picture.Width; ++x) {
            const std::uint16_t length =
                runAt[std::size_t(y) * std::size_t(picture.Width) + std::size_t(x)];
            const TColor source = picture.Pixels[x][y];
            if (length == 0) {
                // Pixels with no run get no colour and are drawn as grey at 35% of their own grey.
                const auto dim = std::uint8_t(std::nearbyint(0.35 * Grey(source)));
                map.Pixels[x][y] = RGB(dim, dim, dim);
            } else {
                map.Pixels[x][y] = Over(source, std::log2(double(length)), top);
            }
        }
    DrawScale(map);
    return map;
}

}  // namespace kav::explain
