/*
 * Plans which techniques the comparison window runs and stores their results under keys that let
 * equal work be found again. Table jobs are timed at the chosen quality and threshold. Curve jobs
 * are untimed, at qualities 5 to 100 plus the default, for each family with a quality. KeyOf sets
 * quality to 0 for families without one and threshold to 0 for families other than RkavRows and
 * RkavColumns, so changing a setting a family ignores reuses its results. Missing lists missing
 * table jobs first, then curve points not already covered by a stored table row.
 */
#include "gui/compare/comparison_plan.h"

namespace kav::gui {

using techniques::Family;
using techniques::Technique;
using techniques::TechniqueResult;

namespace {

// Every technique with a quality has a curve.
std::vector<Family> CurveFamilies() {
    std::vector<Family> families;
    for (const Family family : techniques::AllFamilies())
        if (techniques::HasQuality(family)) families.push_back(family);
    return families;
}

// Only these two families depend on the RLE threshold, so only they keep it in their key.
bool HasThreshold(Family family) {
    return family == Family::RkavRows || family == Family::RkavColumns;
}

}  // namespace

std::vector<Technique> TableTechniques(const ComparisonSettings& settings) {
    techniques::RunOptions options;
    options.Qualities = {settings.quality};
    options.RleThreshold = settings.rleThreshold;
    return techniques::PlannedTechniques(options);
}

std::vector<std::int32_t> CurveQualities() {
    std::vector<std::int32_t> qualities;
    for (std::int32_t q = 5; q <= 100; q += 5) qualities.push_back(q);
    qualities.push_back(techniques::kDefaultQuality);
    return qualities;
}

techniques::RunOptions JobOptions(const ComparisonJob& job) {
    techniques::RunOptions options;
    options.Qualities = {job.technique.quality};
    options.Families = {job.technique.family};
    options.RleThreshold = job.rleThreshold;
    // Untimed jobs set TimingRuns to 0. Timed ones keep the RunOptions default.
    if (!job.timed) options.TimingRuns = 0;
    return options;
}

ComparisonResults::Key ComparisonResults::KeyOf(const Technique& technique,
                                                std::int32_t rleThreshold, bool timed) {
    const bool hasQuality = techniques::HasQuality(technique.family);
    // A family with a quality but no threshold, at quality 80, gets the key (family, 80, 0, timed)
    // whatever threshold the job carries.
    return {int(technique.family), hasQuality ? technique.quality : 0,
            HasThreshold(technique.family) ? rleThreshold : 0, timed};
}

void ComparisonResults::Add(const ComparisonJob& job, TechniqueResult result) {
    // A result for a key already stored replaces the previous one.
    results_[KeyOf(job.technique, job.rleThreshold, job.timed)] = std::move(result);
}

const TechniqueResult* ComparisonResults::TableRow(const Technique& technique,
                                                   std::int32_t rleThreshold) const {
    const auto found = results_.find(KeyOf(technique, rleThreshold, true));
    return found == results_.end() ? nullptr : &found->second;
}

const TechniqueResult* ComparisonResults::CurvePoint(const Technique& technique) const {
    // Curve families have no threshold, so 0 matches their key. A timed table row is preferred,
    // then an untimed curve result.
    if (const TechniqueResult* row = TableRow(technique, 0)) return row;
    const auto found = results_.find(KeyOf(technique, 0, false));
    return found == results_.end() ? nullptr : &found->second;
}

std::vector<TechniqueResult> ComparisonResults::TableRows(
    const ComparisonSettings& settings) const {
    std::vector<TechniqueResult> rows;
    for (const Technique& technique : TableTechniques(settings))
        if (const TechniqueResult* row = TableRow(technique, settings.rleThreshold))
            rows.push_back(*row);
    return rows;
}

std::vector<TechniqueResult> ComparisonResults::CurvePoints() const {
    std::vector<TechniqueResult> points;
    for (const Family family : CurveFamilies())
        for (const std::int32_t quality : CurveQualities())
            if (const TechniqueResult* point = CurvePoint({family, quality}))
                points.push_back(*point);
    return points;
}

std::vector<ComparisonJob> ComparisonResults::Missing(const ComparisonSettings& settings) const {
    std::vector<ComparisonJob> jobs;
    for (const Technique& technique : TableTechniques(settings))
        if (!TableRow(technique, settings.rleThreshold))
            jobs.push_back({technique, settings.rleThreshold, true});
    // Quality is the outer loop, so the queued curve jobs cover every family at one quality before
    // moving to the next.
    for (const std::int32_t quality : CurveQualities())
        for (const Family family : CurveFamilies()) {
            const Technique technique{family, quality};
            // At the table's quality, a curve family's point will come from its timed table row,
            // so no untimed job is queued for it.
            const bool inTable = techniques::HasQuality(family) && quality == settings.quality;
            if (!inTable && !CurvePoint(technique))
                jobs.push_back({technique, settings.rleThreshold, false});
        }
    return jobs;
}

}  // namespace kav::gui
