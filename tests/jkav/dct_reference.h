#pragma once
// The DCT and its inverse exactly as defined: per term, the cosines (arguments included) in
// extended precision, the term in extended precision, the running sum stored back to double
// after every term; the angle steps k * pi / 8 (forward) and (k + 0.5) * pi / 8 (inverse)
// held in double; x (u) outer, y (v) inner; C(0) = 0.7071067812; the scale applied once.
#include <cmath>
#include <cstdint>

#include "jkav/dct.h"

namespace kav::test {

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

inline long double C(int k) {
    return k == 0 ? 0.7071067812L : 1.0L;
}

// cosl evaluated at run time, like the program's: a compiler folding it for a constant
// argument would round it its own way.
inline long double Cos(long double angle) {
    volatile long double argument = angle;
    return std::cos(argument);
}

inline DctBlock LiteralForwardDCT(const DctBlock& p) {
    DctBlock out{};
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            const double au = u * kPi / 8, av = v * kPi / 8;
            double s = 0;
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y)
                    s = s + p[8 * x + y] * Cos((x + 0.5L) * au) * Cos((y + 0.5L) * av);
            out[8 * u + v] = std::int32_t(std::llrint(C(u) * C(v) * 0.25L * s));
        }
    return out;
}

inline DctBlock LiteralInverseDCT(const DctBlock& X) {
    DctBlock out{};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const double bx = (x + 0.5L) * kPi / 8, by = (y + 0.5L) * kPi / 8;
            double s = 0;
            for (int u = 0; u < 8; ++u)
                for (int v = 0; v < 8; ++v)
                    s = s + C(u) * C(v) * X[8 * u + v] * Cos(u * static_cast<long double>(bx)) *
                                Cos(v * static_cast<long double>(by));
            out[8 * x + y] = std::int32_t(std::llrint(0.25L * s));
        }
    return out;
}

// The same sums with each cosine looked up instead of evaluated per term. The lookup holds
// the value of the very expression the literal version evaluates (same operands, same
// operations, same cosl), so both give the same bits; the tests still compare the two.
class CachedReference {
  public:
    CachedReference() {
        for (int k = 0; k < 8; ++k)
            for (int i = 0; i < 8; ++i) {
                const double a = k * kPi / 8;
                forward_[k][i] = Cos((i + 0.5L) * a);
                const double b = (i + 0.5L) * kPi / 8;
                inverse_[k][i] = Cos(k * static_cast<long double>(b));
            }
    }

    DctBlock Forward(const DctBlock& p) const {
        DctBlock out{};
        for (int u = 0; u < 8; ++u)
            for (int v = 0; v < 8; ++v) {
                double s = 0;
                for (int x = 0; x < 8; ++x)
                    for (int y = 0; y < 8; ++y)
                        s = s + p[8 * x + y] * forward_[u][x] * forward_[v][y];
                out[8 * u + v] = std::int32_t(std::llrint(C(u) * C(v) * 0.25L * s));
            }
        return out;
    }

    DctBlock Inverse(const DctBlock& X) const {
        DctBlock out{};
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                double s = 0;
                for (int u = 0; u < 8; ++u)
                    for (int v = 0; v < 8; ++v)
                        s = s + C(u) * C(v) * X[8 * u + v] * inverse_[u][x] * inverse_[v][y];
                out[8 * x + y] = std::int32_t(std::llrint(0.25L * s));
            }
        return out;
    }

  private:
    long double forward_[8][8];  // [k][i] = cos((i + 0.5) * a(k))
    long double inverse_[8][8];  // [k][i] = cos(k * b(i))
};

}  // namespace kav::test
