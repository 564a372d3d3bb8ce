/*
 * Renders each picture's technique results as an aligned table, CSV rows or JSON lines. Fields
 * builds one Value for each entry of kFields, in the same order, and CsvLine and JsonLine render
 * those Values by their kind. ReportHeader builds the CSV header from the same kFields, which
 * keeps header and rows aligned. The table takes another route: TableCells builds cells under the
 * French headings, and Table sizes the columns from the complete rows only.
 */
#include "techniques/bench_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "techniques/measure_text.h"
#include "techniques/report_text.h"

namespace kav::techniques {
namespace {

// The fields of a CSV row and a JSON object, in this order.
constexpr const char* kFields[] = {
    "picture",  "width", "height",         "technique", "quality",        "name",
    "standard", "bytes", "bits_per_pixel", "ratio",     "encode_ms",      "decode_ms",
    "eqm",      "mse",   "psnr",           "ssim",      "max_difference", "differing_pixels",
    "exact",    "error"};
constexpr std::size_t kFieldCount = std::size(kFields);

// A field's value: a number or literal written as it stands, a text to quote, nothing, or an
// infinite PSNR ("inf" in CSV, which spreadsheets and data-frame readers take for infinity;
// null in JSON, which has no infinity: the row's "exact" tells why).
struct Value {
    // Literal is written unchanged, Text is quoted for its format, None is an empty CSV cell or
    // JSON null, and Infinite is "inf" in CSV or null in JSON.
    enum Kind { Literal, Text, None, Infinite } kind = None;
    std::string text;
};
Value Literal(std::string text) {
    return {Value::Literal, std::move(text)};
}
Value Text(std::string text) {
    return {Value::Text, std::move(text)};
}
Value Number(std::int64_t n) {
    return Literal(std::to_string(n));
}
Value Boolean(bool b) {
    return Literal(b ? "true" : "false");
}

// Always returns kFieldCount values: seven common ones, then thirteen measures ending with an
// empty error, or for a failed row None up to the error text. JsonLine indexes all kFieldCount
// entries and relies on this.
std::vector<Value> Fields(const PictureResults& picture, const TechniqueResult& row) {
    const bool hasQuality = HasQuality(row.technique.family);
    const bool isDefault = row.technique.quality == kDefaultQuality;
    std::vector<Value> values = {
        Text(picture.path),
        Number(picture.width),
        Number(picture.height),
        Text(FamilyKey(row.technique.family)),
        !hasQuality ? Value{}
        : isDefault ? Text("default")
                    : Number(row.technique.quality),
        Text(row.Name),
        Boolean(row.Standard),
    };
    if (!row.Ok()) {  // no measures; the error is the last field
        // Resizing fills bytes through exact with None, so a failed row shows empty CSV cells and
        // JSON nulls there.
        values.resize(kFieldCount - 1);
        values.push_back(Text(row.Error));
        return values;
    }
    const metrics::Comparison& m = row.Measures;
    values.insert(values.end(),
                  {
                      Number(row.CompressedBytes),
                      Literal(Fixed(row.BitsPerPixel, 6)),
                      Literal(Fixed(row.Ratio, 6)),
                      Literal(Fixed(row.EncodeSeconds * 1000, 6)),
                      Literal(Fixed(row.DecodeSeconds * 1000, 6)),
                      Number(m.Eqm),
                      Literal(Fixed(m.Error.Mse, 6)),
                      std::isinf(m.Psnr) ? Value{Value::Infinite, {}} : Literal(Fixed(m.Psnr, 6)),
                      Literal(Fixed(m.Ssim, 8)),
                      Number(m.Error.MaxDifference),
                      Number(m.Error.DifferingPixels),
                      Boolean(row.Exact),
                      Value{},
                  });
    return values;
}

std::string CsvField(const Value& value) {
    // Only Text goes through CsvText; literals and numbers are written exactly as formatted.
    if (value.kind == Value::Literal) return value.text;
    if (value.kind == Value::Infinite) return "inf";
    if (value.kind == Value::None) return {};
    return CsvText(value.text);
}

std::string JsonLine(const std::vector<Value>& values) {
    std::string line = "{";
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (i) line += ',';
        line += JsonString(kFields[i]) + ":";
        const Value& v = values[i];
        // Both None and Infinite become null.
        line += v.kind == Value::Literal ? v.text
                : v.kind == Value::Text  ? JsonString(v.text)
                                         : "null";
    }
    return line + "}\n";
}

std::string CsvLine(const std::vector<Value>& values) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) line += ',';
        line += CsvField(values[i]);
    }
    return line + "\n";
}

constexpr const char* kHeadings[] = {"technique", "type",      "octets",      "bits/px",
                                     "rapport",   "codage ms", "décodage ms", "EQM",
                                     "PSNR dB",   "SSIM",      "exact"};
constexpr std::size_t kColumns = std::size(kHeadings);

std::vector<std::string> TableCells(const TechniqueResult& row) {
    std::vector<std::string> cells = {row.Name, row.Standard ? "standard" : "KAV"};
    // A failed row has three cells: name, type and the error text, which runs across the measure
    // columns.
    if (!row.Ok()) {
        cells.push_back("erreur : " + row.Error);
        return cells;
    }
    const metrics::Comparison& m = row.Measures;
    cells.insert(cells.end(),
                 {std::to_string(row.CompressedBytes), Fixed(row.BitsPerPixel, 3),
                  Fixed(row.Ratio, 2) + ":1", Fixed(row.EncodeSeconds * 1000, 2),
                  Fixed(row.DecodeSeconds * 1000, 2), std::to_string(m.Eqm), PsnrText(m.Psnr, 2),
                  Fixed(m.Ssim, 4), row.Exact ? text::kYes : text::kNo});
    return cells;
}

std::string Table(const PictureResults& picture) {
    std::vector<std::vector<std::string>> lines = {{std::begin(kHeadings), std::end(kHeadings)}};
    for (const TechniqueResult& row : picture.rows) lines.push_back(TableCells(row));
    std::vector<std::size_t> widths(kColumns, 0);
    for (const auto& cells : lines)
        if (cells.size() == kColumns)  // an error row's message runs on, unaligned
            for (std::size_t i = 0; i < kColumns; ++i)
                widths[i] = std::max(widths[i], DisplayWidth(cells[i]));

    std::string out = picture.path + " : " + std::to_string(picture.width) + " x " +
                      std::to_string(picture.height) + " pixels, " +
                      std::to_string(BitmapFileBytes(picture.width, picture.height)) +
                      " octets en bitmap 24 bits\n";
    for (const auto& cells : lines) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool last = i + 1 == cells.size();
            // The last cell of a short row is left unpadded. Every other cell is padded to its
            // column width, with Padded's flag set from the octets column on.
            const std::string cell =
                last && cells.size() < kColumns ? cells[i] : Padded(cells[i], widths[i], i >= 2);
            if (i) line += "  ";
            line += cell;
        }
        // Trailing spaces are trimmed. On an all-space line, find_last_not_of gives npos, and npos
        // + 1 wraps to 0, which erases the whole line.
        out += line.erase(line.find_last_not_of(' ') + 1) + "\n";
    }
    // The note is printed once, after the table, when any row with a quality setting used the
    // default.
    const bool anyDefault =
        std::any_of(picture.rows.begin(), picture.rows.end(), [](const TechniqueResult& r) {
            return HasQuality(r.technique.family) && r.technique.quality == kDefaultQuality;
        });
    if (anyDefault)
        out +=
            "défaut : JKAV avec ses tables par défaut ; JPEG à la qualité 75, celle que prennent "
            "cjpeg et "
            "TurboJPEG quand on ne leur en donne pas.\n";
    return out + "\n";
}

}  // namespace

std::optional<BenchFormat> BenchFormatNamed(const std::string& name) {
    if (name == "table") return BenchFormat::Table;
    if (name == "csv") return BenchFormat::Csv;
    if (name == "json") return BenchFormat::Json;
    return std::nullopt;
}

std::string ReportHeader(BenchFormat format) {
    // Only CSV has a header line; the table and JSON give an empty string.
    if (format != BenchFormat::Csv) return {};
    std::string line;
    for (const char* field : kFields) {
        if (!line.empty()) line += ',';
        line += field;
    }
    return line + "\n";
}

std::string ReportPicture(BenchFormat format, const PictureResults& results) {
    if (format == BenchFormat::Table) return Table(results);
    std::string out;
    for (const TechniqueResult& row : results.rows) {
        const std::vector<Value> values = Fields(results, row);
        // Each technique gives one line, and every line repeats the picture's path and size.
        out += format == BenchFormat::Json ? JsonLine(values) : CsvLine(values);
    }
    return out;
}

}  // namespace kav::techniques
