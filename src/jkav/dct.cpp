#include "jkav/dct.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "jkav/fast_round.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kav {
namespace {

using jkav::RoundHalfEvenFast;

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kC0 = 0.7071067812L;  // this ten-decimal value, not 1 / sqrt(2)

long double C(std::int32_t k) {
    return k == 0 ? kC0 : 1.0L;
}

// The cosine is evaluated at run time on purpose: a compiler that folded it for a constant
// argument would round it its own way, not the way the program's cosl does.
long double RunTimeCos(long double angle) {
    volatile long double argument = angle;
    return std::cos(argument);
}

struct Cosines {
    // Exactly the cosines of the defining sums: the same argument, computed the same way,
    // gives the same value, so looking them up is the same as evaluating them per term.
    long double forward[8][8];  // [k][i] = cos((i + 0.5) * a(k)), a(k) = k * pi / 8 in double
    long double inverse[8][8];  // [k][i] = cos(k * b(i)), b(i) = (i + 0.5) * pi / 8 in double

    // The two passes of each fast transform, in double, with C and 0.25 folded in:
    //   forward  X = forwardLeft * P * forwardRight,
    //            forwardLeft[u][x] = 0.25 * C(u) * forward[u][x], forwardRight[y][v] = C(v) *
    //            forward[v][y];
    //   inverse  p = inverseLeft * X * inverseRight,
    //            inverseLeft[x][u] = 0.25 * C(u) * inverse[u][x], inverseRight[v][y] = C(v) *
    //            inverse[v][y].
    alignas(16) double forwardLeft[64];
    alignas(16) double forwardRight[64];
    alignas(16) double inverseLeft[64];
    alignas(16) double inverseRight[64];

    Cosines() {
        for (std::int32_t k = 0; k < 8; ++k) {
            const double a = double(k * kPi / 8);
            for (std::int32_t i = 0; i < 8; ++i) forward[k][i] = RunTimeCos((i + 0.5L) * a);
        }
        for (std::int32_t i = 0; i < 8; ++i) {
            const double b = double((i + 0.5L) * kPi / 8);
            for (std::int32_t k = 0; k < 8; ++k)
                inverse[k][i] = RunTimeCos(k * static_cast<long double>(b));
        }
        for (std::int32_t k = 0; k < 8; ++k)
            for (std::int32_t i = 0; i < 8; ++i) {
                forwardLeft[8 * k + i] = double(0.25L * C(k) * forward[k][i]);
                forwardRight[8 * i + k] = double(C(k) * forward[k][i]);
                inverseLeft[8 * i + k] = double(0.25L * C(k) * inverse[k][i]);
                inverseRight[8 * k + i] = double(C(k) * inverse[k][i]);
            }
    }
};

const Cosines& Table() {
    static const Cosines table;
    return table;
}

// Two doubles in one vector register.
using Pair = double __attribute__((vector_size(16)));

// out = a * m for 8x8 matrices stored row after row, two columns at a time.
void Multiply(const double* a, const double* m, double* out) {
    for (std::int32_t r = 0; r < 8; ++r) {
        Pair sum[4] = {};
        for (std::int32_t k = 0; k < 8; ++k) {
            const Pair factor = {a[8 * r + k], a[8 * r + k]};
            for (std::int32_t c = 0; c < 4; ++c) {
                Pair column;
                std::memcpy(&column, m + 8 * k + 2 * c, sizeof column);
                sum[c] += factor * column;
            }
        }
        std::memcpy(out + 8 * r, sum, sizeof sum);
    }
}

// Error bound of the fast path. For a block whose entries sum to L in absolute value, every
// partial sum of either evaluation stays below L (each cosine is at most 1, C at most 1):
// the exact one rounds 64 running sums to double (64 * 2^-53 * L) and the terms in extended
// precision (negligible); the separable one rounds the tables, the products and 2 x 8 sums
// in double (20 * 2^-53 * L). With the factor 0.25 the two results differ by less than
// 21 * 2^-53 * L; the margin allows six times that. An entry whose fast value is nearer than the
// margin to a halfway point is evaluated exactly.
constexpr double kMarginPerUnit = 0x1p-46;

// The entries as doubles, and an upper bound of the sum of their absolute values (each
// lane sums in its own order, which lets the loop run on vectors).
double ToDoubles(const DctBlock& block, double (&values)[64]) {
    double lanes[8] = {};
    for (std::int32_t x = 0; x < 8; ++x)
        for (std::int32_t y = 0; y < 8; ++y) {
            values[8 * x + y] = block[8 * x + y];
            lanes[y] += std::fabs(values[8 * x + y]);
        }
    double sum = 0;
    for (const double lane : lanes) sum += lane;
    return sum * (1 + 0x1p-40);  // covers the rounding of these few sums
}

// Entries beyond the 32-bit range (far outside what the codec meets) saturate.
constexpr double kLowest = -2147483648.0, kHighest = 2147483647.0;

std::int32_t Saturate(long double value) {
    return std::int32_t(std::llrint(std::clamp<long double>(value, kLowest, kHighest)));
}

// Rounds the 64 fast values into out (halves to even); true when any of them lies nearer
// than the margin to a halfway point, near[i] then telling which.
bool RoundAll(const double (&values)[64], double margin, DctBlock& out, bool (&near)[64]) {
#if defined(__SSE2__)
    // Two entries at a time; the conversion rounds in the default mode, half to even. A value
    // beyond the 32-bit range converts to INT32_MIN, lands far from itself and is flagged.
    const __m128d half = _mm_set1_pd(0.5), limit = _mm_set1_pd(margin);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    __m128d anyNear = _mm_setzero_pd();
    for (std::int32_t i = 0; i < 64; i += 2) {
        const __m128d value = _mm_loadu_pd(values + i);
        const __m128i rounded = _mm_cvtpd_epi32(value);
        const __m128d distance =
            _mm_sub_pd(half, _mm_and_pd(_mm_sub_pd(value, _mm_cvtepi32_pd(rounded)), magnitude));
        const __m128d isNear = _mm_cmplt_pd(distance, limit);
        anyNear = _mm_or_pd(anyNear, isNear);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out.data() + i), rounded);
        const int mask = _mm_movemask_pd(isNear);
        near[i] = mask & 1;
        near[i + 1] = mask >> 1;
    }
    return _mm_movemask_pd(anyNear) != 0;
#else
    bool anyNear = false;
    for (std::int32_t i = 0; i < 64; ++i) {
        const double rounded = RoundHalfEvenFast(values[i]);
        near[i] =
            !(std::fabs(rounded) <= kHighest) || 0.5 - std::fabs(values[i] - rounded) < margin;
        anyNear |= near[i];
        out[i] = near[i] ? 0 : std::int32_t(rounded);
    }
    return anyNear;
#endif
}

}  // namespace

std::int32_t ForwardDCTEntry(const DctBlock& Source, std::int32_t u, std::int32_t v) {
    const Cosines& t = Table();
    double sum = 0;
    for (std::int32_t x = 0; x < 8; ++x)
        for (std::int32_t y = 0; y < 8; ++y)
            sum = double(sum + Source[8 * x + y] * t.forward[u][x] * t.forward[v][y]);
    return Saturate(C(u) * C(v) * 0.25L * sum);
}

std::int32_t InverseDCTEntry(const DctBlock& Coefficients, std::int32_t x, std::int32_t y) {
    const Cosines& t = Table();
    double sum = 0;
    for (std::int32_t u = 0; u < 8; ++u)
        for (std::int32_t v = 0; v < 8; ++v)
            sum = double(sum +
                         C(u) * C(v) * Coefficients[8 * u + v] * t.inverse[u][x] * t.inverse[v][y]);
    return Saturate(0.25L * sum);
}

void ForwardDCT(const DctBlock& Source, DctBlock& Coefficients) {
    const Cosines& t = Table();
    alignas(16) double p[64], rows[64], values[64];
    const double absoluteSum = ToDoubles(Source, p);
    Multiply(p, t.forwardRight, rows);
    Multiply(t.forwardLeft, rows, values);
    bool near[64];
    if (!RoundAll(values, absoluteSum * kMarginPerUnit, Coefficients, near)) return;
    for (std::int32_t i = 0; i < 64; ++i)
        if (near[i]) Coefficients[i] = ForwardDCTEntry(Source, i / 8, i % 8);
}

void InverseDCT(const DctBlock& Coefficients, DctBlock& Result) {
    const Cosines& t = Table();
    alignas(16) double X[64], columns[64], values[64];
    const double absoluteSum = ToDoubles(Coefficients, X);
    Multiply(X, t.inverseRight, columns);
    Multiply(t.inverseLeft, columns, values);
    bool near[64];
    if (!RoundAll(values, absoluteSum * kMarginPerUnit, Result, near)) return;
    for (std::int32_t i = 0; i < 64; ++i)
        if (near[i]) Result[i] = InverseDCTEntry(Coefficients, i / 8, i % 8);
}

}  // namespace kav
