#pragma once
// From a picture's measured rows to its BD-rates, and from many pictures' to their means.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "techniques/bd_rate.h"
#include "techniques/runner.h"

namespace kav::techniques {

enum class CurveMetric { Psnr, Ssim };
inline constexpr CurveMetric kCurveMetrics[] = {CurveMetric::Psnr, CurveMetric::Ssim};

// "psnr" or "ssim".
const char* CurveMetricKey(CurveMetric metric);

// The points of one family's curve: its rows that ran and whose round trip was not exact (an
// exact one has no finite PSNR), in the rows' order.
std::vector<RatePoint> CurvePoints(std::span<const TechniqueResult> rows, Family family,
                                   CurveMetric metric);

struct BdRateRow {
    Family technique = Family::Jkav;
    Family anchor = Family::Jpeg;
    CurveMetric metric = CurveMetric::Psnr;
    std::optional<double> percent;  // nullopt: too few points or no overlap
};

// Every lossy family among the rows but the anchor, in table order, each for PSNR then SSIM.
std::vector<BdRateRow> PictureBdRates(std::span<const TechniqueResult> rows, Family anchor);

// The means over many pictures: of each BD-rate that has a value, and of the bits per pixel of
// each lossless technique that ran.
class BenchSummary {
  public:
    void Add(std::span<const TechniqueResult> rows, std::span<const BdRateRow> bdRates);

    struct Mean {
        double value = 0;
        std::size_t count = 0;  // the pictures averaged
    };
    struct BdRateMean {
        BdRateRow row;  // percent: the mean, nullopt when no picture gave one
        std::size_t count = 0;
    };
    // In table order of the technique, PSNR then SSIM.
    std::vector<BdRateMean> BdRates() const;
    // In table order.
    std::vector<std::pair<Family, Mean>> LosslessBitsPerPixel() const;

  private:
    struct Sum {
        double total = 0;
        std::size_t count = 0;
    };
    std::map<std::tuple<Family, Family, CurveMetric>, Sum> bdRates_;
    std::map<Family, Sum> bitsPerPixel_;
};

}  // namespace kav::techniques
