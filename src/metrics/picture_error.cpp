/*
 * Measures the error of one picture against another in a single pass: it sums the squared channel
 * differences and tracks the largest difference and the count of differing pixels. Psnr then turns
 * a mean squared error into decibels.
 */
#include "metrics/picture_error.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace kav::metrics {

std::optional<PictureError> MeasureError(const sImage& a, const sImage& b) {
    if (a.Width != b.Width || a.Height != b.Height) return std::nullopt;
    PictureError error;
    const std::int64_t pixels = std::int64_t(a.Width) * a.Height;
    // Returning before the loop avoids dividing by zero pixels, so an empty pair keeps all zeros.
    if (pixels == 0) return error;
    std::array<std::int64_t, 3> sums{};
    int largest = 0;
    std::int64_t differing = 0;
    for (std::int32_t y = 0; y < a.Height; ++y) {
        const auto rowA = a.Pixels.Row(y);
        const auto rowB = b.Pixels.Row(y);
        // Per row the squares fit 32 bits only for narrow rows, so they are summed in 64.
        for (std::int32_t x = 0; x < a.Width; ++x) {
            const TColor pa = rowA[x], pb = rowB[x];
            const int dr = std::abs(int(GetRValue(pa)) - int(GetRValue(pb)));
            const int dg = std::abs(int(GetGValue(pa)) - int(GetGValue(pb)));
            const int db = std::abs(int(GetBValue(pa)) - int(GetBValue(pb)));
            sums[0] += dr * dr;
            sums[1] += dg * dg;
            sums[2] += db * db;
            const int most = std::max(dr, std::max(dg, db));
            largest = std::max(largest, most);
            // A pixel counts once however many of its channels differ, because most is nonzero
            // whenever any one is.
            differing += most != 0;
        }
    }
    for (int c = 0; c < 3; ++c) error.ChannelMse[c] = double(sums[c]) / double(pixels);
    // For example, sums of 300, 0 and 0 over 10 pixels give channel MSEs of 30, 0 and 0 and an
    // overall 300 / 30 = 10.
    error.Mse = double(sums[0] + sums[1] + sums[2]) / (3.0 * double(pixels));
    error.MaxDifference = largest;
    error.DifferingPixels = differing;
    return error;
}

double Psnr(double mse) {
    if (mse <= 0) return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace kav::metrics
