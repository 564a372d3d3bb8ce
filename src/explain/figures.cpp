/*
 * Turns account data into figures for display. It gives French labels for part keys, held in a map
 * built once, the order-0 entropy of a histogram, and run lengths sorted into fixed buckets whose
 * bounds roughly double.
 */
#include "explain/figures.h"

#include <cmath>

namespace kav::explain {

std::string PartLabel(const std::string& key) {
    // The map is built on the first call by a lambda invoked at once; initialisation of a
    // function-local static is thread-safe in C++11.
    static const std::map<std::string, std::string> labels = [] {
        std::map<std::string, std::string> l;
        for (const std::string c : {"Y", "Cb", "Cr"}) {
            l[c + ".values"] = c + " : valeurs";
            l[c + ".zeros"] = c + " : zéros isolés";
            l[c + ".zero_runs"] = c + " : suites de zéros";
            l[c + ".escapes"] = c + " : échappements";
        }
        l["R.residuals"] = "résidus rouges";
        l["G.residuals"] = "résidus verts";
        l["B.residuals"] = "résidus bleus";
        l["zero_pixels"] = "pixels exacts isolés (1 ou 2)";
        l["runs"] = "répétitions";
        l["long_runs"] = "répétitions longues";
        l["literal_headers"] = "en-têtes des paquets littéraux";
        l["literal_pixels"] = "pixels littéraux";
        // Widths 9 to 14 give the keys codes_9 through codes_14.
        for (int w = 9; w <= 14; ++w)
            l["codes_" + std::to_string(w)] = "codes de " + std::to_string(w) + " bits";
        l["widenings"] = "élargissements (256)";
        l["resets"] = "vidages du dictionnaire (257)";
        return l;
    }();
    const auto found = labels.find(key);
    return found == labels.end() ? key : found->second;
}

double Entropy(std::span<const std::int64_t> counts) {
    double total = 0, sum = 0;
    for (const std::int64_t n : counts) total += double(n);
    // Zero counts are skipped so log2 never sees 0; when every count is zero the loop adds nothing
    // and the result is 0. Counts {2, 2} give 0.5 + 0.5 = 1 bit per value.
    for (const std::int64_t n : counts)
        if (n > 0) sum -= double(n) / total * std::log2(double(n) / total);
    return sum;
}

std::vector<RunBucket> RunBuckets(const std::map<std::int32_t, std::int64_t>& runLengths) {
    std::vector<RunBucket> buckets;
    for (const std::int32_t high : {1, 2, 4, 8, 16, 32, 64, 255, 65535})
        buckets.push_back({buckets.empty() ? 1 : buckets.back().high + 1, high, 0});
    // Each length goes into the first bucket whose high covers it; a length above 65535 is counted
    // in no bucket.
    for (const auto& [length, runs] : runLengths)
        for (RunBucket& b : buckets)
            if (length <= b.high) {
                b.runs += runs;
                break;
            }
    return buckets;
}

}  // namespace kav::explain
