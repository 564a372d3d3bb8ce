// SSIM against values derived by hand from its definition: identical pictures, a constant
// offset, an inverted checkerboard, and the one-window case of small pictures.
#include "metrics/ssim.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "support/test_support.h"

namespace kav::metrics {
namespace {

constexpr double kC1 = 6.5025;   // (0.01 x 255)^2
constexpr double kC2 = 58.5225;  // (0.03 x 255)^2

sImage Grey(std::int32_t w, std::int32_t h, auto level) {
    return test::MakeImage(w, h, [&](int x, int y) {
        const auto v = std::uint8_t(level(x, y));
        return RGB(v, v, v);
    });
}

// The luminance factor of SSIM for two local means.
double Luminance(double meanA, double meanB) {
    return (2 * meanA * meanB + kC1) / (meanA * meanA + meanB * meanB + kC1);
}

// g = sum over k of (-1)^(k-5) w_k for the normalised 11-tap Gaussian of sigma 1.5: under the
// 11x11 window a checkerboard v + a(-1)^(x+y) has mean v +- a g^2 and variance a^2 (1 - g^4).
double CheckerboardFactor() {
    double total = 0, alternating = 0;
    for (int k = 0; k < 11; ++k) {
        const double w = std::exp(-(k - 5) * (k - 5) / 4.5);
        total += w;
        alternating += (k % 2 == 1 ? -w : w);
    }
    const double g = alternating / total;
    return g * g;
}

TEST(Ssim, IdenticalPicturesGiveExactlyOne) {
    for (const sImage& picture : {test::MakePhotoLikeImage(64, 48), test::MakeNoiseImage(3, 2),
                                  test::MakeNoiseImage(11, 11), test::MakeNoiseImage(200, 10)})
        EXPECT_EQ(StructuralSimilarity(picture, picture), 1.0);
    EXPECT_EQ(StructuralSimilarity(sImage{}, sImage{}), 1.0);
}

TEST(Ssim, ConstantOffsetChangesOnlyTheLuminanceFactor) {
    // Flat pictures, windowed (40x30) and whole (5x5): every window sees means 100 and 110.
    for (const auto& [w, h] : {std::pair{40, 30}, std::pair{5, 5}}) {
        const auto ssim = StructuralSimilarity(Grey(w, h, [](int, int) { return 100; }),
                                               Grey(w, h, [](int, int) { return 110; }));
        ASSERT_TRUE(ssim);
        EXPECT_NEAR(*ssim, Luminance(100, 110), 1e-12);
    }
}

TEST(Ssim, WeighsTheWindowAsASeparableGaussian) {
    // One bright pixel in the middle of a flat 21x21 picture, against the flat picture: each
    // of the 11 x 11 window positions sees the pixel once, at a different place (i, j), so it
    // weighs W = w_i w_j: mean 100 + 100 W, variance 100^2 W (1 - W), covariance 0.
    std::array<double, 11> w{};
    double total = 0;
    for (int k = 0; k < 11; ++k) total += w[k] = std::exp(-(k - 5) * (k - 5) / 4.5);
    double expected = 0;
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 11; ++j) {
            const double W = w[i] * w[j] / (total * total);
            const double mean = 100 + 100 * W, variance = 10000 * W * (1 - W);
            expected += Luminance(mean, 100) * kC2 / (variance + kC2) / 121;
        }
    const auto ssim = StructuralSimilarity(
        Grey(21, 21, [](int x, int y) { return x == 10 && y == 10 ? 200 : 100; }),
        Grey(21, 21, [](int, int) { return 100; }));
    ASSERT_TRUE(ssim);
    EXPECT_NEAR(*ssim, expected, 1e-12);
}

TEST(Ssim, InvertedCheckerboardFollowsTheFormula) {
    // a(-1)^(x+y) against its opposite: means 128 +- 40 g^2 and 128 -+ 40 g^2, variances
    // 1600 (1 - g^4), covariance -1600 (1 - g^4), at every window position of the valid area
    // (a window reaching past the border would see other values).
    const double c = CheckerboardFactor();
    const double variance = 1600 * (1 - c * c);
    const double expected =
        Luminance(128 + 40 * c, 128 - 40 * c) * (-2 * variance + kC2) / (2 * variance + kC2);
    auto board = [](int x, int y) { return (x + y) % 2 ? 88 : 168; };
    const auto ssim = StructuralSimilarity(
        Grey(29, 17, board), Grey(29, 17, [&](int x, int y) { return 256 - board(x, y); }));
    ASSERT_TRUE(ssim);
    EXPECT_NEAR(*ssim, expected, 1e-9);
    EXPECT_LT(*ssim, 0);
}

TEST(Ssim, SmallPicturesAreOneWholeWindow) {
    // 10 20 against 20 10: equal means, variances 25, covariance -25:
    // (-50 + C2) / (50 + C2) = 0.0785321...
    const auto ssim = StructuralSimilarity(Grey(2, 1, [](int x, int) { return 10 + 10 * x; }),
                                           Grey(2, 1, [](int x, int) { return 20 - 10 * x; }));
    ASSERT_TRUE(ssim);
    EXPECT_NEAR(*ssim, (-50 + kC2) / (50 + kC2), 1e-12);
    EXPECT_NEAR(*ssim, 0.0785321016, 1e-9);
}

TEST(Ssim, WeighsLumaNotChannels) {
    // Red 100 and green 51 against green 100 and red 0: lumas 29.9 + 29.937 = 59.837 and 58.7
    // differ a little, so the flat pair is close to but below 1.
    const sImage a = test::MakeImage(16, 16, [](int, int) { return RGB(100, 51, 0); });
    const sImage b = test::MakeImage(16, 16, [](int, int) { return RGB(0, 100, 0); });
    EXPECT_NEAR(*StructuralSimilarity(a, b), Luminance(0.299 * 100 + 0.587 * 51, 0.587 * 100),
                1e-12);
}

TEST(Ssim, DifferentSizesHaveNoValue) {
    EXPECT_FALSE(StructuralSimilarity(test::MakeNoiseImage(12, 12), test::MakeNoiseImage(12, 13)));
}

}  // namespace
}  // namespace kav::metrics
