#pragma once
// Round means: to the nearest integer, halves to the even neighbour (the default rounding
// mode of the FPU, which nothing in this program changes).
#include <cmath>
#include <cstdint>
#include <limits>

namespace kav {

// The codecs' exact integers (DCT, colour conversion, tables) are defined in extended
// precision: a 64-bit mantissa. A target whose long double is narrower gives other files.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the codecs need an 80-bit extended long double (64-bit mantissa)");

inline std::int64_t RoundHalfEven(long double value) {
    return std::llrint(value);
}
inline std::int64_t RoundHalfEven(double value) {
    return std::llrint(value);
}
inline std::int64_t RoundHalfEven(float value) {
    return std::llrint(value);
}

}  // namespace kav
