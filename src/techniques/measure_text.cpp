/*
 * Formats measures as text with a fixed count of decimals; an infinite PSNR becomes the word
 * "infini".
 */
#include "techniques/measure_text.h"

#include <cmath>
#include <cstdio>

namespace kav::techniques {

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string PsnrText(double psnr, int decimals) {
    return std::isinf(psnr) ? text::kInfinite : Fixed(psnr, decimals);
}

}  // namespace kav::techniques
