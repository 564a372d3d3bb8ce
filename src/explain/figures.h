#pragma once
// What explains each technique, drawn from its account for people: the French names of the
// parts, the entropy of a histogram, the run lengths in buckets.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace kav::explain {

// The French name of a part ("Y : valeurs", "résidus rouges", "codes de 9 bits"); the key
// itself for one it does not know.
std::string PartLabel(const std::string& key);

// Order-0 entropy of a histogram, in bits per value (0 when it is empty).
double Entropy(std::span<const std::int64_t> counts);

// Runs whose lengths lie in low..high.
struct RunBucket {
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::int64_t runs = 0;
};
// Run lengths in buckets that double (1, 2, 3-4, 5-8, ..., 33-64, 65-255, 256-65535), every
// bucket listed.
std::vector<RunBucket> RunBuckets(const std::map<std::int32_t, std::int64_t>& runLengths);

}  // namespace kav::explain
