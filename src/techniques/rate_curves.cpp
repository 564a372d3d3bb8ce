/*
 * Turns one picture's measured rows into BD-rate rows against an anchor family, and keeps running
 * sums of those over many pictures. CurvePoints picks a family's usable rows as rate-quality
 * points. PictureBdRates feeds the anchor's curve and each other lossy family's curve to
 * BdRatePercent, once per metric. BenchSummary::Add totals each BD-rate and each lossless
 * bits-per-pixel, and BdRates and LosslessBitsPerPixel turn those totals into means, listed in
 * table order.
 */
#include "techniques/rate_curves.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kav::techniques {
namespace {

// The families' place in a table.
std::size_t Place(Family family) {
    const auto all = AllFamilies();
    // A family missing from AllFamilies gets all.size(), which sorts it after every listed one.
    return std::size_t(std::find(all.begin(), all.end(), family) - all.begin());
}

bool Ran(std::span<const TechniqueResult> rows, Family family) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const TechniqueResult& r) { return r.technique.family == family; });
}

}  // namespace

const char* CurveMetricKey(CurveMetric metric) {
    return metric == CurveMetric::Psnr ? "psnr" : "ssim";
}

std::vector<RatePoint> CurvePoints(std::span<const TechniqueResult> rows, Family family,
                                   CurveMetric metric) {
    std::vector<RatePoint> points;
    for (const TechniqueResult& row : rows) {
        // Failed rows give no point, and neither do exact round trips, whose PSNR is not finite.
        if (row.technique.family != family || !row.Ok() || row.Exact) continue;
        const double quality = metric == CurveMetric::Psnr ? row.Measures.Psnr : row.Measures.Ssim;
        // A NaN or infinite measure is dropped rather than passed on to the BD-rate fit.
        if (std::isfinite(quality)) points.push_back({row.BitsPerPixel, quality});
    }
    return points;
}

std::vector<BdRateRow> PictureBdRates(std::span<const TechniqueResult> rows, Family anchor) {
    std::vector<BdRateRow> out;
    for (const Family family : AllFamilies()) {
        // Families that did not run get no row at all. The anchor is never compared with itself.
        if (family == anchor || !IsLossy(family) || !Ran(rows, family)) continue;
        for (const CurveMetric metric : kCurveMetrics) {
            const std::vector<RatePoint> reference = CurvePoints(rows, anchor, metric);
            const std::vector<RatePoint> test = CurvePoints(rows, family, metric);
            out.push_back({family, anchor, metric, BdRatePercent(reference, test)});
        }
    }
    return out;
}

void BenchSummary::Add(std::span<const TechniqueResult> rows, std::span<const BdRateRow> bdRates) {
    for (const BdRateRow& row : bdRates) {
        // operator[] creates the entry even when percent is empty, so a pair that never got a
        // value still shows up in BdRates, with count 0 and no percent.
        Sum& sum = bdRates_[{row.technique, row.anchor, row.metric}];
        if (row.percent) {
            sum.total += *row.percent;
            ++sum.count;
        }
    }
    for (const TechniqueResult& row : rows)
        if (!IsLossy(row.technique.family) && row.Ok()) {
            Sum& sum = bitsPerPixel_[row.technique.family];
            sum.total += row.BitsPerPixel;
            ++sum.count;
        }
}

std::vector<BenchSummary::BdRateMean> BenchSummary::BdRates() const {
    std::vector<BdRateMean> out;
    for (const auto& [key, sum] : bdRates_) {
        const auto& [technique, anchor, metric] = key;
        BdRateMean mean{{technique, anchor, metric, std::nullopt}, sum.count};
        // A count of 0 leaves percent as nullopt instead of dividing 0 by 0.
        if (sum.count) mean.row.percent = sum.total / double(sum.count);
        out.push_back(mean);
    }
    // The map orders its keys by enum value, so they are re-sorted by place in the table. Metric
    // comes last in the key, so PSNR comes before SSIM.
    std::stable_sort(out.begin(), out.end(), [](const BdRateMean& a, const BdRateMean& b) {
        return std::tuple(Place(a.row.technique), Place(a.row.anchor), a.row.metric) <
               std::tuple(Place(b.row.technique), Place(b.row.anchor), b.row.metric);
    });
    return out;
}

std::vector<std::pair<Family, BenchSummary::Mean>> BenchSummary::LosslessBitsPerPixel() const {
    std::vector<std::pair<Family, Mean>> out;
    for (const Family family : AllFamilies())
        if (const auto it = bitsPerPixel_.find(family); it != bitsPerPixel_.end())
            out.push_back(
                {family, {it->second.total / double(it->second.count), it->second.count}});
    return out;
}

}  // namespace kav::techniques
