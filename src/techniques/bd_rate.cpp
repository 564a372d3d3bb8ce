/*
 * Computes the Bjontegaard delta rate between two rate-quality curves. Fit checks a curve's
 * points, maps its qualities onto -1..1, and builds the least-squares normal equations for a cubic
 * in log10(bits per pixel); Solve reduces them by Gaussian elimination. BdRatePercent fits both
 * curves, integrates each fit over the quality range they share, and turns the mean gap in log10
 * rate into a percentage. Any failed fit, or ranges that share no width, gives nullopt.
 */
#include "techniques/bd_rate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

namespace kav::techniques {
namespace {

constexpr std::size_t kTerms = 4;  // a cubic

// log10(rate) = sum of c[k] t^k with t = (quality - centre) / scale: the qualities brought near
// 0..1 keep the least-squares system well conditioned (PSNR near 40 would raise it to 40^6).
struct Cubic {
    std::array<long double, kTerms> c{};
    long double centre = 0;
    long double scale = 1;
    long double lowest = 0;  // the range of qualities fitted
    long double highest = 0;

    // The integral of the fit over quality from a to b.
    long double Integral(long double a, long double b) const {
        auto antiderivative = [&](long double q) {
            const long double t = (q - centre) / scale;
            long double sum = 0;
            // Horner's rule on the antiderivative, the sum of c[k] t^(k+1)/(k+1); multiplying by
            // scale converts dt into dq. Example: c = {1, 0, 0, 0} and scale 2 give 2t = q -
            // centre, so the integral from a to b is b - a.
            for (std::size_t k = kTerms; k-- > 0;) sum = sum * t + c[k] / (long double)(k + 1);
            return sum * t * scale;
        };
        return antiderivative(b) - antiderivative(a);
    }
};

// Solves the normal equations by Gaussian elimination with partial pivoting; false when they
// are singular.
bool Solve(std::array<std::array<long double, kTerms + 1>, kTerms>& m,
           std::array<long double, kTerms>& x) {
    for (std::size_t col = 0; col < kTerms; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < kTerms; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        // A pivot below 1e-12 after choosing the largest in its column counts as singular, and the
        // fit is refused.
        if (std::fabs(m[pivot][col]) < 1e-12L) return false;
        std::swap(m[col], m[pivot]);
        for (std::size_t row = col + 1; row < kTerms; ++row) {
            const long double factor = m[row][col] / m[col][col];
            for (std::size_t k = col; k <= kTerms; ++k) m[row][k] -= factor * m[col][k];
        }
    }
    // Back substitution from the last row up, each unknown using the ones already found below it.
    for (std::size_t row = kTerms; row-- > 0;) {
        long double sum = m[row][kTerms];
        for (std::size_t k = row + 1; k < kTerms; ++k) sum -= m[row][k] * x[k];
        x[row] = sum / m[row][row];
    }
    return true;
}

std::optional<Cubic> Fit(std::span<const RatePoint> points) {
    std::set<double> distinct;
    for (const RatePoint& p : points) {
        if (!(p.BitsPerPixel > 0) || !std::isfinite(p.Quality) || !std::isfinite(p.BitsPerPixel))
            return std::nullopt;
        distinct.insert(p.Quality);
    }
    // At least four distinct qualities make highest exceed lowest, so scale is positive and the
    // division below never divides by zero. Repeated qualities still each add to the sums.
    if (distinct.size() < kBdRateMinPoints) return std::nullopt;
    Cubic fit;
    fit.lowest = *distinct.begin();
    fit.highest = *distinct.rbegin();
    // Lowest maps to -1 and highest to +1. Example: qualities 30 to 42 give centre 36 and scale 6,
    // so 33 maps to -0.5.
    fit.centre = (fit.lowest + fit.highest) / 2;
    fit.scale = (fit.highest - fit.lowest) / 2;
    std::array<std::array<long double, kTerms + 1>, kTerms> normal{};
    for (const RatePoint& p : points) {
        const long double t = (p.Quality - fit.centre) / fit.scale;
        const long double y = std::log10((long double)p.BitsPerPixel);
        std::array<long double, kTerms> powers{1, t, t * t, t * t * t};
        for (std::size_t i = 0; i < kTerms; ++i) {
            for (std::size_t j = 0; j < kTerms; ++j) normal[i][j] += powers[i] * powers[j];
            normal[i][kTerms] += powers[i] * y;
        }
    }
    if (!Solve(normal, fit.c)) return std::nullopt;
    return fit;
}

}  // namespace

std::optional<double> BdRatePercent(std::span<const RatePoint> anchor,
                                    std::span<const RatePoint> test) {
    const auto a = Fit(anchor);
    const auto t = Fit(test);
    if (!a || !t) return std::nullopt;
    const long double low = std::max(a->lowest, t->lowest);
    const long double high = std::min(a->highest, t->highest);
    // Also refuses ranges that touch at a single quality, whose mean would divide by zero.
    if (!(high > low)) return std::nullopt;
    const long double meanDifference =
        (t->Integral(low, high) - a->Integral(low, high)) / (high - low);
    // The mean log10 gap becomes a rate ratio. Example: d = 0.1 gives 10^0.1 ≈ 1.2589, or +25.89
    // %; a negative d means the test curve needs fewer bits.
    return double((std::pow(10.0L, meanDifference) - 1) * 100);
}

}  // namespace kav::techniques
