#pragma once
// What the comparison window computes for one picture: the table's rows at the chosen quality
// and threshold, timed as `kav bench` times them, and the points of the rate-distortion
// curves (one for each technique with a quality), one pass each. Results stay while the
// picture stays, so that coming back to earlier settings costs nothing and a curve point is
// never computed twice.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "techniques/runner.h"

namespace kav::gui {

struct ComparisonSettings {
    std::int32_t quality = 80;      // JKAV and JPEG rows: 1..100 or techniques::kDefaultQuality
    std::int32_t rleThreshold = 2;  // 1..9
};

// One technique to run: for the table (timed) or for a curve (sizes and measures only).
struct ComparisonJob {
    techniques::Technique technique;
    std::int32_t rleThreshold = 2;
    bool timed = true;
};

// The table's techniques for settings, in the order of `kav bench`.
std::vector<techniques::Technique> TableTechniques(const ComparisonSettings& settings);
// The qualities of a curve: 5, 10, ..., 100, then the default.
std::vector<std::int32_t> CurveQualities();
// The options that run job alone.
techniques::RunOptions JobOptions(const ComparisonJob& job);

class ComparisonResults {
  public:
    void Clear() { results_.clear(); }
    void Add(const ComparisonJob& job, techniques::TechniqueResult result);

    // The table's row for technique at threshold, when computed.
    const techniques::TechniqueResult* TableRow(const techniques::Technique& technique,
                                                std::int32_t rleThreshold) const;
    // A curve's point for a technique with a quality: the table's row when there is one.
    const techniques::TechniqueResult* CurvePoint(const techniques::Technique& technique) const;
    // The table's rows for settings that are computed, in the table's order.
    std::vector<techniques::TechniqueResult> TableRows(const ComparisonSettings& settings) const;
    // Every computed curve point.
    std::vector<techniques::TechniqueResult> CurvePoints() const;
    // What is still to compute for settings: the table's rows first, then the curves' points.
    std::vector<ComparisonJob> Missing(const ComparisonSettings& settings) const;

  private:
    // family, quality, threshold (0 for the families without one), timed
    using Key = std::tuple<int, std::int32_t, std::int32_t, bool>;
    static Key KeyOf(const techniques::Technique& technique, std::int32_t rleThreshold, bool timed);
    std::map<Key, techniques::TechniqueResult> results_;
};

}  // namespace kav::gui
