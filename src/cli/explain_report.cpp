#include "cli/explain_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "cli/measure_text.h"
#include "explain/bits_map.h"

namespace kav::cli {
namespace {

using explain::Account;
using explain::Method;
using explain::Options;

// The French name of each part, by its key.
const std::map<std::string, std::string>& PartLabels() {
    static const std::map<std::string, std::string> labels = [] {
        std::map<std::string, std::string> l;
        for (const char* c : {"Y", "Cb", "Cr"}) {
            const std::string p = std::string(c) + ".";
            l[p + "values"] = std::string(c) + " : valeurs";
            l[p + "zeros"] = std::string(c) + " : zéros isolés";
            l[p + "zero_runs"] = std::string(c) + " : suites de zéros";
            l[p + "escapes"] = std::string(c) + " : échappements";
        }
        l["R.residuals"] = "résidus rouges";
        l["G.residuals"] = "résidus verts";
        l["B.residuals"] = "résidus bleus";
        l["zero_pixels"] = "pixels exacts isolés (1 ou 2)";
        l["runs"] = "répétitions";
        l["long_runs"] = "répétitions longues";
        l["literal_headers"] = "en-têtes des paquets littéraux";
        l["literal_pixels"] = "pixels littéraux";
        for (int w = 9; w <= 14; ++w)
            l["codes_" + std::to_string(w)] = "codes de " + std::to_string(w) + " bits";
        l["widenings"] = "élargissements (256)";
        l["resets"] = "vidages du dictionnaire (257)";
        return l;
    }();
    return labels;
}

std::string Label(const std::string& key) {
    const auto found = PartLabels().find(key);
    return found == PartLabels().end() ? key : found->second;
}

// The shortest text that reads back as the same double.
std::string Number(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string Percent(double part, double whole) {
    return Fixed(whole > 0 ? 100 * part / whole : 0, 2) + " %";
}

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

// Order-0 entropy, in bits per value, of a histogram.
template <typename Histogram>
double Entropy(const Histogram& counts) {
    double total = 0, sum = 0;
    for (const auto n : counts) total += double(n);
    for (const auto n : counts)
        if (n > 0) sum -= double(n) / total * std::log2(double(n) / total);
    return sum;
}

std::string JkavLines(const Account& a) {
    static constexpr const char* kNames[3] = {"Y", "Cb", "Cr"};
    std::string out = "Coefficients nuls parmi les coefficients codés :";
    for (std::size_t c = 0; c < 3; ++c)
        out += std::string(c ? ", " : " ") + kNames[c] + " " +
               Percent(double(a.jkav.zeros[c]), double(a.jkav.coded[c]));
    return out + "\n";
}

std::string PkavLines(const Account& a) {
    static constexpr const char* kNames[3] = {"rouge", "vert", "bleu"};
    const double values = double(a.width) * a.height;
    double entropyBits = 0;
    std::string out = "Entropie d'ordre 0 des résidus :";
    for (std::size_t c = 0; c < 3; ++c) {
        const double h = Entropy(a.pkav.residuals[c]);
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
    // Run lengths in buckets that double.
    static constexpr std::int32_t kBounds[] = {1, 2, 4, 8, 16, 32, 64, 255, 65535};
    std::int64_t buckets[std::size(kBounds)] = {};
    for (const auto& [length, runs] : a.rkav.runLengths) {
        std::size_t b = 0;
        while (b + 1 < std::size(kBounds) && length > kBounds[b]) ++b;
        buckets[b] += runs;
    }
    std::string out = "Répétitions par longueur :";
    for (std::size_t b = 0, low = 1; b < std::size(kBounds);
         low = std::size_t(kBounds[b]) + 1, ++b) {
        if (buckets[b] == 0) continue;
        const std::string range = low == std::size_t(kBounds[b])
                                      ? std::to_string(low)
                                      : std::to_string(low) + "-" + std::to_string(kBounds[b]);
        out += " " + range + " : " + std::to_string(buckets[b]) + ";";
    }
    if (out.back() == ';') out.pop_back();
    out += "\nPaquets littéraux : " + std::to_string(a.rkav.literalPackets) + " (" +
           std::to_string(a.rkav.literalPixels) + " pixels)\n";
    if (a.rkav.unstoredPixels > 0)
        out +=
            "Pixels de fin de ligne non stockés : " + std::to_string(a.rkav.unstoredPixels) + "\n";
    return out;
}

std::string WkavLines(const Account& a) {
    const double mean = a.wkav.codes > 0 ? double(a.wkav.codeBits) / double(a.wkav.codes) : 0;
    return "Codes : " + std::to_string(a.wkav.codes) + ", largeur moyenne " + Fixed(mean, 3) +
           " bits ; élargissements : " + std::to_string(a.wkav.widenings) +
           " ; vidages du dictionnaire : " + std::to_string(a.wkav.resets) + "\n";
}

}  // namespace

std::string ExplainText(const Options& options, const Account& a) {
    const double total = 8.0 * double(a.fileBytes);
    const double pixels = double(a.width) * a.height;
    std::string out = TechniqueName(options) + " : " + std::to_string(a.width) + " x " +
                      std::to_string(a.height) + " pixels, " + std::to_string(a.fileBytes) +
                      " octets (" + Fixed(total, 0) + " bits), " + Fixed(total / pixels, 3) +
                      " bits par pixel\n\n";
    char line[160];
    std::snprintf(line, sizeof line, "%-34s %14s %9s\n", "Partie", "bits", "part");
    out += line;
    auto row = [&](const std::string& label, double bits) {
        // The label's accents take two bytes each: pad by characters, not bytes.
        std::string padded = label;
        std::size_t characters = 0;
        for (const unsigned char ch : label) characters += (ch & 0xC0) != 0x80;
        padded.append(characters < 34 ? 34 - characters : 0, ' ');
        std::snprintf(line, sizeof line, "%s %14s %9s\n", padded.c_str(), Fixed(bits, 2).c_str(),
                      Percent(bits, total).c_str());
        out += line;
    };
    row("en-tête, bourrage, hors pixels", a.headerBits);
    for (const explain::Part& part : a.parts)
        if (part.bits > 0) row(Label(part.key), part.bits);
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
    out += "Blocs de " + std::to_string(a.grid.Block()) +
           " pixels : " + std::to_string(a.grid.Columns()) + " x " + std::to_string(a.grid.Rows()) +
           " ; le plus coûteux : " + Fixed(explain::HighestBitsPerPixel(a), 3) +
           " bits par pixel\n";
    return out;
}

std::string ExplainJson(const Options& options, const Account& a) {
    std::string out = "{\"technique\":\"" + std::string(explain::MethodKey(options.method)) + "\",";
    out += "\"options\":{";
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
