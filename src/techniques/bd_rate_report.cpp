/*
 * Formats BD-rate rows and the benchmark summary as an aligned table, JSON lines or CSV rows. Each
 * JSON object is assembled from field values that are already serialized; CSV rows follow the
 * seven columns of BdRateCsvHeader. BD-rate rows leave bits_per_pixel empty there, and lossless
 * means leave anchor, metric and bd_rate empty. The table form merges each technique's PSNR and
 * SSIM rows into one line under a title naming the first row's anchor.
 */
#include "techniques/bd_rate_report.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "techniques/measure_text.h"
#include "techniques/report_text.h"

namespace kav::techniques {
namespace {

constexpr const char* kNotAvailable = "n/d";

// A JSON object's fields, each value already written as JSON.
using JsonFields = std::vector<std::pair<const char*, std::string>>;

// Only the names are quoted here; each value must already be valid JSON. A comma goes in once the
// line holds more than its opening brace.
std::string JsonLine(const JsonFields& fields) {
    std::string line = "{";
    for (const auto& [name, value] : fields) {
        if (line.size() > 1) line += ',';
        line += JsonString(name) + ":" + value;
    }
    return line + "}\n";
}

// A missing value becomes JSON null rather than an empty string.
std::string Number(const std::optional<double>& value, int decimals) {
    return value ? Fixed(*value, decimals) : "null";
}

std::string PercentText(const std::optional<double>& percent) {
    if (!percent) return kNotAvailable;
    // Zero and positive values get a plus sign. Example: 3.14159 gives "+3.14 %", and -2 gives
    // "-2.00 %".
    std::string text = *percent >= 0 ? "+" : "";
    text += Fixed(*percent, 2);
    text += " %";
    return text;
}

// The fields of a BD-rate row in JSON; picture empty for the summary's null.
JsonFields BdRateJson(const std::string& picture, const BdRateRow& row) {
    return {{"picture", picture.empty() ? "null" : JsonString(picture)},
            {"technique", JsonString(FamilyKey(row.technique))},
            {"anchor", JsonString(FamilyKey(row.anchor))},
            {"metric", JsonString(CurveMetricKey(row.metric))},
            {"bd_rate", Number(row.percent, 6)}};
}

// A row of the second CSV table: picture, technique, anchor, metric, bd_rate, bits_per_pixel,
// pictures.
std::string CsvRow(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) line += ',';
        line += CsvText(cells[i]);
    }
    line += '\n';
    return line;
}

std::vector<std::string> BdRateCsv(const std::string& picture, const BdRateRow& row,
                                   const std::string& pictures) {
    // The bits_per_pixel cell stays empty for a BD-rate row. Pictures is empty for one picture's
    // rows and holds the count in the summary.
    return {picture,
            FamilyKey(row.technique),
            FamilyKey(row.anchor),
            CurveMetricKey(row.metric),
            row.percent ? Fixed(*row.percent, 6) : "",
            "",
            pictures};
}

// The table's lines: a technique, then its PSNR and SSIM columns.
std::vector<std::vector<std::string>> BdRateLines(std::span<const BdRateRow> rows) {
    std::vector<std::vector<std::string>> lines = {{"technique", "PSNR", "SSIM"}};
    for (const BdRateRow& row : rows) {
        // A new line starts only when the display name differs from the last line's, so a
        // technique's rows must be adjacent. A metric with no row keeps "n/d", and every metric
        // other than PSNR lands in the SSIM column.
        if (lines.back()[0] != FamilyDisplayName(row.technique))
            lines.push_back({FamilyDisplayName(row.technique), kNotAvailable, kNotAvailable});
        lines.back()[row.metric == CurveMetric::Psnr ? 1 : 2] = PercentText(row.percent);
    }
    return lines;
}

std::string BdRateTitle(std::span<const BdRateRow> rows) {
    // Reads rows.front(), so callers must pass at least one row; both callers here check for
    // emptiness first.
    return std::string("BD-rate contre ") + FamilyDisplayName(rows.front().anchor) +
           " (bits de plus, ou de moins, pour la même qualité ; ajustement cubique de "
           "log10(bits/px))\n";
}

}  // namespace

std::string ReportBdRates(BenchFormat format, const std::string& picture,
                          std::span<const BdRateRow> rows) {
    std::string out;
    if (format == BenchFormat::Table) {
        // Only the table form needs this check. For CSV and JSON, an empty span simply yields an
        // empty string from the loop below.
        if (rows.empty()) return out;
        return BdRateTitle(rows) + AlignedColumns(BdRateLines(rows), 1) + "\n";
    }
    for (const BdRateRow& row : rows)
        out += format == BenchFormat::Json ? JsonLine(BdRateJson(picture, row))
                                           : CsvRow(BdRateCsv(picture, row, ""));
    return out;
}

std::string BdRateCsvHeader() {
    return "picture,technique,anchor,metric,bd_rate,bits_per_pixel,pictures\n";
}

std::string ReportSummary(BenchFormat format, const BenchSummary& summary, std::size_t pictures) {
    const auto bdRates = summary.BdRates();
    const auto lossless = summary.LosslessBitsPerPixel();
    std::string out;
    if (format == BenchFormat::Table) {
        // Only counts above one take the plural, so zero pictures reads "image".
        out = "Moyennes sur " + std::to_string(pictures) + " image" + (pictures > 1 ? "s" : "") +
              "\n";
        if (!bdRates.empty()) {
            std::vector<BdRateRow> means;
            for (const auto& mean : bdRates) means.push_back(mean.row);
            out += BdRateTitle(means) + AlignedColumns(BdRateLines(means), 1);
        }
        std::vector<std::vector<std::string>> lines = {{"technique sans perte", "bits/px"}};
        for (const auto& [family, mean] : lossless)
            lines.push_back({FamilyDisplayName(family), Fixed(mean.value, 3)});
        // The lossless table is added only when some family follows its heading line.
        if (lines.size() > 1) out += AlignedColumns(lines, 1);
        return out + "\n";
    }
    for (const auto& mean : bdRates) {
        if (format == BenchFormat::Csv) {
            out += CsvRow(BdRateCsv("", mean.row, std::to_string(mean.count)));
            continue;
        }
        JsonFields fields = BdRateJson("", mean.row);
        fields.push_back({"pictures", std::to_string(mean.count)});
        out += JsonLine(fields);
    }
    for (const auto& [family, mean] : lossless) {
        const std::string bits = Fixed(mean.value, 6);
        const std::string count = std::to_string(mean.count);
        // Lossless means get six decimals and their picture count, with every BD-rate column left
        // empty or absent.
        out += format == BenchFormat::Csv ? CsvRow({"", FamilyKey(family), "", "", "", bits, count})
                                          : JsonLine({{"picture", "null"},
                                                      {"technique", JsonString(FamilyKey(family))},
                                                      {"bits_per_pixel", bits},
                                                      {"pictures", count}});
    }
    return out;
}

}  // namespace kav::techniques
