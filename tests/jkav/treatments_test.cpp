// The whole-picture treatments read and write rows in an order of their own; here they are held
// against the treatments as defined, written plainly (plain_treatments.h).
#include "jkav/treatments.h"

#include <gtest/gtest.h>

#include <random>

#include "plain_treatments.h"
#include "support/test_support.h"

namespace kav {
namespace {

// Every level of grey and of each primary, and mixed ramps: the colours where truncation of
// the weighted sums is closest to an integer.
sImage Ramps() {
    return test::MakeImage(256, 8, [](int x, int y) {
        const auto v = std::uint8_t(x), w = std::uint8_t(255 - x);
        switch (y) {
            case 0:
                return RGB(v, v, v);
            case 1:
                return RGB(v, 0, 0);
            case 2:
                return RGB(0, v, 0);
            case 3:
                return RGB(0, 0, v);
            case 4:
                return RGB(v, w, std::uint8_t(x / 2));
            case 5:
                return RGB(255, v, w);
            case 6:
                return RGB(w, 255, v);
            default:
                return RGB(v, v, 255);
        }
    });
}

PixGrid Filled(std::int32_t width, std::int32_t height, TColor colour) {
    PixGrid grid(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (TColor& pixel : grid.Row(y)) pixel = colour;
    return grid;
}

// The picture as the workbench holds it: on a white canvas large enough for the blocks that
// reach past it; or (margin 0) alone, so that those blocks read past the grid.
PixGrid OnCanvas(const sImage& image, std::int32_t margin) {
    const std::int32_t width = margin ? (image.Width / 8 + 1) * 8 + margin : image.Width;
    const std::int32_t height = margin ? (image.Height / 8 + 1) * 8 + margin : image.Height;
    PixGrid canvas = Filled(width, height, kTreatmentBackground);
    for (std::int32_t y = 0; y < image.Height; ++y)
        for (std::int32_t x = 0; x < image.Width; ++x) canvas[x][y] = image.Pixels[x][y];
    return canvas;
}

std::vector<sImage> Pictures() {
    return {Ramps(), test::MakeNoiseImage(37, 29, 3), test::MakePhotoLikeImage(64, 40, 5),
            test::MakeNoiseImage(5, 3, 9)};
}

TEST(Treatments, QuantisationMatchesThePixelByPixelVersion) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> small(1, 40), wide(-300, 300);
    for (const sImage& picture : Pictures()) {
        for (const std::int32_t margin : {0, 5}) {
            for (int round = 0; round < 3; ++round) {
                DctBlock lum, chrom;
                for (int k = 0; k < 64; ++k) {
                    lum[k] = round == 0 ? small(random) : wide(random);
                    chrom[k] = round == 0 ? small(random) : wide(random);
                    if (lum[k] == 0) lum[k] = 7;
                    if (chrom[k] == 0) chrom[k] = -1;
                }
                if (round == 2) lum[0] = chrom[5] = 2000000000;
                const PixGrid source = OnCanvas(picture, margin);
                // A target of another colour: what the blocks do not reach keeps it.
                PixGrid fast = Filled(source.Columns() + 3, source.Rows(), RGB(1, 2, 3));
                PixGrid plain = fast;
                QuantifyPicture(source, fast, picture.Width, picture.Height, lum, chrom);
                test::plain::Quantify(source, plain, picture.Width, picture.Height, lum, chrom);
                ASSERT_EQ(fast, plain) << picture.Width << "x" << picture.Height << ", round "
                                       << round << ", margin " << margin;
            }
        }
    }
}

TEST(Treatments, SubsamplingMatchesThePixelByPixelVersion) {
    for (const sImage& picture : Pictures()) {
        const PixGrid source = OnCanvas(picture, 5);
        for (Subsampling kind : {Subsampling::LumChrom, Subsampling::Lum, Subsampling::Chrom}) {
            for (int scale : {1, 2, 3, 4, 7, 30}) {
                PixGrid fast = Filled(source.Columns(), source.Rows(), RGB(1, 2, 3));
                PixGrid plain = fast;
                SubsamplePicture(kind, source, fast, picture.Width, picture.Height, scale);
                test::plain::Subsample(kind, source, plain, picture.Width, picture.Height, scale);
                ASSERT_EQ(fast, plain) << picture.Width << "x" << picture.Height << ", kind "
                                       << int(kind) << ", scale " << scale;
            }
        }
    }
}

}  // namespace
}  // namespace kav
