/*
 * Builds the quantisation divisors from a quality byte: quality 0 gives the standard's example
 * tables, and any other value scales a ramp that grows with frequency by QualityFactor.
 */
#include "jkav/tables.h"

#include "image/rounding.h"

namespace kav::jkav {

float QualityFactor(std::int32_t quality) {
    return float(2000.0L / (quality + 16.21L) - 17.21022287L);
}

QuantTables MakeQuantTables(std::int32_t quality) {
    if (quality == 0) return {kDefaultLuminance, kDefaultChrominance};
    const long double f = QualityFactor(quality);
    QuantTables tables;
    for (std::int32_t u = 0; u < 8; ++u)
        for (std::int32_t v = 0; v < 8; ++v) {
            // For q = 50 (F = 12.99669), the DC divisor is F + 1 = 13.99669, and entry u = v = 1
            // is 3F + 1 = 39.99007.
            tables.Luminance[8 * u + v] = float((u + v + 1) * f + 1);
            tables.Chrominance[8 * u + v] = float((u * u + v * v + 1) * f + 1);
        }
    return tables;
}

}  // namespace kav::jkav
