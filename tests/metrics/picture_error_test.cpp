/*
 * Checks MeasureError against hand-computed one-row pairs: per-channel and overall mean squared
 * error, Psnr of that error, the largest channel difference and the count of differing pixels. It
 * then covers identical, empty and mismatched pictures, and ComparePictures, which carries a
 * rounded EQM beside the exact error, its PSNR and an SSIM.
 */
#include "metrics/picture_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "metrics/comparison.h"
#include "support/test_support.h"

namespace kav::metrics {
namespace {

sImage Row(const std::vector<TColor>& pixels) {
    return test::MakeImage(std::int32_t(pixels.size()), 1, [&](int x, int) { return pixels[x]; });
}

TEST(PictureError, MeasuresHandComputedPairs) {
    // One hand-worked pair: the rows a and b, the expected red, green and blue MSE in that order,
    // the overall MSE, the PSNR in decibels, the largest channel difference and the number of
    // pixels that differ in any channel.
    struct Case {
        std::vector<TColor> a, b;
        std::array<double, 3> channelMse;
        double mse, psnr;
        std::int32_t maxDifference;
        std::int64_t differing;
    };
    const std::vector<Case> cases = {
        // Red 3 and blue 4 off in one of two pixels: 9/2, 0, 16/2; 25/6 overall;
        // 10 log10(65025 x 6 / 25) = 10 log10(15606).
        {{RGB(10, 20, 30), RGB(40, 50, 60)},
         {RGB(13, 20, 34), RGB(40, 50, 60)},
         {4.5, 0, 8},
         25.0 / 6,
         41.932916,
         4,
         1},
        // Black against white: the largest error there is, 0 dB.
        {{RGB(0, 0, 0)}, {RGB(255, 255, 255)}, {65025, 65025, 65025}, 65025, 0, 255, 1},
        // Every channel 2 off in both pixels: 10 log10(65025 / 4).
        {{RGB(100, 100, 100), RGB(7, 7, 7)},
         {RGB(102, 98, 102), RGB(5, 9, 5)},
         {4, 4, 4},
         4,
         42.110204,
         2,
         2},
    };
    for (const Case& c : cases) {
        const auto error = MeasureError(Row(c.a), Row(c.b));
        ASSERT_TRUE(error);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(error->ChannelMse[i], c.channelMse[i]);
        EXPECT_DOUBLE_EQ(error->Mse, c.mse);
        // The tolerance is 5e-6 because the expected PSNRs are written to six decimals.
        EXPECT_NEAR(Psnr(error->Mse), c.psnr, 5e-6);
        EXPECT_EQ(error->MaxDifference, c.maxDifference);
        EXPECT_EQ(error->DifferingPixels, c.differing);
    }
}

TEST(PictureError, IdenticalPicturesHaveNoErrorAndInfinitePsnr) {
    const sImage photo = test::MakePhotoLikeImage(37, 23);
    const auto error = MeasureError(photo, photo);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Mse, 0);
    EXPECT_EQ(error->MaxDifference, 0);
    EXPECT_EQ(error->DifferingPixels, 0);
    EXPECT_TRUE(std::isinf(Psnr(error->Mse)));
    // Two empty pictures have matching sizes, so they still get a measure.
    EXPECT_TRUE(MeasureError(sImage{}, sImage{}));
}

TEST(PictureError, DifferentSizesHaveNoMeasure) {
    // 3 x 2 against 2 x 3 is the same six pixels, yet the shapes differ and neither function gives
    // a result.
    const sImage a = test::MakeNoiseImage(3, 2), b = test::MakeNoiseImage(2, 3);
    EXPECT_FALSE(MeasureError(a, b));
    EXPECT_FALSE(ComparePictures(a, b));
}

TEST(Comparison, KeepsTheWorkbenchEqmBesideTheRealError) {
    // 900 / 600 = 1.5: the EQM rounds it to the even 2, the real error keeps 1.5.
    const sImage grey = test::MakeImage(10, 20, [](int, int) { return RGB(100, 100, 100); });
    sImage blue = grey;
    // Column 3, row 4 gets blue 130: one squared difference of 900 over 200 pixels x 3 channels.
    blue.Pixels[3][4] = RGB(100, 100, 130);
    const auto comparison = ComparePictures(grey, blue);
    ASSERT_TRUE(comparison);
    EXPECT_EQ(comparison->Eqm, 2);
    EXPECT_DOUBLE_EQ(comparison->Error.Mse, 1.5);
    EXPECT_NEAR(comparison->Psnr, 10 * std::log10(65025 / 1.5), 1e-9);
    EXPECT_FALSE(comparison->Identical());
    EXPECT_LT(comparison->Ssim, 1);
}

}  // namespace
}  // namespace kav::metrics
