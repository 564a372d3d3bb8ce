/*
 * Checks CompareImages, which returns the mean squared difference over every channel of every
 * pixel, rounded half to even. It gives -1 for images of different sizes and 0 for two empty
 * images.
 */
#include "image/compare.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kav {
namespace {

sImage Flat(std::int32_t w, std::int32_t h, TColor c) {
    return test::MakeImage(w, h, [c](int, int) { return c; });
}

TEST(CompareImages, MeasuresTheMeanSquaredErrorRoundedHalfToEven) {
    const sImage grey = Flat(10, 20, RGB(100, 100, 100));
    sImage blue = grey, red = grey, all = grey;
    blue.Pixels[3][4] = RGB(100, 100, 130);
    red.Pixels[3][4] = RGB(130, 100, 100);
    // Every channel differs by 2 in every pixel, so each squared difference is 4 and so is the
    // mean.
    all = Flat(10, 20, RGB(102, 98, 102));
    EXPECT_EQ(CompareImages(grey, grey), 0);
    EXPECT_EQ(CompareImages(grey, blue), 2);  // 900 / 600 = 1.5 rounds to the even 2
    EXPECT_EQ(CompareImages(grey, red), 2);
    EXPECT_EQ(CompareImages(grey, all), 4);
    const sImage a = Flat(1, 2, RGB(0, 0, 0)), b = Flat(1, 2, RGB(0, 0, 0));
    sImage c = b;
    c.Pixels[0][0] = RGB(15, 0, 0);  // 225 / 6 = 37.5 rounds to 38
    EXPECT_EQ(CompareImages(a, c), 38);
}

TEST(CompareImages, DifferentSizesGiveMinusOneAndEmptyImagesZero) {
    EXPECT_EQ(CompareImages(Flat(2, 3, 0), Flat(3, 2, 0)), -1);
    EXPECT_EQ(CompareImages(sImage{}, sImage{}), 0);
}

}  // namespace
}  // namespace kav
