/*
 * Builds 24-bit pictures from two pictures of equal size by painting each output pixel from the
 * pair of input pixels at the same place. DifferencePicture paints each channel's amplified
 * difference, while HeatMapPicture looks up the largest channel difference in the kViridis colour
 * map.
 */
#include "metrics/difference_picture.h"

#include <algorithm>
#include <cstdlib>

#include "metrics/viridis.h"

namespace kav::metrics {
namespace {

// A gain below 1 counts as 1, and multiplying in 64 bits keeps a large gain from overflowing
// before the clamp: difference 40 with gain 8 gives 320, clamped to 255.
int Amplified(int difference, std::int32_t gain) {
    return int(std::min<std::int64_t>(255, std::int64_t(difference) * std::max(gain, 1)));
}

int Difference(std::uint8_t a, std::uint8_t b) {
    return std::abs(int(a) - int(b));
}

// A picture of a's size whose pixel is paint(pixel of a, pixel of b).
template <typename Paint>
std::optional<sImage> PixelByPixel(const sImage& a, const sImage& b, Paint paint) {
    // Only a's size is used from here on, so a mismatch must stop before any row is read.
    if (a.Width != b.Width || a.Height != b.Height) return std::nullopt;
    sImage picture;
    picture.Pixels.Resize(a.Width, a.Height);
    picture.Width = a.Width;
    picture.Height = a.Height;
    picture.NbColors = 16777216;
    picture.BitsPerPixel = 24;
    for (std::int32_t y = 0; y < a.Height; ++y) {
        const auto rowA = a.Pixels.Row(y);
        const auto rowB = b.Pixels.Row(y);
        const auto out = picture.Pixels.Row(y);
        for (std::int32_t x = 0; x < a.Width; ++x) out[x] = paint(rowA[x], rowB[x]);
    }
    return picture;
}

}  // namespace

std::optional<sImage> DifferencePicture(const sImage& a, const sImage& b, std::int32_t gain) {
    return PixelByPixel(a, b, [gain](TColor pa, TColor pb) {
        return RGB(std::uint8_t(Amplified(Difference(GetRValue(pa), GetRValue(pb)), gain)),
                   std::uint8_t(Amplified(Difference(GetGValue(pa), GetGValue(pb)), gain)),
                   std::uint8_t(Amplified(Difference(GetBValue(pa), GetBValue(pb)), gain)));
    });
}

std::optional<sImage> HeatMapPicture(const sImage& a, const sImage& b, std::int32_t gain) {
    return PixelByPixel(a, b, [gain](TColor pa, TColor pb) {
        const int largest = std::max({Difference(GetRValue(pa), GetRValue(pb)),
                                      Difference(GetGValue(pa), GetGValue(pb)),
                                      Difference(GetBValue(pa), GetBValue(pb))});
        // Amplified stays within 0..255, so the index always fits the 256-entry map.
        return kViridis[std::size_t(Amplified(largest, gain))];
    });
}

}  // namespace kav::metrics
