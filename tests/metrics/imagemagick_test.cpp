// Our PSNR against ImageMagick's `compare -metric PSNR`, a program of its own, on photograph-
// like pictures and their JKAV round trips. Skipped where ImageMagick is not installed
// (scripts/bootstrap bench installs it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "image/bitmap.h"
#include "jkav/jkav.h"
#include "metrics/picture_error.h"
#include "support/test_support.h"

namespace kav::metrics {
namespace {

bool HaveImageMagick() {
    return std::system("compare -version >/dev/null 2>&1") == 0;
}

// What `compare -metric PSNR` prints for two files (it writes the measure on standard error).
std::string ImageMagickPsnr(const std::string& a, const std::string& b) {
    const std::string command = "compare -metric PSNR '" + a + "' '" + b + "' null: 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

TEST(ImageMagickAgreement, PsnrAgreesToAHundredthOfADecibel) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's compare is not installed";
    test::TempDir dir;
    const std::string original = dir.File("original.bmp"), decoded = dir.File("decoded.bmp");
    for (const std::uint32_t seed : {1u, 2u}) {
        const sImage photo = test::MakePhotoLikeImage(320, 240, seed);
        ASSERT_TRUE(SaveBitmap(original, photo));
        for (const int quality : {5, 30, 75, 100}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", quality " << quality);
            sImage back;
            ASSERT_TRUE(SaveJKAV(dir.File("p.jkav"), photo, std::uint8_t(quality)));
            ASSERT_TRUE(LoadJKAV(dir.File("p.jkav"), back));
            ASSERT_TRUE(SaveBitmap(decoded, back));
            const std::string theirs = ImageMagickPsnr(original, decoded);
            const double ours = Psnr(MeasureError(photo, back)->Mse);
            EXPECT_NEAR(ours, std::strtod(theirs.c_str(), nullptr), 0.01) << theirs;
        }
    }
    // Noise against other noise: an error near the largest there is.
    ASSERT_TRUE(SaveBitmap(original, test::MakeNoiseImage(64, 64, 1)));
    ASSERT_TRUE(SaveBitmap(decoded, test::MakeNoiseImage(64, 64, 2)));
    const double ours =
        Psnr(MeasureError(test::MakeNoiseImage(64, 64, 1), test::MakeNoiseImage(64, 64, 2))->Mse);
    EXPECT_NEAR(ours, std::strtod(ImageMagickPsnr(original, decoded).c_str(), nullptr), 0.01);
    // Identical pictures: infinity both sides.
    EXPECT_EQ(ImageMagickPsnr(original, original).substr(0, 3), "inf");
}

}  // namespace
}  // namespace kav::metrics
