/*
 * Checks DrawImage on a 300 by 4 noise image: a canvas that stores each pixel in a PixGrid must
 * end up equal to the image's pixels. The progress callback must be called once per column with a
 * rounded percentage, for example 50 at column 150.
 */
#include "platform/draw_image.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kav {
namespace {

class RecordingCanvas : public platform::Canvas {
  public:
    RecordingCanvas(std::int32_t w, std::int32_t h) : grid(w, h) {}
    std::int32_t Width() const override { return grid.Columns(); }
    std::int32_t Height() const override { return grid.Rows(); }
    // The grid is indexed column first, then row, in the same way as image.Pixels, so the two can
    // be compared directly at the end.
    void SetPixel(std::int32_t x, std::int32_t y, TColor c) override { grid[x][y] = c; }
    TColor GetPixel(std::int32_t x, std::int32_t y) const override { return grid[x][y]; }
    PixGrid grid;
};

TEST(DrawImage, PaintsEveryPixelInPlaceAndReportsEachColumn) {
    const sImage image = test::MakeNoiseImage(300, 4);
    RecordingCanvas canvas(300, 4);
    std::vector<std::int32_t> reports;
    DrawImage(image, canvas, [&](std::int32_t p) { reports.push_back(p); });
    EXPECT_EQ(canvas.grid, image.Pixels);
    ASSERT_EQ(reports.size(), 300u);
    EXPECT_EQ(reports.front(), 0);
    // Column 150 of 300 gives 150 * 100 / 300 = 50 exactly.
    EXPECT_EQ(reports[150], 50);
    EXPECT_EQ(reports.back(), 100);  // round(299 * 100 / 300) = round(99.67)
}

}  // namespace
}  // namespace kav
