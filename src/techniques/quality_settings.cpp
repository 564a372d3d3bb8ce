/*
 * Turns the workbench's 0..100 quality into each library's own setting, following the formulas
 * given beside the declarations.
 */
#include "techniques/quality_settings.h"

#include <algorithm>

namespace kav::techniques {

double Jpeg2000TargetPsnr(std::int32_t quality) {
    return 20.0 + quality / 4.0;
}

float WebpQuality(std::int32_t quality) {
    return float(quality);
}

std::int32_t AvifQuantizer(std::int32_t quality) {
    const std::int32_t q = std::clamp(quality, 0, 100);
    // Adding 50 before the integer division rounds to the nearest value. For example, q90 gives
    // (10 x 63 + 50) / 100 = 6.
    return ((100 - q) * 63 + 50) / 100;  // non-negative: truncation is rounding down
}

float JxlDistance(std::int32_t quality) {
    constexpr double kMaxDistance = 15;  // libjxl 0.7's bound
    const double q = quality;
    const double distance =
        q >= 30 ? 0.1 + (100 - q) * 0.09 : 53.0 / 3000.0 * q * q - 23.0 / 20.0 * q + 25.0;
    return float(std::clamp(distance, 0.0, kMaxDistance));
}

}  // namespace kav::techniques
