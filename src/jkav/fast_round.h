#pragma once
// Round half to even of a double, without a library call.
namespace kav::jkav {

// Exact for |value| < 2^51 in the default rounding mode (which nothing in this program
// changes): adding 1.5 * 2^52 leaves no fraction bits, so the addition itself rounds.
inline double RoundHalfEvenFast(double value) {
    constexpr double kMagic = 0x1.8p52;
    return (value + kMagic) - kMagic;
}

}  // namespace kav::jkav
