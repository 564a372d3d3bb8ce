// The bit accounts: every bit of each technique's file found once, in the parts and over the
// blocks, on pictures whose edges cut blocks, macroblocks and pieces.
#include "explain/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "explain/analysers.h"
#include "explain/bits_map.h"
#include "support/test_support.h"

namespace kav::explain {
namespace {

// The first three fields of the options given to Explain; the block size is supplied separately.
struct Case {
    Method method;
    std::int32_t quality;
    std::int32_t threshold;
};

// JKAV is tried at quality 0, 1, 80 and 100. RKAV is tried in both directions with thresholds 1, 2
// and 9.
constexpr Case kCases[] = {
    {Method::Jkav, 1, 2},          {Method::Jkav, 100, 2},          {Method::Jkav, 0, 2},
    {Method::Jkav, 80, 2},         {Method::Pkav, 80, 2},           {Method::RkavHorizontal, 80, 2},
    {Method::RkavVertical, 80, 2}, {Method::RkavHorizontal, 80, 1}, {Method::RkavVertical, 80, 9},
    {Method::Wkav, 80, 2},
};

// Builds a label such as the method key followed by " q80 K2", used in failure messages.
std::string Name(const Case& c) {
    return std::string(MethodKey(c.method)) + " q" + std::to_string(c.quality) + " K" +
           std::to_string(c.threshold);
}

// A failure is recorded together with its status message, and the result is returned anyway.
Explanation Explained(const sImage& picture, const Case& c, std::int32_t block) {
    Explanation result;
    const Status status = Explain(picture, {c.method, c.quality, c.threshold, block}, result);
    EXPECT_TRUE(status.Ok()) << Name(c) << ": " << status.Message();
    return result;
}

void ExpectExactSums(const Explanation& e, const std::string& what) {
    const Account& a = e.account;
    // The file's full size in bits, the total that every way of adding up the account must reach.
    const double total = 8.0 * double(e.file.size());
    EXPECT_EQ(a.fileBytes, std::int64_t(e.file.size())) << what;
    // Whole bits everywhere but in WKAV, whose codes are shared among the bytes they restore.
    EXPECT_NEAR(a.headerBits + a.PartsTotal(), total, 1e-6) << what;
    // The looser tolerance allows for bits that are spread over blocks as fractions, as with the
    // run packets checked further down.
    EXPECT_NEAR(a.headerBits + a.grid.Total(), total, 0.01) << what;
    EXPECT_GE(a.headerBits, 0) << what;
    for (const Part& part : a.parts) EXPECT_GE(part.bits, 0) << what << " " << part.key;
    for (std::int32_t r = 0; r < a.grid.Rows(); ++r)
        for (std::int32_t c = 0; c < a.grid.Columns(); ++c) EXPECT_GE(a.grid.At(c, r), 0) << what;
    // Each part's bits are found over the blocks too.
    ASSERT_EQ(a.grid.Parts(), std::int32_t(a.parts.size())) << what;
    for (std::int32_t part = 0; part < a.grid.Parts(); ++part) {
        double overBlocks = 0;
        for (std::int32_t r = 0; r < a.grid.Rows(); ++r)
            for (std::int32_t c = 0; c < a.grid.Columns(); ++c) overBlocks += a.grid.At(c, r, part);
        EXPECT_NEAR(overBlocks, a.parts[std::size_t(part)].bits, 0.01) << what << " " << part;
    }
}

TEST(Explain, EveryBitIsFoundOnceWhateverTheEdges) {
    // Three sizes: a single pixel, a picture smaller than one block, and one whose sides are
    // multiples of neither 16 nor 7.
    const std::vector<sImage> pictures = {
        test::MakeImage(1, 1, [](int, int) { return RGB(200, 30, 90); }),
        test::MakePhotoLikeImage(15, 17, 3),
        test::MakePhotoLikeImage(451, 300, 5),
    };
    for (const sImage& picture : pictures)
        for (const Case& c : kCases)
            for (const std::int32_t block : {16, 7}) {
                const std::string what = Name(c) + " " + std::to_string(picture.Width) + "x" +
                                         std::to_string(picture.Height) + " block " +
                                         std::to_string(block);
                const Explanation e = Explained(picture, c, block);
                ExpectExactSums(e, what);
                const BlockGrid& grid = e.account.grid;
                // Partial edge blocks count as whole columns and rows. For example, 451 pixels in
                // blocks of 16 give 29 columns, and 300 give 19 rows.
                EXPECT_EQ(grid.Columns(), (picture.Width + block - 1) / block) << what;
                EXPECT_EQ(grid.Rows(), (picture.Height + block - 1) / block) << what;
            }
}

TEST(Explain, HeaderBitsAreTheHeaderAndTheLastByteFiller) {
    const sImage picture = test::MakePhotoLikeImage(40, 24, 2);
    Explanation e = Explained(picture, {Method::Jkav, 50, 2}, 16);
    // JKAV's header bits are 17 bytes plus less than one byte of filler in the last byte; PKAV's
    // are 16 bytes plus the same.
    EXPECT_GE(e.account.headerBits, 17 * 8);
    EXPECT_LT(e.account.headerBits, 17 * 8 + 8);
    e = Explained(picture, {Method::Pkav, 0, 2}, 16);
    EXPECT_GE(e.account.headerBits, 16 * 8);
    EXPECT_LT(e.account.headerBits, 16 * 8 + 8);
    e = Explained(picture, {Method::RkavVertical, 0, 3}, 16);
    // RKAV's header bits are exactly 12 bytes, with no filler counted.
    EXPECT_EQ(e.account.headerBits, 12 * 8);
}

TEST(Explain, JkavCodesAsManyLuminanceValuesAsPixels) {
    // Each piece selects as many frequencies as it has pixels; chroma has one per 2x2 square.
    const sImage picture = test::MakePhotoLikeImage(37, 21, 4);
    const Explanation e = Explained(picture, {Method::Jkav, 80, 2}, 16);
    EXPECT_EQ(e.account.jkav.coded[0], 37 * 21);
    // Chroma planes are 19 by 11, the 37 by 21 luminance plane halved and rounded up.
    EXPECT_EQ(e.account.jkav.coded[1], 19 * 11);
    EXPECT_EQ(e.account.jkav.coded[2], 19 * 11);
    // The same coefficients over the blocks.
    const BlockGrid& zeroGrid = e.account.jkav.zeroGrid;
    double coded = 0, zeros = 0;
    for (std::int32_t r = 0; r < zeroGrid.Rows(); ++r)
        for (std::int32_t c = 0; c < zeroGrid.Columns(); ++c) {
            coded += zeroGrid.At(c, r, JkavFigures::kCoded);
            zeros += zeroGrid.At(c, r, JkavFigures::kZeros);
        }
    // 777 luminance values and 2 × 209 chroma values give 1195 in all.
    EXPECT_NEAR(coded, 37 * 21 + 2 * 19 * 11, 1e-6);
    EXPECT_NEAR(zeros,
                double(e.account.jkav.zeros[0] + e.account.jkav.zeros[1] + e.account.jkav.zeros[2]),
                1e-6);
    // Each channel must have some zero coefficients but not be all zeros.
    for (int c = 0; c < 3; ++c) {
        EXPECT_GT(e.account.jkav.zeros[std::size_t(c)], 0);
        EXPECT_LT(e.account.jkav.zeros[std::size_t(c)], e.account.jkav.coded[std::size_t(c)]);
    }
}

TEST(Explain, FlatPictureRunsAreCountedPerLine) {
    const sImage flat = test::MakeImage(40, 30, [](int, int) { return RGB(10, 20, 30); });
    Explanation e = Explained(flat, {Method::RkavHorizontal, 0, 2}, 16);
    // One run of 40 pixels on each of the 30 rows, and every pixel records the length of the run
    // it belongs to.
    EXPECT_EQ(e.account.rkav.runLengths, (std::map<std::int32_t, std::int64_t>{{40, 30}}));
    EXPECT_EQ(e.account.rkav.runAt, std::vector<std::uint16_t>(40 * 30, 40));
    // A short run packet is 32 bits, spread over the 40 pixels of its row.
    EXPECT_NEAR(e.account.grid.At(0, 0), 16 * 32.0 * 16 / 40, 1e-9);
    // Block (0, 0) covers 16 rows, each holding 16 of that row's 40 pixels, so 16 × 32 × 16 / 40 =
    // 204.8 bits. Block (2, 1) covers columns 32 to 39 and rows 16 to 29, so 14 × 32 × 8 / 40 =
    // 89.6 bits.
    EXPECT_NEAR(e.account.grid.At(2, 1), 14 * 32.0 * 8 / 40, 1e-9);
    e = Explained(flat, {Method::RkavVertical, 0, 2}, 16);
    // Vertically, one run of 30 pixels in each of the 40 columns.
    EXPECT_EQ(e.account.rkav.runLengths, (std::map<std::int32_t, std::int64_t>{{30, 40}}));

    e = Explained(flat, {Method::Pkav, 0, 2}, 16);
    EXPECT_EQ(e.account.pkav.zeroPixels, 40 * 30 - 1);  // all but the first, predicted from 0
    // Residuals are indexed with an offset of 255. The first pixel's first channel, value 10
    // predicted from 0, leaves a residual of +10, counted once.
    EXPECT_EQ(e.account.pkav.residuals[0][255 + 10], 1);
}

TEST(Explain, TexturedBlocksHoldMostOfTheBits) {
    // A flat picture with one noisy square, aligned on the four middle blocks of a 6x6 grid.
    const sImage noise = test::MakeNoiseImage(32, 32, 7);
    // With 16-pixel blocks, the noise at 32..63 fills block columns and rows 2 and 3 of the 6 by 6
    // grid.
    const sImage picture = test::MakeImage(96, 96, [&](int x, int y) {
        const bool inside = x >= 32 && x < 64 && y >= 32 && y < 64;
        // Pixels is indexed by x first, then y.
        return inside ? noise.Pixels[x - 32][y - 32] : RGB(120, 140, 160);
    });
    for (const Case& c :
         {Case{Method::Jkav, 80, 2}, Case{Method::Jkav, 0, 2}, Case{Method::Pkav, 0, 2}}) {
        const Explanation e = Explained(picture, c, 16);
        const BlockGrid& grid = e.account.grid;
        double textured = 0, cheapestTextured = 1e300, costliestFlat = 0;
        for (std::int32_t r = 0; r < grid.Rows(); ++r)
            for (std::int32_t col = 0; col < grid.Columns(); ++col) {
                const double bits = grid.At(col, r);
                if (col >= 2 && col < 4 && r >= 2 && r < 4) {
                    textured += bits;
                    cheapestTextured = std::min(cheapestTextured, bits);
                } else {
                    costliestFlat = std::max(costliestFlat, bits);
                }
            }
        // Four blocks of thirty-six.
        EXPECT_GT(textured, 0.6 * grid.Total()) << Name(c);
        // Every noisy block must also cost more than five times the costliest flat block.
        EXPECT_GT(cheapestTextured, 5 * costliestFlat) << Name(c);
    }
}

TEST(Explain, WkavCodesCoverTheBitmap) {
    const sImage picture = test::MakePhotoLikeImage(33, 9, 6);
    const Explanation e = Explained(picture, {Method::Wkav, 0, 2}, 16);
    const WkavFigures& w = e.account.wkav;
    EXPECT_GT(w.codes, 0);
    EXPECT_EQ(w.resets, 0);  // fewer codes than the dictionary holds
    ASSERT_EQ(std::int64_t(w.steps.size()), w.codes);
    EXPECT_EQ(w.steps.front().width, 9);
    EXPECT_EQ(w.steps.front().entries, 0);  // the first literal adds nothing
    // The count holds only if every code after the first adds one dictionary entry, except the
    // codes counted as widenings.
    EXPECT_EQ(w.steps.back().entries, w.codes - 1 - w.widenings);
    // 33 * 9 pixels and 54 + 9 * 100 bitmap bytes: 360 bytes of codes at 9 bits cannot do.
    EXPECT_GE(w.codeBits, 9 * w.codes);
    // Each code is between 9 and 13 bits long on average.
    EXPECT_LE(w.codeBits, 13 * w.codes);
    EXPECT_GT(e.account.headerBits, 64);  // the bitmap's header and row padding too
}

TEST(Explain, DamagedFilesAreRefusedWithoutACrash) {
    const sImage picture = test::MakePhotoLikeImage(30, 20, 8);
    for (const Case& c : kCases) {
        const Explanation e = Explained(picture, c, 16);
        std::vector<std::uint8_t> bitmap;
        if (c.method == Method::Wkav) {
            // A bitmap header for the layout.
            bitmap.assign(54, 0);
            bitmap[0] = 'B';
            bitmap[1] = 'M';
            bitmap[10] = 54;
            bitmap[18] = 30;
            bitmap[22] = 20;
            bitmap[28] = 24;
        }
        // Truncates the file to nothing, to 5 bytes, and to half its length.
        for (const std::size_t cut : {std::size_t(0), std::size_t(5), e.file.size() / 2}) {
            const std::vector<std::uint8_t> head(e.file.begin(),
                                                 e.file.begin() + std::ptrdiff_t(cut));
            Account account;
            const Status status = AccountFile(head, {c.method, 0, 2, 16}, bitmap, account);
            if (status.Ok()) {  // only WKAV may end anywhere: fewer pixels are then restored
                EXPECT_EQ(c.method, Method::Wkav) << Name(c) << " cut at " << cut;
                // What was accounted for must be exactly the bits of the bytes kept.
                EXPECT_NEAR(account.headerBits + account.PartsTotal(), 8.0 * double(cut), 1e-6);
            }
        }
        std::vector<std::uint8_t> wild = e.file;
        // From byte 17 on, every third byte is overwritten with the low 8 bits of i × 37. The
        // status is ignored; the call only has to return.
        for (std::size_t i = 17; i < wild.size(); i += 3) wild[i] = std::uint8_t(i * 37);
        Account account;
        (void)AccountFile(wild, {c.method, 0, 2, 16}, bitmap, account);
    }
}

TEST(Explain, MapHasThePictureSizeAndColoursTheCostliestBlockYellow) {
    const sImage noise = test::MakeNoiseImage(16, 16, 9);
    const sImage picture = test::MakeImage(64, 48, [&](int x, int y) {
        // The noise fills block column 1, row 0, of a 4 by 3 grid of 16-pixel blocks; everything
        // else is white.
        return x >= 16 && x < 32 && y < 16 ? noise.Pixels[x - 16][y] : RGB(255, 255, 255);
    });
    const Explanation e = Explained(picture, {Method::Pkav, 0, 2}, 16);
    const sImage map = BitsMap(picture, e.account);
    ASSERT_EQ(map.Width, 64);
    ASSERT_EQ(map.Height, 48);
    // At least one block must cost more than 8 bits per pixel.
    EXPECT_GT(HighestBitsPerPixel(e.account), 8);
    // The noisy block is the costliest: viridis' yellow, blended with the picture's grey.
    const TColor hot = map.Pixels[20][5];
    EXPECT_GT(GetRValue(hot), 150);
    EXPECT_GT(GetGValue(hot), 150);
    EXPECT_LT(GetBValue(hot), 120);
    // A flat block far from it costs almost nothing: violet over white dimmed.
    const TColor cold = map.Pixels[60][5];
    EXPECT_LT(GetGValue(cold), GetBValue(cold));
}

TEST(Explain, BlocksTooSmallForThePictureAreRefusedBeforeAllocating) {
    const std::vector<std::string> keys(12, "part");
    Account account;
    // With blocks of 1 and 3 pixels the grid is refused. With 4 it is accepted: 4096 / 4 gives
    // 1024 columns, with 12 parts in each cell.
    EXPECT_FALSE(account.Start(4096, 4096, 100, 1, keys).Ok());
    EXPECT_FALSE(account.Start(4096, 4096, 100, 3, keys).Ok());
    ASSERT_TRUE(account.Start(4096, 4096, 100, 4, keys).Ok());
    EXPECT_EQ(account.grid.Columns(), 1024);
    EXPECT_EQ(account.grid.Parts(), 12);
}

TEST(Explain, PicturesOfWhatIsInsideEachTechnique) {
    const sImage flat = test::MakeImage(
        50, 30, [](int x, int) { return x < 25 ? RGB(10, 200, 30) : RGB(100, 100, 100); });
    // Exact predictions are mid grey; the first pixel is predicted from 0 (held to 255).
    const sImage residuals = ResidualPicture(flat);
    // Each pixel is its residual plus 128. The first pixel's (10, 200, 30), predicted from 0,
    // gives 138, then 328 held to 255, then 158.
    EXPECT_EQ(residuals.Pixels[0][0], RGB(138, 255, 158));
    EXPECT_EQ(residuals.Pixels[10][10], RGB(128, 128, 128));
    // At x = 25 the green-to-grey edge gives residuals of +90, -100 and +70 against the left
    // neighbour, so 218, 28 and 198.
    EXPECT_EQ(residuals.Pixels[25][0], RGB(218, 28, 198));

    // Two runs a row, coloured (a literal would be grey).
    const Explanation rkav = Explained(flat, {Method::RkavHorizontal, 0, 2}, 16);
    const sImage runs = RunsPicture(flat, rkav.account);
    ASSERT_EQ(runs.Width, 50);
    ASSERT_EQ(runs.Height, 30);
    // x = 3 and x = 40 lie in the two different runs of row 3.
    for (const TColor c : {runs.Pixels[3][3], runs.Pixels[40][3]})
        EXPECT_FALSE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c));

    const Explanation jkav = Explained(flat, {Method::Jkav, 50, 2}, 16);
    const sImage zeros = ZeroCoefficientMap(flat, jkav.account);
    EXPECT_EQ(zeros.Width, 50);
    EXPECT_EQ(zeros.Height, 30);
}

}  // namespace
}  // namespace kav::explain
