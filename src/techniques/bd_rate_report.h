#pragma once
// `kav bench --bd-rate` and `--summary` in the three forms: a block after a picture's table,
// one JSON object a line, and for CSV a second table after the first (its own header), since
// its rows have other fields.
#include <span>
#include <string>

#include "techniques/bench_report.h"
#include "techniques/rate_curves.h"

namespace kav::techniques {

// One picture's BD-rates: the table's block, JSON lines, or CSV rows of the second table.
std::string ReportBdRates(BenchFormat format, const std::string& picture,
                          std::span<const BdRateRow> rows);

// The header of the second CSV table.
std::string BdRateCsvHeader();

// The means over all the pictures: picture null (JSON) or empty (CSV).
std::string ReportSummary(BenchFormat format, const BenchSummary& summary, std::size_t pictures);

}  // namespace kav::techniques
