#pragma once
// Round means: to the nearest integer, halves to the even neighbour (the default rounding
// mode of the FPU, which nothing in this program changes).
#include <cmath>
#include <cstdint>

namespace kav {

inline std::int64_t RoundHalfEven(long double value) { return std::llrint(value); }
inline std::int64_t RoundHalfEven(double value) { return std::llrint(value); }
inline std::int64_t RoundHalfEven(float value) { return std::llrint(value); }

}  // namespace kav
