// Every picture comes back pixel for pixel, at every threshold, in both directions, from the
// encoder's record and from an RKAV file.
#include <gtest/gtest.h>

#include "rle/rkav_image.h"
#include "rle/rle.h"
#include "rle/rle_reference.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::ReadFileBytes;
using test::TempDir;

struct Size {
    std::int32_t width, height;
};

// Edge sizes, lines longer than 255 and than 999 pixels, and both aspect ratios.
const Size kSizes[] = {{1, 1},    {1, 300},  {300, 1}, {2, 2},   {2, 1},   {1, 2},
                       {3, 3},    {255, 3},  {256, 3}, {257, 2}, {999, 2}, {1000, 2},
                       {1300, 7}, {7, 1300}, {40, 30}, {64, 33}};

void ExpectRoundTrip(const sImage& image, const char* kind) {
    for (const bool vertical : {false, true}) {
        for (std::uint8_t k = 1; k <= 9; ++k) {
            TRLE r;
            ASSERT_TRUE(
                (vertical ? RLEVert : RLEHorz)(image.Pixels, r, image.Height, image.Width, k, {}));
            ASSERT_NE(r.Direction, 0);
            PixGrid grid;
            const Status decoded = vertical ? ELRVert(r, grid) : ELRHorz(r, grid);
            ASSERT_TRUE(decoded.Ok() && !decoded.Truncated() && grid == image.Pixels)
                << kind << " " << image.Width << "x" << image.Height << " K=" << int(k)
                << (vertical ? " vertical" : " horizontal");
            // The plain decoder agrees: the files read the same with the original decoder.
            ASSERT_EQ(test::ReferenceDecode(ReadFileBytes(r.TempName), r.Width, r.Height, vertical),
                      image.Pixels);
        }
    }
}

TEST(RleRoundTrip, EveryThresholdBothDirections) {
    std::uint32_t seed = 1;
    for (const Size& s : kSizes) {
        ExpectRoundTrip(test::MakeRunsImage(s.width, s.height, seed++), "runs");
        ExpectRoundTrip(test::MakeNoiseImage(s.width, s.height, seed++), "noise");
        ExpectRoundTrip(
            test::MakeImage(s.width, s.height, [](int, int) { return TColor(0x123456); }), "flat");
        // Pairs of equal pixels: every run ends on an odd pixel, often the second-to-last.
        ExpectRoundTrip(test::MakeImage(s.width, s.height,
                                        [](int x, int y) { return TColor((x / 2 + y / 2) % 3); }),
                        "pairs");
    }
}

TEST(RleRoundTrip, ThroughAnRkavFile) {
    TempDir dir;
    const sImage image = test::MakeRunsImage(1200, 9, 11);
    for (const bool vertical : {false, true}) {
        for (const std::uint8_t k : {1, 2, 9}) {
            ASSERT_TRUE(SaveRKAV(dir.File("r.rkav"), image, vertical, k));
            sImage back;
            sFichier info;
            const Status loaded = LoadRKAV(dir.File("r.rkav"), back, {}, &info);
            ASSERT_TRUE(loaded.Ok() && !loaded.Truncated()) << loaded.Message();
            EXPECT_EQ(back.Pixels, image.Pixels);
            EXPECT_EQ(back.Width, 1200);
            EXPECT_EQ(back.Height, 9);
            EXPECT_EQ(back.NbColors, 16777216);
            EXPECT_EQ(info.Name, "r.rkav");
            EXPECT_EQ(info.Format, "Image RKAV (compressée RLE)");
            EXPECT_EQ(info.Size, std::int32_t(std::filesystem::file_size(dir.File("r.rkav"))));
            EXPECT_EQ(info.ExtraLabels[0], "Direction");
            EXPECT_EQ(info.ExtraValues[0], vertical ? "Verticale" : "Horizontale");
        }
    }
}

}  // namespace
}  // namespace kav
