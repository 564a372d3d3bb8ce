/*
 * Holds the colour conversions against the same arithmetic written plainly in long double. It
 * covers sYCbCr both ways over every colour and every triple, Luminance, and AverageChroma on
 * groups of one, two and four pixels. It also covers EncoderColours and the whole-macroblock
 * paths, whose luma and 2x2 chroma must equal those of each pixel and group.
 */
#include "jkav/ycbcr.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace kav {
namespace {

// The defining arithmetic, evaluated plainly in extended precision.
std::int32_t Round(long double value) {
    // std::llrint rounds in the current mode, by default to nearest with halves to even, so 127.5
    // gives 128 and 0.5 gives 0.
    return std::int32_t(std::llrint(value));
}
std::uint8_t Clamp(std::int32_t value) {
    // Keeps 0 to 255; the chroma helpers below are centred on zero, so callers add 128 before
    // clamping.
    return std::uint8_t(std::clamp(value, 0, 255));
}

long double PlainY(int r, int g, int b) {
    return r * 0.299L + g * 0.587L + b * 0.114L;
}
long double PlainCb(int r, int g, int b) {
    return r * -0.1687L - g * 0.3313L + b * 0.5L;
}
long double PlainCr(int r, int g, int b) {
    return r * 0.5L - g * 0.4187L - b * 0.0813L;
}

TColor PlainToRGB(int y, int cb, int cr) {
    // Chroma is recentred on zero first, and each channel is rounded, then clamped. For red's
    // triple (76, 85, 255), r2 is 127 and red comes back as Round(127 * 1.402 + 76) =
    // Round(254.054) = 254.
    const int b2 = cb - 128, r2 = cr - 128;
    return RGB(Clamp(Round(r2 * 1.402L + y)), Clamp(Round(y - b2 * 0.34414L - r2 * 0.71414L)),
               Clamp(Round(b2 * 1.772L + y)));
}

// The encoder's averaged chroma: single-precision sums of extended-precision chroma.
AveragedChroma PlainAverage(const std::vector<TColor>& pixels) {
    // Each long double term is added and the sum stored back to float, so rounding happens after
    // every pixel, in the order the pixels are given.
    float cb = 0, cr = 0;
    for (const TColor c : pixels) {
        cb = cb + PlainCb(GetRValue(c), GetGValue(c), GetBValue(c));
        cr = cr + PlainCr(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    const auto n = static_cast<long double>(pixels.size());
    // The float sum is divided in long double and 128 is added with no clamp, so results may leave
    // 0 to 255.
    return {Round(cb / n) + 128, Round(cr / n) + 128};
}

// An input colour, its expected Y, Cb and Cr, and the colour they convert back to.
struct ColourCase {
    std::uint8_t r, g, b;
    std::uint8_t y, cb, cr;
    std::uint8_t r2, g2, b2;
};

TEST(YCbCr, ConvertsTheKnownColoursBothWays) {
    // Worked case for red: Y = Round(76.245) = 76 and Cb = Round(-43.0185) + 128 = 85. Cr =
    // Round(127.5) + 128 = 256, clamped to 255. The clamp and the rounding are why some primaries
    // do not come back exactly.
    const ColourCase cases[] = {
        {255, 255, 255, 255, 128, 128, 255, 255, 255},
        {0, 0, 0, 0, 128, 128, 0, 0, 0},
        {255, 0, 0, 76, 85, 255, 254, 0, 0},
        {0, 255, 0, 150, 44, 21, 0, 255, 1},
        {0, 0, 255, 29, 255, 107, 0, 0, 254},
        {128, 128, 128, 128, 128, 128, 128, 128, 128},
        {200, 100, 50, 124, 86, 182, 200, 100, 50},
    };
    for (const ColourCase& c : cases) {
        sYCbCr colour;
        colour.FromRGB(RGB(c.r, c.g, c.b));
        EXPECT_EQ(int(colour.Y), c.y) << int(c.r) << ',' << int(c.g) << ',' << int(c.b);
        EXPECT_EQ(int(colour.Cb), c.cb);
        EXPECT_EQ(int(colour.Cr), c.cr);
        EXPECT_EQ(colour.ToRGB(), RGB(c.r2, c.g2, c.b2));
    }
}

TEST(YCbCr, NegativeIntermediateClampsToZero) {
    sYCbCr colour;
    colour.Y = 0;
    colour.Cb = 255;
    colour.Cr = 255;
    // G = 0 - 127 * 0.34414 - 127 * 0.71414, about -134.4, which must clamp to 0 rather than wrap.
    EXPECT_EQ(GetGValue(colour.ToRGB()), 0);
}

// Exhaustive over every 24-bit colour. Luminance gives the unclamped rounded integer, and Y is
// that value clamped.
TEST(YCbCr, EveryColourConvertsAsThePlainArithmetic) {
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                sYCbCr colour;
                colour.FromRGB(RGB(r, g, b));
                const std::int32_t y = Round(PlainY(r, g, b));
                ASSERT_EQ(Luminance(RGB(r, g, b)), y) << r << ',' << g << ',' << b;
                ASSERT_EQ(colour.Y, Clamp(y)) << r << ',' << g << ',' << b;
                ASSERT_EQ(colour.Cb, Clamp(Round(PlainCb(r, g, b)) + 128))
                    << r << ',' << g << ',' << b;
                ASSERT_EQ(colour.Cr, Clamp(Round(PlainCr(r, g, b)) + 128))
                    << r << ',' << g << ',' << b;
            }
}

// Every Y, Cb, Cr triple, 2^24 of them, against PlainToRGB.
TEST(YCbCr, EveryTripleConvertsBackAsThePlainArithmetic) {
    for (int y = 0; y < 256; ++y)
        for (int cb = 0; cb < 256; ++cb)
            for (int cr = 0; cr < 256; ++cr) {
                sYCbCr colour;
                colour.Y = std::uint8_t(y);
                colour.Cb = std::uint8_t(cb);
                colour.Cr = std::uint8_t(cr);
                ASSERT_EQ(colour.ToRGB(), PlainToRGB(y, cb, cr)) << y << ',' << cb << ',' << cr;
            }
}

TEST(YCbCr, AveragedChromaIsNotClamped) {
    const TColor blue = RGB(0, 0, 255);
    // Each blue pixel has Cb 127.5; four of them sum to 510 with a mean of 127.5, which rounds to
    // 128, so Cb is 256. Cr is Round(-20.7315) + 128 = 107.
    const AveragedChroma chroma = AverageChroma(std::vector<TColor>(4, blue));
    EXPECT_EQ(chroma.Cb, 256);
    EXPECT_EQ(chroma.Cr, 107);
}

// Groups of 1, 2 and 4 pixels: random colours, and colours from a few levels (greys, pure
// and saturated colours) whose sums land on or near halfway points.
TEST(YCbCr, AveragedChromaIsThePlainSinglePrecisionSum) {
    std::mt19937 random(11);
    const std::uint8_t levels[] = {0, 1, 2, 3, 127, 128, 129, 254, 255};
    auto level = [&] { return levels[random() % std::size(levels)]; };
    for (int n = 0; n < 3'000'000; ++n) {
        // Group sizes cycle through 1, 2 and 4 with n.
        const std::size_t count = std::size_t(1) << (n % 3);
        std::vector<TColor> group(count);
        for (TColor& c : group)
            c = n % 2 ? TColor(random() & 0xFFFFFF) : RGB(level(), level(), level());
        const AveragedChroma fast = AverageChroma(group), plain = PlainAverage(group);
        ASSERT_EQ(fast.Cb, plain.Cb) << std::hex << group[0];
        ASSERT_EQ(fast.Cr, plain.Cr) << std::hex << group[0];
    }
}

// Each pixel's Luminance and each group's AverageChroma (pixels column by column), edge
// groups included: what the encoder's whole-macroblock conversion must give.
void ExpectColoursOfEachPixelAndGroup(const std::array<TColor, 256>& pixels, int columns, int rows,
                                      const std::array<std::int32_t, 256>& luma,
                                      const std::array<std::int32_t, 64>& cb,
                                      const std::array<std::int32_t, 64>& cr) {
    // Pixels are stored row by row, 16 to a row, and luma uses the same index; only the given
    // columns of the given rows are checked.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            ASSERT_EQ(luma[16 * y + x], Luminance(pixels[16 * y + x])) << x << ',' << y;
    // Chroma groups are 2x2, stored at 8 * cx + cy; at a right or bottom edge a group is cut to
    // one or two pixels. For example, 3 columns and 1 row give the groups {(0,0), (1,0)} and
    // {(2,0)}. Pixels join a group column by column because float sums depend on order.
    for (int cx = 0; 2 * cx < columns; ++cx)
        for (int cy = 0; 2 * cy < rows; ++cy) {
            std::vector<TColor> group;
            for (int x = 2 * cx; x < std::min(2 * cx + 2, columns); ++x)
                for (int y = 2 * cy; y < std::min(2 * cy + 2, rows); ++y)
                    group.push_back(pixels[16 * y + x]);
            const AveragedChroma expected = AverageChroma(group);
            ASSERT_EQ(cb[8 * cx + cy], expected.Cb) << columns << 'x' << rows;
            ASSERT_EQ(cr[8 * cx + cy], expected.Cr) << columns << 'x' << rows;
        }
}

// Random colours, or colours from a few levels whose sums land on or near halfway points.
std::array<TColor, 256> RandomMacroblock(std::mt19937& random, bool fromLevels) {
    const std::uint8_t levels[] = {0, 1, 127, 128, 129, 254, 255};
    auto level = [&] { return levels[random() % std::size(levels)]; };
    std::array<TColor, 256> pixels{};
    for (TColor& pixel : pixels)
        pixel = fromLevels ? RGB(level(), level(), level()) : TColor(random() & 0xFFFFFF);
    return pixels;
}

TEST(YCbCr, MacroblockColoursAreThoseOfEachPixelAndGroup) {
    std::mt19937 random(3);
    for (int n = 0; n < 20000; ++n) {
        // One in four a whole macroblock, which has a path of its own.
        const bool whole = n % 4 == 0;
        // Other sizes take 1 to 16 columns and 1 to 16 rows independently.
        const int columns = whole ? 16 : 1 + int(random() % 16);
        const int rows = whole ? 16 : 1 + int(random() % 16);
        const std::array<TColor, 256> pixels = RandomMacroblock(random, n % 2 == 0);
        std::array<std::int32_t, 256> luma;
        std::array<std::int32_t, 64> cb, cr;
        EncoderColours(pixels, columns, rows, luma, cb, cr);
        ExpectColoursOfEachPixelAndGroup(pixels, columns, rows, luma, cb, cr);
        // A failing ASSERT inside the helper returns only from the helper, so the loop is stopped
        // here.
        if (HasFatalFailure()) return;
    }
}

// The whole-macroblock paths: the plain one against the definitions, and the AVX2 one, where
// the processor has it, against the plain one on the same random macroblocks.
TEST(YCbCr, WholeMacroblockPathsGiveTheSameIntegers) {
    // An empty avx2 means the processor lacks AVX2, and then only the plain path is checked.
    const MacroblockColours plain = PlainMacroblockColours(), avx2 = Avx2MacroblockColours();
    std::mt19937 random(29);
    for (int n = 0; n < 50000; ++n) {
        const std::array<TColor, 256> pixels = RandomMacroblock(random, n % 2 == 0);
        std::array<std::int32_t, 256> luma, vectorLuma;
        std::array<std::int32_t, 64> cb, cr, vectorCb, vectorCr;
        plain(pixels, luma, cb, cr);
        // Only the first 5000 plain results are checked against the definitions; all 50000 are
        // compared with the AVX2 path when it is present.
        if (n < 5000) {
            ExpectColoursOfEachPixelAndGroup(pixels, 16, 16, luma, cb, cr);
            if (HasFatalFailure()) return;
        }
        if (!avx2) continue;
        avx2(pixels, vectorLuma, vectorCb, vectorCr);
        ASSERT_EQ(vectorLuma, luma);
        ASSERT_EQ(vectorCb, cb);
        ASSERT_EQ(vectorCr, cr);
    }
    // Reported as skipped only after the plain checks have run.
    if (!avx2) GTEST_SKIP() << "no AVX2 on this processor: the plain path alone was checked";
}

}  // namespace
}  // namespace kav
