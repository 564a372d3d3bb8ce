/*
 * Computes the rate in long double. A 10 by 10 picture (raw 300 bytes) in a 204-byte file with a
 * 54-byte header gives 100 - 150 * 100 / 300 = 50.
 */
#include "image/compression_rate.h"

#include "image/rounding.h"

namespace kav {

std::int64_t CompressionRate(std::int64_t fileSize, std::int32_t headerSize, std::int32_t width,
                             std::int32_t height) {
    const long double raw = static_cast<long double>(width) * height * 3;
    return RoundHalfEven(100.0L - (static_cast<long double>(fileSize) - headerSize) * 100.0L / raw);
}

}  // namespace kav
