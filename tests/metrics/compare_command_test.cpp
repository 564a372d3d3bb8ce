// kav compare: the EQM line as before, the measures of --metrics, the picture of --diff.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "image/bitmap.h"
#include "metrics/viridis.h"
#include "support/test_support.h"

namespace kav::cli {
namespace {

using Outcome = test::CommandOutcome;

// Runs RunCompare with these arguments and collects its output, error text and status.
Outcome Compare(const std::vector<std::string>& args) {
    return test::RunCommand(RunCompare, args);
}

class CompareCommand : public ::testing::Test {
  protected:
    // The fixture writes three bitmaps: a, a uniform grey 10 by 20 image; b, the same image with
    // one blue byte 30 higher, so 900 over 600 values (200 pixels times three channels) gives the
    // real error 1.5; and small.
    CompareCommand() {
        // Grey, and the same with one blue byte 30 higher: 900 / 600 = 1.5.
        const sImage grey = test::MakeImage(10, 20, [](int, int) { return RGB(100, 100, 100); });
        sImage blue = grey;
        // The first index is x: the diff test reads Pixels[9][19] on a picture 10 wide and 20
        // high.
        blue.Pixels[3][4] = RGB(100, 100, 130);
        EXPECT_TRUE(SaveBitmap(a, grey));
        EXPECT_TRUE(SaveBitmap(b, blue));
        // At 20 by 10, small has the same 200 pixels as a and b, so only its dimensions differ.
        EXPECT_TRUE(
            SaveBitmap(small, test::MakeImage(20, 10, [](int, int) { return RGB(1, 2, 3); })));
    }
    test::TempDir dir;
    std::string a = dir.File("a.bmp"), b = dir.File("b.bmp"), small = dir.File("small.bmp");
};

TEST_F(CompareCommand, FirstLineIsTheEqmAsBefore) {
    // Without options only the EQM line is printed, as a whole number: 2 for the real error 1.5.
    EXPECT_EQ(Compare({a, b}).out, "EQM = 2\n");
    const Outcome sizes = Compare({a, small});
    // Without --metrics, different sizes print -1 and still succeed; with --metrics, the run below
    // fails.
    EXPECT_EQ(sizes.out, "EQM = -1\n");
    EXPECT_EQ(sizes.status, kSuccess);
}

TEST_F(CompareCommand, MetricsAddTheRealErrorPsnrSsimAndCounts) {
    const Outcome outcome = Compare({a, b, "--metrics"});
    EXPECT_EQ(outcome.status, kSuccess) << outcome.err;
    // 10 log10(65025 / 1.5) = 46.3699 dB.
    const std::string start =
        "EQM = 2\n"
        "EQM réelle = 1.5000 (rouge 0.0000, vert 0.0000, bleu 4.5000)\n"
        "PSNR = 46.3699 dB\n"
        "SSIM = 0.";
    // 65025 is 255 squared. Only the start of the SSIM value is fixed, because its digits depend
    // on the SSIM computation.
    EXPECT_EQ(outcome.out.substr(0, start.size()), start) << outcome.out;
    // The blue byte differs by 30, and one pixel in 200 differs.
    EXPECT_NE(outcome.out.find("\nÉcart maximal = 30\nPixels différents = 1 sur 200\n"),
              std::string::npos)
        << outcome.out;

    // Identical images give an infinite PSNR and an SSIM of exactly 1.
    EXPECT_EQ(Compare({a, a, "--metrics"}).out,
              "EQM = 0\n"
              "EQM réelle = 0.0000 (rouge 0.0000, vert 0.0000, bleu 0.0000)\n"
              "PSNR = infini dB\n"
              "SSIM = 1.000000\n"
              "Écart maximal = 0\n"
              "Pixels différents = 0 sur 200\n");
}

TEST_F(CompareCommand, DifferentSizesSaySoAndFail) {
    const Outcome outcome = Compare({a, small, "--metrics"});
    EXPECT_EQ(outcome.status, kFailure);
    EXPECT_EQ(outcome.out,
              "EQM = -1\n"
              "EQM réelle = tailles différentes\n"
              "PSNR = tailles différentes\n"
              "SSIM = tailles différentes\n"
              "Écart maximal = tailles différentes\n"
              "Pixels différents = tailles différentes\n");
    const Outcome diff = Compare({a, small, "--diff", dir.File("d.bmp")});
    EXPECT_EQ(diff.status, kFailure);
    EXPECT_NE(diff.err.find("tailles différentes"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.File("d.bmp")));
}

TEST_F(CompareCommand, DiffWritesTheDifferencePicture) {
    struct Case {
        std::vector<std::string> options;
        TColor changed, unchanged;  // the pixel at (3, 4) and any other
    };
    // The default picture shows a difference of 30 as 240, so the default gain scales by 8, and
    // gain 2 gives 60. With --heatmap the scaled value picks a viridis colour: 30 * 9 = 270 is
    // clamped to 255, and unchanged pixels take entry 0.
    const std::vector<Case> cases = {
        {{}, RGB(0, 0, 240), RGB(0, 0, 0)},
        {{"--gain", "2"}, RGB(0, 0, 60), RGB(0, 0, 0)},
        {{"--heatmap"}, metrics::kViridis[240], metrics::kViridis[0]},
        {{"--heatmap", "--gain=9"}, metrics::kViridis[255], metrics::kViridis[0]},
    };
    for (const Case& c : cases) {
        const std::string out = dir.File("diff.bmp");
        std::vector<std::string> args = {a, b, "--diff", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome outcome = Compare(args);
        EXPECT_EQ(outcome.status, kSuccess) << outcome.err;
        EXPECT_EQ(outcome.out, "EQM = 2\n");
        sImage picture;
        ASSERT_TRUE(LoadBitmap(out, picture));
        ASSERT_EQ(picture.Width, 10);
        ASSERT_EQ(picture.Height, 20);
        EXPECT_EQ(picture.Pixels[3][4], c.changed);
        // Swapping the coordinates checks the picture's orientation; (9, 19) is the last pixel.
        EXPECT_EQ(picture.Pixels[4][3], c.unchanged);
        EXPECT_EQ(picture.Pixels[9][19], c.unchanged);
    }
}

TEST_F(CompareCommand, RefusesBadCommandLinesBeforeReading) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string error;
    };
    // Each bad line fails with a usage status before any image is read. Gains 0 and 256 are
    // refused, while 2 and 9 are accepted above. An unreadable second image is a plain failure,
    // and no diff file is written even with --diff.
    const std::vector<Case> cases = {
        {{a, b, "--diff", dir.File("d.txt")}, kUsage, "sortie non reconnu"},
        {{a, b, "--heatmap"}, kUsage, "--diff"},
        {{a, b, "--diff", dir.File("d.bmp"), "--gain", "0"}, kUsage, "gain invalide"},
        {{a, b, "--diff", dir.File("d.bmp"), "--gain", "256"}, kUsage, "gain invalide"},
        {{a, b, "--colour=1"}, kUsage, "option inconnue"},
        {{a}, kUsage, "deux fichiers"},
        {{a, dir.File("none.bmp"), "--metrics", "--diff", dir.File("d.bmp")}, kFailure, ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Compare(c.args);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        // The empty expected text is always found, so the last case checks only the status and the
        // silent output.
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(std::filesystem::exists(dir.File("d.bmp")));
    }
}

}  // namespace
}  // namespace kav::cli
