#include "jkav/ycbcr.h"

#include <algorithm>
#include <cmath>

#include "image/rounding.h"
#include "image/simd.h"
#include "jkav/fast_round.h"

namespace kav {
namespace {

// The defining expressions, in extended precision, each sum from left to right.
long double ExactY(int r, int g, int b) {
    return r * 0.299L + g * 0.587L + b * 0.114L;
}
long double ExactCb(int r, int g, int b) {
    return r * -0.1687L - g * 0.3313L + b * 0.5L;
}
long double ExactCr(int r, int g, int b) {
    return r * 0.5L - g * 0.4187L - b * 0.0813L;
}

std::int32_t RoundExact(long double value) {
    return std::int32_t(std::llrint(value));
}

// Round(numerator / denominator) for a positive denominator, in integers. Returns false when
// the quotient lies exactly halfway between two integers: the weights are decimals that
// extended precision cannot hold exactly, so only then can its last bits change the result
// (elsewhere the quotient is at least 1 / (2 * denominator) away from any halfway point,
// far beyond the error of the extended-precision evaluation).
bool RoundQuotient(std::int32_t numerator, std::int32_t denominator, std::int32_t& rounded) {
    const std::int32_t twice = 2 * numerator + denominator, span = 2 * denominator;
    std::int32_t quotient = twice / span, remainder = twice % span;
    if (remainder < 0) {
        --quotient;
        remainder += span;
    }
    if (remainder == 0) return false;
    rounded = quotient;
    return true;
}

std::uint8_t Clamp8(std::int32_t value) {
    return std::uint8_t(std::clamp(value, 0, 255));
}

std::int32_t RoundedY(int r, int g, int b) {
    std::int32_t y;
    return RoundQuotient(299 * r + 587 * g + 114 * b, 1000, y) ? y : RoundExact(ExactY(r, g, b));
}

// The encoder's chroma sums, defined with single-precision accumulators.
AveragedChroma ExactAverageChroma(std::span<const TColor> pixels) {
    float cb = 0, cr = 0;
    for (const TColor c : pixels) {
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        cb = float(static_cast<long double>(cb) + ExactCb(r, g, b));
        cr = float(static_cast<long double>(cr) + ExactCr(r, g, b));
    }
    const long double n = static_cast<long double>(pixels.size());
    return {RoundExact(cb / n) + 128, RoundExact(cr / n) + 128};
}

// The same sums with double-precision chroma. Each single-precision rounding may then land
// one unit of the last place away from the extended-precision one (2^-15 for sums below
// 512), so a mean may differ by at most 4 such steps / 4 pixels + 1e-13 < 2^-14: further than
// 2^-13 from a halfway point, both round alike.
constexpr double kChromaMargin = 1.0 / 8192;

// (cb, cr) side by side in one vector register, and their single-precision sums.
using Pair = double __attribute__((vector_size(16)));
using FloatPair = float __attribute__((vector_size(8)));

// One pixel's unrounded chroma in double.
double BlueChroma(double r, double g, double b) {
    return r * -0.1687 - g * 0.3313 + b * 0.5;
}
double RedChroma(double r, double g, double b) {
    return r * 0.5 - g * 0.4187 - b * 0.0813;
}

Pair ChromaOf(TColor c) {
    const double r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return Pair{BlueChroma(r, g, b), RedChroma(r, g, b)};
}

FloatPair Accumulate(FloatPair sum, Pair chroma) {
    return __builtin_convertvector(__builtin_convertvector(sum, Pair) + chroma, FloatPair);
}

// Round(sum / n) + 128 for both; false when either mean lies too near a halfway point.
// Dividing by 2 or 4 is multiplying by its reciprocal, exactly (and faster).
bool RoundMeans(FloatPair sum, double n, AveragedChroma& out) {
    const Pair total = __builtin_convertvector(sum, Pair);
    const Pair mean = n == 4 ? total * 0.25 : n == 2 ? total * 0.5 : total / n;
    const double cb = jkav::RoundHalfEvenFast(mean[0]), cr = jkav::RoundHalfEvenFast(mean[1]);
    if (0.5 - std::fabs(mean[0] - cb) < kChromaMargin ||
        0.5 - std::fabs(mean[1] - cr) < kChromaMargin)
        return false;
    out = {std::int32_t(cb) + 128, std::int32_t(cr) + 128};
    return true;
}

}  // namespace

void sYCbCr::FromRGB(TColor colour) {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    std::int32_t cb, cr;
    if (!RoundQuotient(-1687 * r - 3313 * g + 5000 * b, 10000, cb))
        cb = RoundExact(ExactCb(r, g, b));
    if (!RoundQuotient(5000 * r - 4187 * g - 813 * b, 10000, cr)) cr = RoundExact(ExactCr(r, g, b));
    Y = Clamp8(RoundedY(r, g, b));
    Cb = Clamp8(cb + 128);
    Cr = Clamp8(cr + 128);
}

TColor sYCbCr::ToRGB() const {
    return ChromaToRGB(Cb, Cr)(Y);
}

// The red and blue chroma parts of every byte, worked out once.
struct ChromaParts {
    std::int32_t red[256], blue[256];
    bool redHalfway[256], blueHalfway[256];
    double greenBlue[256], greenRed[256];  // the two products of the green part, in double
    ChromaParts() {
        for (std::int32_t c = 0; c < 256; ++c) {
            greenBlue[c] = -0.34414 * (c - 128);
            greenRed[c] = 0.71414 * (c - 128);
            redHalfway[c] = !RoundQuotient(1402 * (c - 128), 1000, red[c]);
            blueHalfway[c] = !RoundQuotient(1772 * (c - 128), 1000, blue[c]);
        }
    }
};

// Round(Y + part) is Y + Round(part) unless the decimal part is exactly halfway; then the
// extended-precision sum decides, Y included.
ChromaToRGB::ChromaToRGB(std::uint8_t cb, std::uint8_t cr) : cb_(cb - 128), cr_(cr - 128) {
    static const ChromaParts parts;
    red_ = parts.red[cr];
    blue_ = parts.blue[cb];
    halfway_ = parts.redHalfway[cr] || parts.blueHalfway[cb];
    // The green part in double is within 1e-13 of the decimal one, which lies at least 5e-6
    // away from any halfway point unless it is one: only near one do integers decide.
    const double green = parts.greenBlue[cb] - parts.greenRed[cr];
    green_ = std::int32_t(jkav::RoundHalfEvenFast(green));
    if (0.5 - std::fabs(green - green_) < 1e-6)
        halfway_ |= !RoundQuotient(-34414 * cb_ - 71414 * cr_, 100000, green_);
}

TColor ChromaToRGB::WithHalfway(std::uint8_t y) const {
    std::int32_t r, g, b;
    if (!RoundQuotient(1402 * cr_ + 1000 * y, 1000, r)) r = RoundExact(cr_ * 1.402L + y);
    if (!RoundQuotient(100000 * y - 34414 * cb_ - 71414 * cr_, 100000, g))
        g = RoundExact(y - cb_ * 0.34414L - cr_ * 0.71414L);
    if (!RoundQuotient(1772 * cb_ + 1000 * y, 1000, b)) b = RoundExact(cb_ * 1.772L + y);
    return RGB(Clamp8(r), Clamp8(g), Clamp8(b));
}

std::int32_t Luminance(TColor colour) {
    return RoundedY(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

AveragedChroma AverageChroma(std::span<const TColor> pixels) {
    FloatPair sum = {0, 0};
    for (const TColor c : pixels) sum = Accumulate(sum, ChromaOf(c));
    AveragedChroma chroma;
    return RoundMeans(sum, double(pixels.size()), chroma) ? chroma : ExactAverageChroma(pixels);
}

namespace {

// Luminance of all 256 entries, written for the vectoriser: in integers, Round(n / 1000) =
// (2n + 1000) div 2000, unless some entry lies halfway.
[[gnu::always_inline]] inline void LumaOfEveryPixel(const std::array<TColor, 256>& pixels,
                                                    std::array<std::int32_t, 256>& luma) {
    std::uint32_t halfway = 0;
    for (std::int32_t i = 0; i < 256; ++i) {
        const std::uint32_t c = pixels[i];
        const std::uint32_t twice =
            2 * (299 * (c & 255) + 587 * ((c >> 8) & 255) + 114 * ((c >> 16) & 255)) + 1000;
        luma[i] = std::int32_t(twice / 2000);
        halfway += twice % 2000 == 0;
    }
    if (halfway != 0)
        for (std::int32_t i = 0; i < 256; ++i) luma[i] = Luminance(pixels[i]);
}

// One plane of chroma per parity of the pixel column: [y][cx] holds pixel (2cx + parity, y).
using ChromaPlane = double[16][8];

// AverageChroma of every 2x2 group of a whole macroblock: the operations of RoundMeans on
// the same sums, eight groups (a row pair) at a time; a group too near a halfway point is
// summed again the exact way.
[[gnu::always_inline]] inline void WholeMacroblockColours(const std::array<TColor, 256>& pixels,
                                                          std::array<std::int32_t, 256>& luma,
                                                          std::array<std::int32_t, 64>& cb,
                                                          std::array<std::int32_t, 64>& cr) {
    LumaOfEveryPixel(pixels, luma);
    alignas(32) ChromaPlane blue[2], red[2];
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t parity = 0; parity < 2; ++parity)
            for (std::int32_t cx = 0; cx < 8; ++cx) {  // cx < 8: half a pixel row
                const std::uint32_t c = pixels[std::size_t(16 * y + 2 * cx + parity)];
                const double r = std::int32_t(c & 255), g = std::int32_t((c >> 8) & 255),
                             b = std::int32_t((c >> 16) & 255);
                blue[parity][y][cx] = BlueChroma(r, g, b);
                red[parity][y][cx] = RedChroma(r, g, b);
            }
    constexpr double kMagic = 0x1.8p52;  // RoundHalfEvenFast's
    for (std::int32_t cy = 0; cy < 8; ++cy) {
        alignas(32) std::int32_t blueMean[8], redMean[8], near[8];
        for (std::int32_t cx = 0; cx < 8; ++cx) {  // cx < 8: the groups of rows 2cy, 2cy + 1
            // The group's pixels column by column, as AverageChroma takes them.
            auto sum = [&](const ChromaPlane(&plane)[2]) {
                float total = float(double(0.0f) + plane[0][2 * cy][cx]);
                total = float(double(total) + plane[0][2 * cy + 1][cx]);
                total = float(double(total) + plane[1][2 * cy][cx]);
                return float(double(total) + plane[1][2 * cy + 1][cx]);
            };
            const double blueTotal = double(sum(blue)) * 0.25, redTotal = double(sum(red)) * 0.25;
            const double blueRounded = (blueTotal + kMagic) - kMagic;
            const double redRounded = (redTotal + kMagic) - kMagic;
            near[cx] = (0.5 - std::fabs(blueTotal - blueRounded) < kChromaMargin) |
                       (0.5 - std::fabs(redTotal - redRounded) < kChromaMargin);
            blueMean[cx] = std::int32_t(blueRounded) + 128;
            redMean[cx] = std::int32_t(redRounded) + 128;
        }
        for (std::int32_t cx = 0; cx < 8; ++cx) {
            AveragedChroma mean{blueMean[cx], redMean[cx]};
            if (near[cx]) {
                const std::size_t at = std::size_t(32 * cy + 2 * cx);
                const std::array<TColor, 4> group = {pixels[at], pixels[at + 16], pixels[at + 1],
                                                     pixels[at + 17]};
                mean = ExactAverageChroma(group);
            }
            cb[std::size_t(8 * cx + cy)] = mean.Cb;
            cr[std::size_t(8 * cx + cy)] = mean.Cr;
        }
    }
}

void WholeMacroblockColoursPlain(const std::array<TColor, 256>& pixels,
                                 std::array<std::int32_t, 256>& luma,
                                 std::array<std::int32_t, 64>& cb,
                                 std::array<std::int32_t, 64>& cr) {
    WholeMacroblockColours(pixels, luma, cb, cr);
}

#if defined(KAV_USE_SSE2)
// The same source on AVX2 vectors: the same operations lane by lane (no fused multiply-add,
// which the target does not include), so the same integers.
__attribute__((target("avx2"))) void WholeMacroblockColoursAvx2(
    const std::array<TColor, 256>& pixels, std::array<std::int32_t, 256>& luma,
    std::array<std::int32_t, 64>& cb, std::array<std::int32_t, 64>& cr) {
    WholeMacroblockColours(pixels, luma, cb, cr);
}
#endif

}  // namespace

MacroblockColours PlainMacroblockColours() {
    return WholeMacroblockColoursPlain;
}

MacroblockColours Avx2MacroblockColours() {
#if defined(KAV_USE_SSE2)
    if (HasAvx2()) return WholeMacroblockColoursAvx2;
#endif
    return nullptr;
}

void EncoderColours(const std::array<TColor, 256>& pixels, std::int32_t columns, std::int32_t rows,
                    std::array<std::int32_t, 256>& luma, std::array<std::int32_t, 64>& cb,
                    std::array<std::int32_t, 64>& cr) {
    static const MacroblockColours whole =  // chosen once, from the processor
        Avx2MacroblockColours() ? Avx2MacroblockColours() : PlainMacroblockColours();
    if (columns == 16 && rows == 16) return whole(pixels, luma, cb, cr);
    // Written for the vectoriser: every pixel, valid or not, in plain loops.
    LumaOfEveryPixel(pixels, luma);

    alignas(16) double blue[256], red[256];
    for (std::int32_t i = 0; i < 256; ++i) {
        const std::uint32_t c = pixels[i];
        const double r = std::int32_t(c & 255), g = std::int32_t((c >> 8) & 255),
                     b = std::int32_t((c >> 16) & 255);
        blue[i] = BlueChroma(r, g, b);
        red[i] = RedChroma(r, g, b);
    }
    for (std::int32_t cx = 0; 2 * cx < columns; ++cx) {
        const std::int32_t xEnd = std::min(2 * cx + 2, columns);
        for (std::int32_t cy = 0; 2 * cy < rows; ++cy) {
            const std::int32_t yEnd = std::min(2 * cy + 2, rows);
            // The group's pixels, column by column (x outer, y inner).
            FloatPair sum = {0, 0};
            for (std::int32_t x = 2 * cx; x < xEnd; ++x)
                for (std::int32_t y = 2 * cy; y < yEnd; ++y)
                    sum = Accumulate(sum, Pair{blue[16 * y + x], red[16 * y + x]});
            const std::int32_t n = (xEnd - 2 * cx) * (yEnd - 2 * cy);
            AveragedChroma mean;
            if (!RoundMeans(sum, double(n), mean)) {
                std::array<TColor, 4> group;
                std::size_t k = 0;
                for (std::int32_t x = 2 * cx; x < xEnd; ++x)
                    for (std::int32_t y = 2 * cy; y < yEnd; ++y)
                        group[k++] = pixels[std::size_t(16 * y + x)];
                mean = ExactAverageChroma(std::span(group).first(k));
            }
            cb[8 * cx + cy] = mean.Cb;
            cr[8 * cx + cy] = mean.Cr;
        }
    }
}

}  // namespace kav
