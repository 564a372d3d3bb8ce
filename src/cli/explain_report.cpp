/*
 * Turns an explain::Account into either a French text table or a single JSON object. ExplainText
 * prints a heading with size and bits per pixel, then a row for the header and for each part that
 * cost bits, each with its share. A section chosen by options.method follows, and a summary of the
 * block grid closes the report. ExplainJson gives the same figures, including parts with zero
 * bits, and then the whole grid of bits per block, row by row. In both, shares are taken against 8
 * × fileBytes, not against the sum of the parts.
 */
#include "cli/explain_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "explain/bits_map.h"
#include "explain/figures.h"
#include "techniques/measure_text.h"

namespace kav::cli {
namespace {

using explain::Account;
using explain::Method;
using explain::Options;
using techniques::Fixed;

// The shortest text that reads back as the same double.
std::string Number(double value) {
    // to_chars without a format gives the shortest text that reads back to the same double, so
    // JSON readers get exact values; 64 bytes is more than any double needs.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A whole of zero gives "0.00 %" instead of dividing; part 25 of 200 gives "12.50 %".
std::string Percent(double part, double whole) {
    return Fixed(whole > 0 ? 100 * part / whole : 0, 2) + " %";
}

// Quality 0 stands for the default, as set by the explain command. The final return is reached
// only for a value outside the enumeration.
std::string TechniqueName(const Options& options) {
    switch (options.method) {
        case Method::Jkav:
            return options.quality == 0 ? "JKAV qualité défaut"
                                        : "JKAV qualité " + std::to_string(options.quality);
        case Method::Pkav:
            return "PKAV";
        case Method::RkavHorizontal:
            return "RKAV horizontal K=" + std::to_string(options.threshold);
        case Method::RkavVertical:
            return "RKAV vertical K=" + std::to_string(options.threshold);
        case Method::Wkav:
            return "WKAV (bitmap 24 bits, dictionnaire 4096)";
    }
    return {};
}

// For each of Y, Cb and Cr, prints the share of coded coefficients that are zero; a channel with
// nothing coded shows 0.00 %.
std::string JkavLines(const Account& a) {
    static constexpr const char* kNames[3] = {"Y", "Cb", "Cr"};
    std::string out = "Coefficients nuls parmi les coefficients codés :";
    for (std::size_t c = 0; c < 3; ++c)
        out += std::string(c ? ", " : " ") + kNames[c] + " " +
               Percent(double(a.jkav.zeros[c]), double(a.jkav.coded[c]));
    return out + "\n";
}

// Multiplies each channel's order-0 entropy by the pixel count to estimate what ideal coding of
// the residuals would cost. For example, 2.5 bits on 100 x 100 pixels adds 25000 bits, and the sum
// is set against PartsTotal.
std::string PkavLines(const Account& a) {
    static constexpr const char* kNames[3] = {"rouge", "vert", "bleu"};
    const double values = double(a.width) * a.height;
    double entropyBits = 0;
    std::string out = "Entropie d'ordre 0 des résidus :";
    for (std::size_t c = 0; c < 3; ++c) {
        const double h = explain::Entropy(a.pkav.residuals[c]);
        entropyBits += h * values;
        out += std::string(c ? ", " : " ") + kNames[c] + " " + Fixed(h, 3);
    }
    out += " bits par résidu\n";
    out += "  soit " + Fixed(entropyBits, 0) + " bits pour les résidus, contre " +
           Fixed(a.PartsTotal(), 0) + " bits dépensés (résidus et répétitions)\n";
    out += "Pixels égaux à leur prédiction : " + Percent(double(a.pkav.zeroPixels), values) + "\n";
    return out;
}

std::string RkavLines(const Account& a) {
    std::string out = "Répétitions par longueur :";
    // Buckets with no runs are skipped. A bucket with one length prints as "3 : 12;" and a wider
    // one as "4-7 : 5;".
    for (const explain::RunBucket& b : explain::RunBuckets(a.rkav.runLengths)) {
        if (b.runs == 0) continue;
        const std::string range = b.low == b.high
                                      ? std::to_string(b.low)
                                      : std::to_string(b.low) + "-" + std::to_string(b.high);
        out += " " + range + " : " + std::to_string(b.runs) + ";";
    }
    // Removes the separator after the last bucket. With no runs at all, the line ends at the colon
    // and nothing is removed.
    if (out.back() == ';') out.pop_back();
    out += "\nPaquets littéraux : " + std::to_string(a.rkav.literalPackets) + " (" +
           std::to_string(a.rkav.literalPixels) + " pixels)\n";
    if (a.rkav.unstoredPixels > 0)
        out +=
            "Pixels de fin de ligne non stockés : " + std::to_string(a.rkav.unstoredPixels) + "\n";
    return out;
}

std::string WkavLines(const Account& a) {
    // Average code width in bits, or 0 when there are no codes, to avoid dividing by zero.
    const double mean = a.wkav.codes > 0 ? double(a.wkav.codeBits) / double(a.wkav.codes) : 0;
    return "Codes : " + std::to_string(a.wkav.codes) + ", largeur moyenne " + Fixed(mean, 3) +
           " bits ; élargissements : " + std::to_string(a.wkav.widenings) +
           " ; vidages du dictionnaire : " + std::to_string(a.wkav.resets) + "\n";
}

}  // namespace

std::string ExplainText(const Options& options, const Account& a) {
    // Every share in the table is taken against the file's bits, so the header and the parts
    // printed add up to about 100 %.
    const double total = 8.0 * double(a.fileBytes);
    const double pixels = double(a.width) * a.height;
    std::string out = TechniqueName(options) + " : " + std::to_string(a.width) + " x " +
                      std::to_string(a.height) + " pixels, " + std::to_string(a.fileBytes) +
                      " octets (" + Fixed(total, 0) + " bits), " + Fixed(total / pixels, 3) +
                      " bits par pixel\n\n";
    // One buffer is shared by the heading and by every row the lambda writes; each snprintf
    // overwrites it before it is appended.
    char line[160];
    std::snprintf(line, sizeof line, "%-34s %14s %9s\n", "Partie", "bits", "part");
    out += line;
    auto row = [&](const std::string& label, double bits) {
        // The label's accents take two bytes each: pad by characters, not bytes.
        std::string padded = label;
        std::size_t characters = 0;
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example,
        // "en-tête" is 8 bytes but 7 characters and gets 27 spaces. Labels of 34 characters or
        // more get no padding.
        for (const unsigned char ch : label) characters += (ch & 0xC0) != 0x80;
        padded.append(characters < 34 ? 34 - characters : 0, ' ');
        std::snprintf(line, sizeof line, "%s %14s %9s\n", padded.c_str(), Fixed(bits, 2).c_str(),
                      Percent(bits, total).c_str());
        out += line;
    };
    // The header row always appears, while parts with zero bits are left out of the text;
    // ExplainJson keeps them.
    row("en-tête, bourrage, hors pixels", a.headerBits);
    for (const explain::Part& part : a.parts)
        if (part.bits > 0) row(explain::PartLabel(part.key), part.bits);
    out += "\n";
    switch (options.method) {
        case Method::Jkav:
            out += JkavLines(a);
            break;
        case Method::Pkav:
            out += PkavLines(a);
            break;
        case Method::RkavHorizontal:
        case Method::RkavVertical:
            out += RkavLines(a);
            break;
        case Method::Wkav:
            out += WkavLines(a);
            break;
    }
    // Summarises the grid that ExplainJson writes out in full, along with the highest
    // bits-per-pixel cost among its blocks.
    out += "Blocs de " + std::to_string(a.grid.Block()) +
           " pixels : " + std::to_string(a.grid.Columns()) + " x " + std::to_string(a.grid.Rows()) +
           " ; le plus coûteux : " + Fixed(explain::HighestBitsPerPixel(a), 3) +
           " bits par pixel\n";
    return out;
}

std::string ExplainJson(const Options& options, const Account& a) {
    std::string out = "{\"technique\":\"" + std::string(explain::MethodKey(options.method)) + "\",";
    out += "\"options\":{";
    // At most one of quality and threshold is written, so no comma is needed. PKAV and WKAV get an
    // empty "options":{}.
    if (options.method == Method::Jkav)
        out += "\"quality\":" + (options.quality == 0 ? std::string("\"default\"")
                                                      : std::to_string(options.quality));
    if (options.method == Method::RkavHorizontal || options.method == Method::RkavVertical)
        out += "\"threshold\":" + std::to_string(options.threshold);
    out += "},\"width\":" + std::to_string(a.width) + ",\"height\":" + std::to_string(a.height);
    out += ",\"file_bytes\":" + std::to_string(a.fileBytes);
    out += ",\"header_bits\":" + Number(a.headerBits) + ",\"parts\":{";
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        if (i) out += ',';
        out += "\"" + a.parts[i].key + "\":" + Number(a.parts[i].bits);
    }
    out += "},\"block\":" + std::to_string(a.grid.Block());
    out += ",\"columns\":" + std::to_string(a.grid.Columns());
    out += ",\"rows\":" + std::to_string(a.grid.Rows()) + ",\"bits\":[";
    // Rows are outer and columns inner, read with At(c, r). A grid of 2 columns and 1 row gives
    // [[x,y]].
    for (std::int32_t r = 0; r < a.grid.Rows(); ++r) {
        out += r ? ",[" : "[";
        for (std::int32_t c = 0; c < a.grid.Columns(); ++c) {
            if (c) out += ',';
            out += Number(a.grid.At(c, r));
        }
        out += "]";
    }
    return out + "]}\n";
}

}  // namespace kav::cli
