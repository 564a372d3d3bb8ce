#include "jkav/dct.h"

#include <cmath>
#include <cstdlib>

#include "jkav/fast_round.h"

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

    // The separable passes in double: forwardRows[y][v] = forward[v][y];
    // inverseRows[v][y] = C(v) * inverse[v][y]; inverseColumns[x][u] = 0.25 * C(u) * inverse[u][x].
    double forwardRows[8][8];
    double inverseRows[8][8];
    double inverseColumns[8][8];
    double forwardScale[64];  // C(u) * C(v) * 0.25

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
                forwardRows[i][k] = double(forward[k][i]);
                inverseRows[k][i] = double(C(k) * inverse[k][i]);
                inverseColumns[i][k] = double(0.25L * C(k) * inverse[k][i]);
                forwardScale[8 * k + i] = double(C(k) * C(i) * 0.25L);
            }
    }
};

const Cosines& Table() {
    static const Cosines table;
    return table;
}

// Error bound of the fast path. For a block whose entries sum to L in absolute value, every
// partial sum of either evaluation stays below L (each cosine is at most 1, C at most 1):
// the exact one rounds 64 running sums to double (64 * 2^-53 * L) and the terms in extended
// precision (negligible); the separable one rounds the tables, the products and 2 x 8 sums
// in double (20 * 2^-53 * L), and the final scale (2 * 2^-53 * L). With the factor 0.25 the
// two results differ by less than 22 * 2^-53 * L; the margin allows more than five times
// that. An entry whose fast value is nearer than the margin to a halfway point is evaluated
// exactly.
constexpr double kMarginPerUnit = 0x1p-46;

std::int64_t AbsoluteSum(const DctBlock& block) {
    std::int64_t sum = 0;
    for (const std::int32_t value : block) sum += std::llabs(value);
    return sum;
}

// Rounds the 64 fast values into out; returns a mask of the entries too near a boundary.
std::uint64_t RoundAll(const double (&values)[64], double margin, DctBlock& out) {
    std::uint64_t near = 0;
    for (std::int32_t i = 0; i < 64; ++i) {
        const double rounded = RoundHalfEvenFast(values[i]);
        if (0.5 - std::fabs(values[i] - rounded) < margin) near |= std::uint64_t(1) << i;
        out[i] = std::int32_t(std::int64_t(rounded));
    }
    return near;
}

}  // namespace

std::int32_t ForwardDCTEntry(const DctBlock& Source, std::int32_t u, std::int32_t v) {
    const Cosines& t = Table();
    double sum = 0;
    for (std::int32_t x = 0; x < 8; ++x)
        for (std::int32_t y = 0; y < 8; ++y)
            sum = double(sum + Source[8 * x + y] * t.forward[u][x] * t.forward[v][y]);
    return std::int32_t(std::llrint(C(u) * C(v) * 0.25L * sum));
}

std::int32_t InverseDCTEntry(const DctBlock& Coefficients, std::int32_t x, std::int32_t y) {
    const Cosines& t = Table();
    double sum = 0;
    for (std::int32_t u = 0; u < 8; ++u)
        for (std::int32_t v = 0; v < 8; ++v)
            sum = double(sum +
                         C(u) * C(v) * Coefficients[8 * u + v] * t.inverse[u][x] * t.inverse[v][y]);
    return std::int32_t(std::llrint(0.25L * sum));
}

void ForwardDCT(const DctBlock& Source, DctBlock& Coefficients) {
    const Cosines& t = Table();
    double rows[8][8];  // rows[x][v] = sum over y of p[x][y] * cos((y + 0.5) * a(v))
    for (std::int32_t x = 0; x < 8; ++x) {
        double acc[8] = {};
        for (std::int32_t y = 0; y < 8; ++y) {
            const double p = Source[8 * x + y];
            for (std::int32_t v = 0; v < 8; ++v) acc[v] += p * t.forwardRows[y][v];
        }
        for (std::int32_t v = 0; v < 8; ++v) rows[x][v] = acc[v];
    }
    double values[64];
    for (std::int32_t u = 0; u < 8; ++u) {
        double acc[8] = {};
        for (std::int32_t x = 0; x < 8; ++x) {
            const double c = t.forwardRows[x][u];
            for (std::int32_t v = 0; v < 8; ++v) acc[v] += c * rows[x][v];
        }
        for (std::int32_t v = 0; v < 8; ++v) values[8 * u + v] = acc[v] * t.forwardScale[8 * u + v];
    }
    std::uint64_t near =
        RoundAll(values, double(AbsoluteSum(Source)) * kMarginPerUnit, Coefficients);
    for (; near != 0; near &= near - 1) {
        const std::int32_t i = __builtin_ctzll(near);
        Coefficients[i] = ForwardDCTEntry(Source, i / 8, i % 8);
    }
}

void InverseDCT(const DctBlock& Coefficients, DctBlock& Result) {
    const Cosines& t = Table();
    double columns[8][8];  // columns[u][y] = sum over v of X[u][v] * C(v) * cos(v * b(y))
    for (std::int32_t u = 0; u < 8; ++u) {
        double acc[8] = {};
        for (std::int32_t v = 0; v < 8; ++v) {
            const double c = Coefficients[8 * u + v];
            for (std::int32_t y = 0; y < 8; ++y) acc[y] += c * t.inverseRows[v][y];
        }
        for (std::int32_t y = 0; y < 8; ++y) columns[u][y] = acc[y];
    }
    double values[64];
    for (std::int32_t x = 0; x < 8; ++x) {
        double acc[8] = {};
        for (std::int32_t u = 0; u < 8; ++u) {
            const double c = t.inverseColumns[x][u];
            for (std::int32_t y = 0; y < 8; ++y) acc[y] += c * columns[u][y];
        }
        for (std::int32_t y = 0; y < 8; ++y) values[8 * x + y] = acc[y];
    }
    std::uint64_t near =
        RoundAll(values, double(AbsoluteSum(Coefficients)) * kMarginPerUnit, Result);
    for (; near != 0; near &= near - 1) {
        const std::int32_t i = __builtin_ctzll(near);
        Result[i] = InverseDCTEntry(Coefficients, i / 8, i % 8);
    }
}

}  // namespace kav
