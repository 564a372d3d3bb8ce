#pragma once
// The Bjontegaard delta rate: how many more bits one rate-quality curve needs than another for
// the same quality, on average over the qualities both reach.
#include <optional>
#include <span>

namespace kav::techniques {

struct RatePoint {
    double BitsPerPixel = 0;  // > 0
    double Quality = 0;       // the metric: PSNR in dB, SSIM, ... (finite)
};

// The fewest points of a curve: a cubic needs four.
inline constexpr std::size_t kBdRateMinPoints = 4;

// For each curve, a cubic least-squares fit of log10(bits per pixel) against the quality; both
// integrated over the overlap of the two curves' quality ranges; the mean difference d of test
// over anchor gives (10^d - 1) x 100 %. nullopt when a curve has fewer than four points of
// distinct quality (or a rate that is not positive), or the ranges do not overlap.
std::optional<double> BdRatePercent(std::span<const RatePoint> anchor,
                                    std::span<const RatePoint> test);

}  // namespace kav::techniques
