#pragma once
// The three forms of `kav bench`'s results: an aligned table for people, CSV with one row per
// picture and technique, and JSON lines (one object per picture and technique), so that the
// results of many runs merge by concatenation. The comparison window exports the same CSV.
#include <optional>
#include <string>
#include <vector>

#include "techniques/runner.h"

namespace kav::techniques {

enum class BenchFormat { Table, Csv, Json };

// "table", "csv" or "json".
std::optional<BenchFormat> BenchFormatNamed(const std::string& name);

struct PictureResults {
    std::string path;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<TechniqueResult> rows;
};

// What comes before the first picture (the CSV header line; nothing for the others).
std::string ReportHeader(BenchFormat format);
// One picture's results.
std::string ReportPicture(BenchFormat format, const PictureResults& results);

}  // namespace kav::techniques
