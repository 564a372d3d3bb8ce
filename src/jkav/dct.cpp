#include "jkav/dct.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "image/rounding.h"
#include "image/simd.h"
#include "jkav/fast_round.h"

#if defined(KAV_USE_SSE2)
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

    // The fast transforms: two separable passes in double, C and 0.25 folded into the
    // tables. Both cosine tables are symmetric, [k][7 - i] = (-1)^k [k][i], but for the last
    // bits (the angle steps are rounded to double), so each pass folds i and 7 - i together
    // and uses the entries i < 4 only; `asymmetry` is the largest difference that ignores.
    alignas(16) double forwardEven[4][4];  // [y][j] = C(2j) * forward[2j][y]
    alignas(16) double forwardOdd[4][4];   // [y][j] = C(2j + 1) * forward[2j + 1][y]
    double forwardLeft[8][4];              // [u][x] = 0.25 * C(u) * forward[u][x]
    alignas(16) double inverseEven[4][4];  // [j][y] = C(2j) * inverse[2j][y]
    alignas(16) double inverseOdd[4][4];   // [j][y] = C(2j + 1) * inverse[2j + 1][y]
    double inverseLeft[4][8];              // [x][u] = 0.25 * C(u) * inverse[u][x]
    double asymmetry = 0;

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
            for (std::int32_t i = 0; i < 4; ++i) {
                const long double sign = k % 2 ? -1 : 1;
                asymmetry = std::max<double>(
                    asymmetry, std::max(std::fabs(forward[k][7 - i] - sign * forward[k][i]),
                                        std::fabs(inverse[k][7 - i] - sign * inverse[k][i])));
                if (k % 2) {
                    forwardOdd[i][k / 2] = double(C(k) * forward[k][i]);
                    inverseOdd[k / 2][i] = double(C(k) * inverse[k][i]);
                } else {
                    forwardEven[i][k / 2] = double(C(k) * forward[k][i]);
                    inverseEven[k / 2][i] = double(C(k) * inverse[k][i]);
                }
                forwardLeft[k][i] = double(0.25L * C(k) * forward[k][i]);
                inverseLeft[i][k] = double(0.25L * C(k) * inverse[k][i]);
            }
    }
};

const Cosines& Table() {
    static const Cosines table;
    return table;
}

// Error bound of the fast path. For a block whose entries sum to L in absolute value, every
// partial sum of either evaluation stays below L (each cosine and C are at most 1). The
// exact evaluation rounds 64 running sums to double (64 * 2^-53 * L; its extended-precision
// terms add next to nothing); the fast one rounds its tables, folds, products and sums in
// double (fewer than 20 * 2^-53 * L over both passes) and takes each cosine as its mirror
// image (2 * asymmetry * L). With the factor 0.25 the two differ by less than
// 21 * 2^-53 * L + asymmetry * L / 2; the margin, 2^-46 * L + asymmetry * L, is more than
// twice that. An entry whose fast value lies nearer than the margin to a halfway point is
// evaluated exactly.
double MarginPerUnit() {
    return 0x1p-46 + Table().asymmetry;
}

// Two doubles in one vector register.
using Pair = double __attribute__((vector_size(16)));

Pair Both(double value) {
    return Pair{value, value};
}
Pair Load(const double* at) {
    Pair pair;
    std::memcpy(&pair, at, sizeof pair);
    return pair;
}
Pair Low(Pair a, Pair b) {
    return __builtin_shufflevector(a, b, 0, 2);
}  // a0 b0
Pair High(Pair a, Pair b) {
    return __builtin_shufflevector(a, b, 1, 3);
}  // a1 b1
Pair Swap(Pair a) {
    return __builtin_shufflevector(a, a, 1, 0);
}

// The entries as doubles, and an upper bound of the sum of their absolute values (each
// lane sums in its own order, which lets the loop run on vectors).
double ToDoubles(const DctBlock& block, double (&values)[64]) {
    alignas(16) double lanes[8] = {};
#if defined(KAV_USE_SSE2)
    // The same lanes, summed in the same order, four entries at a time.
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    __m128d lane[4] = {};
    for (std::int32_t x = 0; x < 8; ++x)
        for (std::int32_t half = 0; half < 2; ++half) {
            const std::int32_t i = 8 * x + 4 * half;
            const __m128i four =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.data() + i));
            const __m128d low = _mm_cvtepi32_pd(four);
            const __m128d high = _mm_cvtepi32_pd(_mm_shuffle_epi32(four, 0x4E));
            _mm_storeu_pd(values + i, low);
            _mm_storeu_pd(values + i + 2, high);
            lane[2 * half] = _mm_add_pd(lane[2 * half], _mm_and_pd(low, magnitude));
            lane[2 * half + 1] = _mm_add_pd(lane[2 * half + 1], _mm_and_pd(high, magnitude));
        }
    for (std::int32_t k = 0; k < 4; ++k) _mm_store_pd(lanes + 2 * k, lane[k]);
#else
    for (std::int32_t x = 0; x < 8; ++x)
        for (std::int32_t y = 0; y < 8; ++y) {
            values[8 * x + y] = block[8 * x + y];
            lanes[y] += std::fabs(values[8 * x + y]);
        }
#endif
    double sum = 0;
    for (const double lane : lanes) sum += lane;
    return sum * (1 + 0x1p-40);  // covers the rounding of these few sums
}

// Entries beyond the 32-bit range (far outside what the codec meets) saturate.
constexpr double kLowest = -2147483648.0, kHighest = 2147483647.0;

std::int32_t Saturate(long double value) {
    return std::int32_t(std::llrint(std::clamp<long double>(value, kLowest, kHighest)));
}

// Rounds the 64 fast values into out (halves to even); bit i is set when value i lies nearer
// than the margin to a halfway point.
std::uint64_t RoundAll(const double (&values)[64], double margin, DctBlock& out) {
#if defined(KAV_USE_SSE2)
    // Two entries at a time; the conversion rounds in the default mode, half to even. A value
    // beyond the 32-bit range converts to INT32_MIN, lands far from itself and is flagged.
    const __m128d half = _mm_set1_pd(0.5), limit = _mm_set1_pd(margin);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    std::uint64_t near = 0;
    for (std::int32_t i = 0; i < 64; i += 2) {
        const __m128d value = _mm_loadu_pd(values + i);
        const __m128i rounded = _mm_cvtpd_epi32(value);
        const __m128d distance =
            _mm_sub_pd(half, _mm_and_pd(_mm_sub_pd(value, _mm_cvtepi32_pd(rounded)), magnitude));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out.data() + i), rounded);
        near |= std::uint64_t(_mm_movemask_pd(_mm_cmplt_pd(distance, limit))) << i;
    }
    return near;
#else
    std::uint64_t near = 0;
    for (std::int32_t i = 0; i < 64; ++i) {
        const double rounded = RoundHalfEvenFast(values[i]);
        const bool isNear =
            !(std::fabs(rounded) <= kHighest) || 0.5 - std::fabs(values[i] - rounded) < margin;
        near |= std::uint64_t(isNear) << i;
        out[i] = isNear ? 0 : std::int32_t(rounded);
    }
    return near;
#endif
}

// Rounds the fast values into out, and evaluates exactly the entries too near a halfway
// point for the fast sums' error bound.
template <typename Exact>
void RoundWithFallback(const double (&values)[64], double absoluteSum, DctBlock& out, Exact exact) {
    for (std::uint64_t near = RoundAll(values, absoluteSum * MarginPerUnit(), out); near != 0;
         near &= near - 1)
        out[std::countr_zero(near)] = exact(std::countr_zero(near));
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

namespace {

void ForwardDCTPlain(const DctBlock& Source, DctBlock& Coefficients) {
    const Cosines& t = Table();
    alignas(16) double p[64];
    const double absoluteSum = ToDoubles(Source, p);

    // Over y: rows[x] holds v = 0, 2 | 4, 6 | 1, 3 | 5, 7.
    Pair rows[8][4];
    for (std::int32_t x = 0; x < 8; ++x) {
        Pair even[2] = {}, odd[2] = {};
        for (std::int32_t y = 0; y < 4; ++y) {
            const Pair sum = Both(p[8 * x + y] + p[8 * x + 7 - y]);
            const Pair difference = Both(p[8 * x + y] - p[8 * x + 7 - y]);
            for (std::int32_t k = 0; k < 2; ++k) {
                even[k] += sum * Load(&t.forwardEven[y][2 * k]);
                odd[k] += difference * Load(&t.forwardOdd[y][2 * k]);
            }
        }
        rows[x][0] = even[0], rows[x][1] = even[1], rows[x][2] = odd[0], rows[x][3] = odd[1];
    }
    // Over x, then back to the order of v.
    Pair sums[4][4], differences[4][4];
    for (std::int32_t x = 0; x < 4; ++x)
        for (std::int32_t k = 0; k < 4; ++k) {
            sums[x][k] = rows[x][k] + rows[7 - x][k];
            differences[x][k] = rows[x][k] - rows[7 - x][k];
        }
    alignas(16) double values[64];
    for (std::int32_t u = 0; u < 8; ++u) {
        const Pair(*folded)[4] = u % 2 ? differences : sums;
        Pair acc[4] = {};
        for (std::int32_t x = 0; x < 4; ++x)
            for (std::int32_t k = 0; k < 4; ++k) acc[k] += Both(t.forwardLeft[u][x]) * folded[x][k];
        const Pair ordered[4] = {Low(acc[0], acc[2]), High(acc[0], acc[2]), Low(acc[1], acc[3]),
                                 High(acc[1], acc[3])};
        std::memcpy(values + 8 * u, ordered, sizeof ordered);
    }

    RoundWithFallback(values, absoluteSum, Coefficients,
                      [&](std::int32_t i) { return ForwardDCTEntry(Source, i / 8, i % 8); });
}

#if defined(KAV_USE_SSE2)
// Four doubles in one AVX2 register.
using Quad = double __attribute__((vector_size(32)));

// The plain transform on AVX2 vectors: every lane meets the same products and sums, in the
// same order, as its entry does in ForwardDCTPlain (no fused multiply-add, which the target
// does not include), so the values and their rounding are the same.
__attribute__((target("avx2"))) void ForwardDCTAvx2(const DctBlock& Source,
                                                    DctBlock& Coefficients) {
    const Cosines& t = Table();
    alignas(32) double p[64];
    const double absoluteSum = ToDoubles(Source, p);

    // Over y: even[x] holds v = 0, 2, 4, 6 and odd[x] v = 1, 3, 5, 7.
    Quad even[8], odd[8];
    for (std::int32_t x = 0; x < 8; ++x) {
        Quad e = {}, o = {};
        for (std::int32_t y = 0; y < 4; ++y) {  // y < 4: folded with 7 - y
            const double sum = p[8 * x + y] + p[8 * x + 7 - y];
            const double difference = p[8 * x + y] - p[8 * x + 7 - y];
            Quad evenCosines, oddCosines;
            std::memcpy(&evenCosines, t.forwardEven[y], sizeof evenCosines);
            std::memcpy(&oddCosines, t.forwardOdd[y], sizeof oddCosines);
            e += Quad{sum, sum, sum, sum} * evenCosines;
            o += Quad{difference, difference, difference, difference} * oddCosines;
        }
        even[x] = e;
        odd[x] = o;
    }
    // Over x, then back to the order of v.
    Quad sums[4][2], differences[4][2];
    for (std::int32_t x = 0; x < 4; ++x) {
        sums[x][0] = even[x] + even[7 - x];
        sums[x][1] = odd[x] + odd[7 - x];
        differences[x][0] = even[x] - even[7 - x];
        differences[x][1] = odd[x] - odd[7 - x];
    }
    alignas(32) double values[64];
    for (std::int32_t u = 0; u < 8; ++u) {
        const Quad(*folded)[2] = u % 2 ? differences : sums;
        Quad accEven = {}, accOdd = {};
        for (std::int32_t x = 0; x < 4; ++x) {
            const double w = t.forwardLeft[u][x];
            accEven += Quad{w, w, w, w} * folded[x][0];
            accOdd += Quad{w, w, w, w} * folded[x][1];
        }
        const Quad low = __builtin_shufflevector(accEven, accOdd, 0, 4, 1, 5);
        const Quad high = __builtin_shufflevector(accEven, accOdd, 2, 6, 3, 7);
        std::memcpy(values + 8 * u, &low, sizeof low);
        std::memcpy(values + 8 * u + 4, &high, sizeof high);
    }

    RoundWithFallback(values, absoluteSum, Coefficients,
                      [&](std::int32_t i) { return ForwardDCTEntry(Source, i / 8, i % 8); });
}
#endif

void InverseDCTPlain(const DctBlock& Coefficients, DctBlock& Result) {
    const Cosines& t = Table();
    alignas(16) double X[64];
    const double absoluteSum = ToDoubles(Coefficients, X);

    // Over v: columns[u] holds y = 0, 1 | 2, 3 | 4, 5 | 6, 7. A column of zero coefficients
    // (most of them, once quantised) is skipped here and below: its terms are all zeros, and
    // adding a zero changes a sum at most in the sign of a zero, which rounds the same.
    Pair columns[8][4];
    bool present[8];
    for (std::int32_t u = 0; u < 8; ++u) {
        std::int32_t any = 0;
        for (std::int32_t v = 0; v < 8; ++v) any |= Coefficients[8 * u + v];
        present[u] = any != 0;
        if (!present[u]) continue;
        Pair even[2] = {}, odd[2] = {};  // y = 0, 1 | 2, 3
        for (std::int32_t j = 0; j < 4; ++j)
            for (std::int32_t k = 0; k < 2; ++k) {
                even[k] += Both(X[8 * u + 2 * j]) * Load(&t.inverseEven[j][2 * k]);
                odd[k] += Both(X[8 * u + 2 * j + 1]) * Load(&t.inverseOdd[j][2 * k]);
            }
        columns[u][0] = even[0] + odd[0];
        columns[u][1] = even[1] + odd[1];
        columns[u][2] = Swap(even[1] - odd[1]);
        columns[u][3] = Swap(even[0] - odd[0]);
    }
    // Over u: rows x and 7 - x together.
    alignas(16) double values[64];
    for (std::int32_t x = 0; x < 4; ++x) {
        Pair even[4] = {}, odd[4] = {};
        for (std::int32_t j = 0; j < 4; ++j) {
            if (present[2 * j])
                for (std::int32_t k = 0; k < 4; ++k)
                    even[k] += Both(t.inverseLeft[x][2 * j]) * columns[2 * j][k];
            if (present[2 * j + 1])
                for (std::int32_t k = 0; k < 4; ++k)
                    odd[k] += Both(t.inverseLeft[x][2 * j + 1]) * columns[2 * j + 1][k];
        }
        for (std::int32_t k = 0; k < 4; ++k) {
            const Pair top = even[k] + odd[k], bottom = even[k] - odd[k];
            std::memcpy(values + 8 * x + 2 * k, &top, sizeof top);
            std::memcpy(values + 8 * (7 - x) + 2 * k, &bottom, sizeof bottom);
        }
    }

    RoundWithFallback(values, absoluteSum, Result,
                      [&](std::int32_t i) { return InverseDCTEntry(Coefficients, i / 8, i % 8); });
}

#if defined(KAV_USE_SSE2)
// The plain inverse on AVX2 vectors, four rows y per register, every lane taking the same
// products and sums in the same order as its entry in InverseDCTPlain.
__attribute__((target("avx2"))) void InverseDCTAvx2(const DctBlock& Coefficients,
                                                    DctBlock& Result) {
    const Cosines& t = Table();
    alignas(32) double X[64];
    const double absoluteSum = ToDoubles(Coefficients, X);

    // Over v: top[u] holds y = 0..3, bottom[u] y = 4..7; columns of zeros skipped as there.
    Quad top[8], bottom[8];
    bool present[8];
    for (std::int32_t u = 0; u < 8; ++u) {
        std::int32_t any = 0;
        for (std::int32_t v = 0; v < 8; ++v) any |= Coefficients[8 * u + v];
        present[u] = any != 0;
        if (!present[u]) continue;
        Quad even = {}, odd = {};
        for (std::int32_t j = 0; j < 4; ++j) {  // j < 4: v = 2j and 2j + 1
            Quad evenCosines, oddCosines;
            std::memcpy(&evenCosines, t.inverseEven[j], sizeof evenCosines);
            std::memcpy(&oddCosines, t.inverseOdd[j], sizeof oddCosines);
            const double e = X[8 * u + 2 * j], o = X[8 * u + 2 * j + 1];
            even += Quad{e, e, e, e} * evenCosines;
            odd += Quad{o, o, o, o} * oddCosines;
        }
        top[u] = even + odd;
        bottom[u] = __builtin_shufflevector(even - odd, even - odd, 3, 2, 1, 0);
    }
    // Over u: rows x and 7 - x together.
    alignas(32) double values[64];
    for (std::int32_t x = 0; x < 4; ++x) {
        Quad evenTop = {}, evenBottom = {}, oddTop = {}, oddBottom = {};
        for (std::int32_t j = 0; j < 4; ++j) {  // j < 4: u = 2j and 2j + 1
            if (present[2 * j]) {
                const double w = t.inverseLeft[x][2 * j];
                evenTop += Quad{w, w, w, w} * top[2 * j];
                evenBottom += Quad{w, w, w, w} * bottom[2 * j];
            }
            if (present[2 * j + 1]) {
                const double w = t.inverseLeft[x][2 * j + 1];
                oddTop += Quad{w, w, w, w} * top[2 * j + 1];
                oddBottom += Quad{w, w, w, w} * bottom[2 * j + 1];
            }
        }
        const Quad rows[4] = {evenTop + oddTop, evenBottom + oddBottom, evenTop - oddTop,
                              evenBottom - oddBottom};
        std::memcpy(values + 8 * x, rows, 2 * sizeof(Quad));
        std::memcpy(values + 8 * (7 - x), rows + 2, 2 * sizeof(Quad));
    }

    RoundWithFallback(values, absoluteSum, Result,
                      [&](std::int32_t i) { return InverseDCTEntry(Coefficients, i / 8, i % 8); });
}
#endif

}  // namespace

DctTransform PlainForwardDCT() {
    return ForwardDCTPlain;
}
DctTransform PlainInverseDCT() {
    return InverseDCTPlain;
}

DctTransform Avx2ForwardDCT() {
#if defined(KAV_USE_SSE2)
    if (HasAvx2()) return ForwardDCTAvx2;
#endif
    return nullptr;
}
DctTransform Avx2InverseDCT() {
#if defined(KAV_USE_SSE2)
    if (HasAvx2()) return InverseDCTAvx2;
#endif
    return nullptr;
}

void ForwardDCT(const DctBlock& Source, DctBlock& Coefficients) {
    static const DctTransform chosen =  // once, from the processor
        Avx2ForwardDCT() ? Avx2ForwardDCT() : PlainForwardDCT();
    chosen(Source, Coefficients);
}

void InverseDCT(const DctBlock& Coefficients, DctBlock& Result) {
    static const DctTransform chosen =  // once, from the processor
        Avx2InverseDCT() ? Avx2InverseDCT() : PlainInverseDCT();
    chosen(Coefficients, Result);
}

}  // namespace kav
