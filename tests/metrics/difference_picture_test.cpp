/*
 * Checks DifferencePicture and HeatMapPicture on a fixed pair of four-pixel rows. The difference
 * picture takes each channel's absolute difference times a gain, 8 when none is given, and clamps
 * it to 255. The heat map picks the kViridis entry for the largest channel difference times 8.
 * Pictures of different sizes give no result.
 */
#include "metrics/difference_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "metrics/viridis.h"
#include "support/test_support.h"

namespace kav::metrics {
namespace {

// One-row image whose pixel x is pixels[x].
sImage Row(const std::vector<TColor>& pixels) {
    return test::MakeImage(std::int32_t(pixels.size()), 1, [&](int x, int) { return pixels[x]; });
}

std::vector<TColor> Pixels(const sImage& image) {
    const auto all = image.Pixels.AllPixels();
    return {all.begin(), all.end()};
}

const sImage kA = Row({RGB(10, 20, 30), RGB(0, 0, 0), RGB(255, 255, 255), RGB(50, 50, 50)});
const sImage kB = Row({RGB(12, 20, 0), RGB(0, 0, 0), RGB(0, 100, 255), RGB(49, 51, 50)});

TEST(DifferencePicture, AmplifiesEachChannelAndClamps) {
    const auto gain8 = DifferencePicture(kA, kB);
    ASSERT_TRUE(gain8);
    // Pixel 0 differs by 2, 0 and 30, giving 16, 0 and 240. Pixel 2 differs by 255, 155 and 0, and
    // 8 x 155 clamps to 255.
    EXPECT_EQ(Pixels(*gain8),
              (std::vector<TColor>{RGB(16, 0, 240), RGB(0, 0, 0), RGB(255, 255, 0), RGB(8, 8, 0)}));
    const auto gain1 = DifferencePicture(kA, kB, 1);
    ASSERT_TRUE(gain1);
    EXPECT_EQ(Pixels(*gain1),
              (std::vector<TColor>{RGB(2, 0, 30), RGB(0, 0, 0), RGB(255, 155, 0), RGB(1, 1, 0)}));
    // Swapping the pictures gives the same pixels, so the difference is absolute.
    EXPECT_EQ(DifferencePicture(kB, kA, 1)->Pixels, gain1->Pixels);
    EXPECT_EQ(gain1->Width, 4);
    EXPECT_EQ(gain1->Height, 1);
}

TEST(DifferencePicture, HeatMapRunsFromDarkVioletToYellow) {
    // The map's two ends, as published.
    EXPECT_EQ(kViridis.front(), RGB(68, 1, 84));
    EXPECT_EQ(kViridis.back(), RGB(253, 231, 37));
    // For pixel 2, 255 x 8 clamps to index 255.
    const auto heat = HeatMapPicture(kA, kB);
    ASSERT_TRUE(heat);
    // Largest differences 30, 0, 255 and 1, times 8.
    EXPECT_EQ(Pixels(*heat),
              (std::vector<TColor>{kViridis[240], kViridis[0], kViridis[255], kViridis[8]}));
}

TEST(DifferencePicture, IdenticalPicturesAreBlackAndSizesMustMatch) {
    const sImage photo = test::MakePhotoLikeImage(20, 10);
    const auto black = DifferencePicture(photo, photo, 32);
    ASSERT_TRUE(black);
    for (const TColor c : black->Pixels.AllPixels()) EXPECT_EQ(c, 0u);
    EXPECT_FALSE(DifferencePicture(photo, kA));
    EXPECT_FALSE(HeatMapPicture(photo, kA));
}

}  // namespace
}  // namespace kav::metrics
