// The Bjontegaard delta rate and the quality each standard library is given.
#include "techniques/bd_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "techniques/quality_settings.h"

namespace kav::techniques {
namespace {

// A rate-quality curve shaped like a codec's: log10 of the rate a cubic of the quality.
std::vector<RatePoint> Curve(std::vector<double> qualities, double shift = 0, double slope = 0) {
    std::vector<RatePoint> points;
    for (const double q : qualities) {
        const double t = (q - 35) / 10;
        const double log10Rate = -0.2 + 0.9 * t + 0.15 * t * t - 0.05 * t * t * t;
        points.push_back({std::pow(10.0, log10Rate + shift + slope * q), q});
    }
    return points;
}

TEST(BdRate, ACurveAgainstItselfIsZeroAndEveryRateTimesOnePointOneIsTenPercent) {
    const std::vector<RatePoint> anchor = Curve({27.9, 30.9, 32.3, 33.5, 35.7, 40.3});
    EXPECT_NEAR(*BdRatePercent(anchor, anchor), 0.0, 1e-9);
    std::vector<RatePoint> more = anchor;
    for (RatePoint& p : more) p.BitsPerPixel *= 1.1;
    const auto percent = BdRatePercent(anchor, more);
    ASSERT_TRUE(percent);
    EXPECT_NEAR(*percent, 10.0, 1e-9);
    EXPECT_NEAR(*BdRatePercent(more, anchor), (1 / 1.1 - 1) * 100, 1e-9);
}

TEST(BdRate, AveragesOverTheOverlapOfTheRangesOnly) {
    // log10 of the test's rate differs by a + b q: over the overlap 32..40 its mean is a + 36 b,
    // whatever the curves do outside it. SSIM-like qualities near 1 fit as well.
    const double a = 0.05, b = -0.002;
    const auto percent = BdRatePercent(Curve({30, 33, 36, 40}), Curve({32, 35, 38, 41, 44}, a, b));
    ASSERT_TRUE(percent);
    EXPECT_NEAR(*percent, (std::pow(10.0, a + 36 * b) - 1) * 100, 1e-6);

    std::vector<RatePoint> ssim, ssimMore;
    for (const double q : {0.80, 0.85, 0.90, 0.95, 0.99}) {
        ssim.push_back({std::exp(8 * q) / 1000, q});
        ssimMore.push_back({std::exp(8 * q) / 1000 * 0.8, q});
    }
    EXPECT_NEAR(*BdRatePercent(ssim, ssimMore), -20.0, 1e-6);
}

TEST(BdRate, NoValueWithoutFourPointsOrAnOverlap) {
    const std::vector<RatePoint> anchor = Curve({28, 31, 34, 37});
    struct Case {
        const char* why;
        std::vector<RatePoint> test;
    };
    const std::vector<Case> cases = {
        {"disjoint ranges", Curve({38, 40, 42, 44})},
        {"touching ranges", Curve({37, 40, 42, 44})},
        {"three points", Curve({28, 32, 36})},
        {"four points, three qualities", Curve({28, 32, 32, 36})},
        {"a zero rate", {{0, 28}, {1, 31}, {2, 34}, {3, 37}}},
        {"an infinite quality", {{1, 28}, {2, 31}, {3, 34}, {4, INFINITY}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(BdRatePercent(anchor, c.test));
        EXPECT_FALSE(BdRatePercent(c.test, anchor));
    }
}

TEST(QualitySettings, FollowEachLibrarysOwnTool) {
    struct Case {
        std::int32_t quality;
        double psnr;
        float webp;
        std::int32_t quantizer;
        float distance;
    };
    const std::vector<Case> cases = {
        {1, 20.25, 1, 62, 15},  // cjxl's parabola gives 23.9: held to libjxl 0.7's 15
        {10, 22.5, 10, 57, 15},   {20, 25, 20, 50, 9.0666667f},
        {30, 27.5, 30, 44, 6.4f},  // both pieces of cjxl's mapping meet
        {50, 32.5, 50, 32, 4.6f},  // 31.5 rounds up to 32, as libavif rounds
        {90, 42.5, 90, 6, 1.0f},   // cjxl's default, distance 1
        {100, 45, 100, 0, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_DOUBLE_EQ(Jpeg2000TargetPsnr(c.quality), c.psnr);
        EXPECT_EQ(WebpQuality(c.quality), c.webp);
        EXPECT_EQ(AvifQuantizer(c.quality), c.quantizer);
        EXPECT_NEAR(JxlDistance(c.quality), c.distance, 1e-5);
    }
}

}  // namespace
}  // namespace kav::techniques
