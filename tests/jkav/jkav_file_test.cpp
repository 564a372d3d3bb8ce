/*
 * Tests saving and loading JKAV files end to end. It checks the exact bytes of a small grey
 * picture and the 17-byte header (magic, then little-endian size, width and height, then a quality
 * byte). It also checks how close pictures come back at each quality, the information and progress
 * reported, and the answers to empty images, unwritable paths, wrong magic, impossible headers,
 * truncated files and random streams. Header builds the bytes crafted files start with, RoundTrip
 * saves into a temporary folder and loads back while checking the dimensions, and MaxChannelError
 * and Subsampled give the measure and expected picture that quality-100 results are held against.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "cli/image_formats.h"
#include "coding/bitstream.h"
#include "coding/huffman.h"
#include "image/byte_order.h"
#include "image/compare.h"
#include "image/messages.h"
#include "jkav/jkav.h"
#include "jkav/messages.h"
#include "jkav/ycbcr.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::MakeImage;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// Bytes 0-3 hold the magic, 4-7 the size, 8-11 the width, 12-15 the height and 16 the quality, 17
// in all; a negative value is stored as its 32-bit two's complement through the uint32_t
// conversion.
std::vector<std::uint8_t> Header(std::int32_t size, std::int32_t width, std::int32_t height,
                                 std::uint8_t quality) {
    std::vector<std::uint8_t> bytes = {'J', 'K', 'A', 'V'};
    AppendLittleEndian(bytes, std::uint32_t(size), 4);
    AppendLittleEndian(bytes, std::uint32_t(width), 4);
    AppendLittleEndian(bytes, std::uint32_t(height), 4);
    bytes.push_back(quality);
    return bytes;
}

sImage Flat(std::int32_t width, std::int32_t height, TColor colour) {
    return MakeImage(width, height, [&](int, int) { return colour; });
}

// Saves and loads back, expecting both to succeed whole.
sImage RoundTrip(const sImage& image, std::uint8_t quality, sFichier* info = nullptr) {
    TempDir dir;
    const std::string path = dir.File("picture.jkav");
    EXPECT_TRUE(SaveJKAV(path, image, quality).Ok());
    sImage back;
    const Status loaded = LoadJKAV(path, back, {}, info);
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    EXPECT_FALSE(loaded.Truncated());
    EXPECT_EQ(back.Width, image.Width);
    EXPECT_EQ(back.Height, image.Height);
    // 16777216 = 2^24: every loaded picture here reports full 24-bit colour, greys included.
    EXPECT_EQ(back.NbColors, 16777216);
    return back;
}

// Largest absolute difference of red, green or blue between the same pixel of a and b over a's
// size; Pixels is indexed column first, [x][y].
int MaxChannelError(const sImage& a, const sImage& b) {
    int worst = 0;
    for (std::int32_t y = 0; y < a.Height; ++y)
        for (std::int32_t x = 0; x < a.Width; ++x) {
            const TColor p = a.Pixels[x][y], q = b.Pixels[x][y];
            worst = std::max({worst, std::abs(GetRValue(p) - GetRValue(q)),
                              std::abs(GetGValue(p) - GetGValue(q)),
                              std::abs(GetBValue(p) - GetBValue(q))});
        }
    return worst;
}

// A 16x16 grey picture is six coded pieces (blue, red, then the four luminance blocks),
// each a DC value and one zero run; the stream is built here symbol by symbol.
TEST(JkavFile, FlatGreyMacroblockHasTheExpectedBytes) {
    sHuffman coder(130);
    BitWriter stream;
    auto piece = [&](std::int32_t dc) {
        // The tree is rebuilt at the start of every piece, so each piece is coded from a fresh
        // BuildTree.
        coder.BuildTree();
        // A zero DC is just symbol 128 and 63 in six bits; otherwise symbol 129 carries the DC
        // offset by 2048 in twelve bits (1024 is written as 3072), and the run after it is 62, one
        // less.
        if (dc == 0) {
            coder.Encode(128, stream);
            stream.Write(63, 6);
            return;
        }
        coder.Encode(129, stream);
        stream.Write(std::uint32_t(dc + 2048), 12);
        coder.Encode(128, stream);
        stream.Write(62, 6);
    };
    // 8 * 128 = 1024 is the DC of a flat chroma level of 128, and luminance 100 gives 8 * 100 =
    // 800.
    piece(8 * 128);  // blue chroma: neutral
    piece(8 * 128);  // red chroma
    piece(8 * 100);  // the first luminance block
    for (int i = 0; i < 3; ++i) piece(0);
    const std::vector<std::uint8_t> body = stream.TakeAllBytes();
    // The size field counts the 17 header bytes plus the body.
    std::vector<std::uint8_t> expected = Header(std::int32_t(17 + body.size()), 16, 16, 100);
    expected.insert(expected.end(), body.begin(), body.end());

    TempDir dir;
    const std::string path = dir.File("grey.jkav");
    ASSERT_TRUE(SaveJKAV(path, Flat(16, 16, RGB(100, 100, 100)), 100));
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST(JkavFile, SizeFieldIsTheFileSizeAndQualityAbove100IsStoredAs100) {
    TempDir dir;
    const sImage photo = test::MakePhotoLikeImage(45, 37);
    // Saving at 150 and at 100 must give identical files, with byte 16 holding 100 and bytes 4-7,
    // read little-endian, equal to the file's length.
    ASSERT_TRUE(SaveJKAV(dir.File("a.jkav"), photo, 150));
    ASSERT_TRUE(SaveJKAV(dir.File("b.jkav"), photo, 100));
    const std::vector<std::uint8_t> a = ReadFileBytes(dir.File("a.jkav"));
    EXPECT_EQ(a, ReadFileBytes(dir.File("b.jkav")));
    ASSERT_GT(a.size(), 17u);
    EXPECT_EQ(a[16], 100);
    EXPECT_EQ(std::uint32_t(a[4] | a[5] << 8 | a[6] << 16 | a[7] << 24), a.size());
}

// Grey pictures keep neutral chroma and luminance = level, so at quality 100 every pixel
// comes back within the transform's rounding: a misplaced piece would show at once.
TEST(JkavFile, EdgeMacroblocksDecodeInPlace) {
    // Sides below, across and between multiples of 16, so partial macroblocks fall on the right,
    // at the bottom, or both.
    const std::pair<int, int> sizes[] = {{1, 1},   {7, 7},   {16, 4}, {20, 16}, {16, 16},
                                         {17, 33}, {40, 23}, {3, 40}, {31, 9}};
    for (const auto& [w, h] : sizes) {
        // Seed taken from the size, e.g. 17x33 uses 1733, so each size gets its own reproducible
        // greys.
        std::mt19937 random(std::uint32_t(w * 100 + h));
        const sImage grey = MakeImage(w, h, [&](int, int) {
            const std::uint8_t v = std::uint8_t(random());
            return RGB(v, v, v);
        });
        EXPECT_LE(MaxChannelError(RoundTrip(grey, 100), grey), 1) << w << 'x' << h;
    }
}

// What conversion and 2x2 chroma averaging alone make of a picture.
sImage Subsampled(const sImage& image) {
    // Starts from a copy so the dimensions match; every pixel is then rewritten.
    sImage out = image;
    for (std::int32_t y = 0; y < image.Height; ++y)
        for (std::int32_t x = 0; x < image.Width; ++x) {
            std::vector<TColor> group;
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    // (x & ~1, y & ~1) is the even corner of the 2x2 group; at an odd width or
                    // height the last group is cut to the pixels inside, e.g. width 37 leaves
                    // column 36 a group one column wide.
                    const int gx = (x & ~1) + i, gy = (y & ~1) + j;
                    if (gx < image.Width && gy < image.Height)
                        group.push_back(image.Pixels[gx][gy]);
                }
            const AveragedChroma chroma = AverageChroma(group);
            sYCbCr colour;
            // Each pixel keeps its own luminance and takes its group's averaged chroma, clamped to
            // a byte, since the average can leave 0..255 (pure blue's chroma of 256 below).
            colour.Y = std::uint8_t(Luminance(image.Pixels[x][y]));
            colour.Cb = std::uint8_t(std::clamp(chroma.Cb, 0, 255));
            colour.Cr = std::uint8_t(std::clamp(chroma.Cr, 0, 255));
            out.Pixels[x][y] = colour.ToRGB();
        }
    return out;
}

// At quality 100 only the transforms' rounding separates a picture from its subsampled
// colours: chroma misplaced in an edge macroblock would show.
TEST(JkavFile, ColourPictureKeepsItsSubsampledColoursAtQuality100) {
    // Odd sides and sides that are not multiples of 16 put partial groups and partial macroblocks
    // at the edges.
    for (const auto& [w, h] : {std::pair{37, 29}, {70, 50}, {9, 3}, {18, 17}}) {
        const sImage photo = test::MakePhotoLikeImage(w, h);
        EXPECT_LE(MaxChannelError(RoundTrip(photo, 100), Subsampled(photo)), 3) << w << 'x' << h;
    }
}

TEST(JkavFile, ErrorGrowsAsQualityFalls) {
    const sImage smooth =
        MakeImage(70, 50, [](int x, int y) { return RGB(x * 3, y * 4, 100 + x + y); });
    // Each quality has its own bound rather than bounds that fall steadily: 0 is allowed 11 but 20
    // is allowed 90, and quality 0 is the one described as the default further down.
    for (const auto& [quality, worst] : {std::pair{100, 3}, {80, 6}, {50, 14}, {0, 11}, {20, 90}}) {
        const std::int32_t error = CompareImages(RoundTrip(smooth, std::uint8_t(quality)), smooth);
        EXPECT_LE(error, worst) << quality;
    }
}

TEST(JkavFile, FlatGreysAtQuality100ComeBackExactly) {
    // All 256 levels on a 20x18 picture, partial on both edges, must come back pixel for pixel,
    // not merely within one.
    for (int level = 0; level < 256; ++level) {
        const sImage grey = Flat(20, 18, RGB(level, level, level));
        EXPECT_EQ(RoundTrip(grey, 100).Pixels, grey.Pixels) << level;
    }
}

TEST(JkavFile, Grey128AtLowQualities) {
    const sImage grey = Flat(32, 32, RGB(128, 128, 128));
    EXPECT_EQ(RoundTrip(grey, 50).Pixels, grey.Pixels);
    // At quality 1 the DC divisor 100.00128 quantises 1024 to 10, which comes back as 1000.
    EXPECT_EQ(RoundTrip(grey, 1).Pixels, Flat(32, 32, RGB(121, 128, 120)).Pixels);
}

// Pure blue has a blue chroma of 256, a DC of 2048 that an escape cannot hold; clamped, it
// comes back blue instead of wrapping to the opposite colour.
TEST(JkavFile, SaturatedColoursSurviveAtQuality100) {
    const TColor colours[] = {RGB(0, 0, 255),     RGB(255, 0, 0),   RGB(0, 255, 0),
                              RGB(255, 255, 0),   RGB(0, 255, 255), RGB(255, 0, 255),
                              RGB(255, 255, 255), RGB(0, 0, 0)};
    for (const TColor colour : colours) {
        const sImage flat = Flat(24, 24, colour);
        EXPECT_LE(MaxChannelError(RoundTrip(flat, 100), flat), 2) << std::hex << colour;
    }
    // Tiles of alternating colours make the DC predictor jump by the whole range.
    const sImage tiles = MakeImage(64, 48, [&](int x, int y) {
        // 64x48 is 4 by 3 tiles of 16; tile (tx, ty) takes colour tx + 3 * ty modulo 8, e.g. tile
        // (3, 2) gives 9 mod 8 = 1, red.
        return colours[(x / 16 + 3 * (y / 16)) % std::size(colours)];
    });
    EXPECT_LE(MaxChannelError(RoundTrip(tiles, 100), tiles), 2);
}

TEST(JkavFile, DescribesQualityAndRate) {
    sFichier info;
    // Quality 0 is described as the default rather than as a number.
    RoundTrip(test::MakePhotoLikeImage(30, 20), 0, &info);
    EXPECT_EQ(info.Name, "picture.jkav");
    EXPECT_EQ(info.Format, "Image JKAV (compressée JPEG)");
    EXPECT_EQ(info.ExtraLabels[0], "Qualité (1-100)");
    EXPECT_EQ(info.ExtraValues[0], "Défaut");
    EXPECT_EQ(info.ExtraLabels[1], "Taux comp.");

    // 100 x 100 pixels in a file of 3017 bytes: Round(100 - 3000 * 100 / 30000) = 90.
    TempDir dir;
    // The body is filler bytes, and the load must still succeed for the description to be filled.
    std::vector<std::uint8_t> bytes = Header(3017, 100, 100, 75);
    bytes.resize(3017, 0x5A);
    WriteFileBytes(dir.File("crafted.jkav"), bytes);
    sImage image;
    ASSERT_TRUE(LoadJKAV(dir.File("crafted.jkav"), image, {}, &info));
    EXPECT_EQ(info.Size, 3017);
    EXPECT_EQ(info.ExtraValues[0], "75");
    EXPECT_EQ(info.ExtraValues[1], "90 %");

    std::vector<InfoRow> rows;
    // The command-line description gives eight rows, the last two repeating quality and rate
    // behind a leading space.
    ASSERT_TRUE(cli::DescribePicture(dir.File("crafted.jkav"), rows));
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[6].Label, " Qualité (1-100)");
    EXPECT_EQ(rows[6].Value, " 75");
    EXPECT_EQ(rows[7].Label, " Taux comp.");
    EXPECT_EQ(rows[7].Value, " 90 %");
}

TEST(JkavFile, ProgressRunsPerMacroblockAndStopsAt100) {
    // One report per macroblock, starting at 0 and never above 100 (32x32 and 20x20 have four
    // macroblocks, 5x40 three), and saving and loading must report the same sequence.
    for (const auto& [w, h, expected] :
         {std::tuple{32, 32, std::vector<std::int32_t>{0, 25, 50, 75}},
          std::tuple{20, 20, std::vector<std::int32_t>{0, 64, 80, 100}},
          std::tuple{5, 40, std::vector<std::int32_t>{0, 40, 80}}}) {
        TempDir dir;
        std::vector<std::int32_t> saved, loaded;
        ASSERT_TRUE(SaveJKAV(dir.File("p.jkav"), test::MakePhotoLikeImage(w, h), 80,
                             [&](std::int32_t p) { saved.push_back(p); }));
        sImage back;
        ASSERT_TRUE(
            LoadJKAV(dir.File("p.jkav"), back, [&](std::int32_t p) { loaded.push_back(p); }));
        EXPECT_EQ(saved, expected) << w << 'x' << h;
        EXPECT_EQ(loaded, expected) << w << 'x' << h;
    }
}

TEST(JkavFile, EmptyImageWritesNothingAndSaysSo) {
    TempDir dir;
    // A default image and images of zero width or zero height are all refused.
    for (const sImage& empty : {sImage{}, MakeImage(0, 5, [](int, int) { return TColor(0); }),
                                MakeImage(5, 0, [](int, int) { return TColor(0); })}) {
        const Status status = SaveJKAV(dir.File("empty.jkav"), empty, 80);
        EXPECT_EQ(status.Kind(), StatusKind::Unsupported);
        EXPECT_EQ(status.Text(), jkav::msg::kEmptyImage);
        // The refusal comes before the file is created, so nothing is left on disk.
        EXPECT_FALSE(std::filesystem::exists(dir.File("empty.jkav")));
    }
}

TEST(JkavFile, UnwritableFileIsLeftToTheCallerToWord) {
    const Status status = SaveJKAV("/nonexistent-folder/x.jkav", Flat(8, 8, 0), 80);
    EXPECT_EQ(status.Kind(), StatusKind::CannotWrite);
    // No text: the status carries the path and the system error number for the caller to word.
    EXPECT_EQ(status.Text(), "");
    EXPECT_EQ(status.Path(), "/nonexistent-folder/x.jkav");
    EXPECT_EQ(status.SystemError(), ENOENT);
}

// ---- Bad input

sImage Sentinel() {
    // A 3x2 picture of a known colour; a failed load must leave it exactly as it was.
    return Flat(3, 2, RGB(1, 2, 3));
}

TEST(JkavFile, WrongMagicLeavesThePixelsAlone) {
    TempDir dir;
    std::vector<std::uint8_t> bytes = Header(40, 4, 4, 80);
    bytes[3] = 'X';
    bytes.resize(40, 0);
    WriteFileBytes(dir.File("bad.jkav"), bytes);
    // Two bytes cannot hold the whole magic.
    WriteFileBytes(dir.File("short.jkav"), {'J', 'K'});
    const std::pair<std::string, StatusKind> cases[] = {
        {dir.File("bad.jkav"), StatusKind::WrongType},
        {dir.File("short.jkav"), StatusKind::WrongType},
        {dir.File("missing.jkav"), StatusKind::CannotOpen},
    };
    for (const auto& [path, kind] : cases) {
        sImage image = Sentinel();
        const Status status = LoadJKAV(path, image);
        EXPECT_EQ(status.Kind(), kind) << path;
        // Wrong magic, a short file and a missing file share one text but differ in kind.
        EXPECT_EQ(status.Text(), "Ce n'est pas le bon type de fichier") << path;
        EXPECT_EQ(image.Pixels, Sentinel().Pixels);
        EXPECT_EQ(image.Width, 3);
    }
}

TEST(JkavFile, RefusesImpossibleHeadersBeforeAllocating) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto withBody = [](std::vector<std::uint8_t> header, std::size_t size) {
        header.resize(size, 0);
        return header;
    };
    // Every header below carries the right magic, so each is Damaged rather than WrongType; the
    // ten-byte one ends two bytes into the width field.
    const Case cases[] = {
        {"zero width", withBody(Header(100, 0, 10, 80), 100)},
        {"zero height", withBody(Header(100, 10, 0, 80), 100)},
        {"negative width", withBody(Header(100, -16, 10, 80), 100)},
        {"negative height", withBody(Header(100, 10, -1, 80), 100)},
        {"absurd size", withBody(Header(100, 40000, 40000, 80), 100)},
        {"more pixels than the file can hold", withBody(Header(20017, 2000, 1500, 80), 20017)},
        {"truncated header", {'J', 'K', 'A', 'V', 1, 2, 3, 4, 5, 6}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteFileBytes(dir.File("h.jkav"), c.bytes);
        sImage image = Sentinel();
        const Status status = LoadJKAV(dir.File("h.jkav"), image);
        EXPECT_EQ(status.Kind(), StatusKind::Damaged) << c.what;
        EXPECT_EQ(status.Text(), "Il s'est produit une erreur") << c.what;
        EXPECT_EQ(image.Pixels, Sentinel().Pixels) << c.what;
        EXPECT_EQ(image.Width, 3) << c.what;
        EXPECT_EQ(image.Height, 2) << c.what;
    }
}

TEST(JkavFile, TruncatedFilesDecodeToAWholePictureAndSaySo) {
    TempDir dir;
    const sImage photo = test::MakePhotoLikeImage(64, 48);
    ASSERT_TRUE(SaveJKAV(dir.File("full.jkav"), photo, 90));
    const std::vector<std::uint8_t> full = ReadFileBytes(dir.File("full.jkav"));
    for (const std::size_t length :
         {std::size_t(17), std::size_t(18), full.size() / 2, full.size() - 1}) {
        WriteFileBytes(
            dir.File("cut.jkav"),
            std::vector<std::uint8_t>(full.begin(), full.begin() + std::ptrdiff_t(length)));
        sImage image;
        const Status status = LoadJKAV(dir.File("cut.jkav"), image);
        EXPECT_TRUE(status.Ok()) << length;
        EXPECT_TRUE(status.Truncated()) << length;
        EXPECT_EQ(image.Width, 64);
        EXPECT_EQ(image.Height, 48);
    }
}

// Random streams behind plausible headers: the decoder must neither crash nor read outside
// its buffers (run this under AddressSanitizer too), and always fill the whole picture.
TEST(JkavFile, RandomStreamsDecodeWithoutFault) {
    TempDir dir;
    std::mt19937 random(2024);
    for (int n = 0; n < 300; ++n) {
        // Sides of 1 to 70, so single pixels and partial macroblocks both occur, behind 0 to 2999
        // random body bytes.
        const std::int32_t w = std::int32_t(1 + random() % 70), h = std::int32_t(1 + random() % 70);
        // A size field of 0 and any quality byte 0..255 must not stop decoding.
        std::vector<std::uint8_t> bytes = Header(0, w, h, std::uint8_t(random()));
        const std::size_t length = random() % 3000;
        for (std::size_t i = 0; i < length; ++i) bytes.push_back(std::uint8_t(random()));
        WriteFileBytes(dir.File("r.jkav"), bytes);
        sImage image;
        EXPECT_TRUE(LoadJKAV(dir.File("r.jkav"), image).Ok());
        EXPECT_EQ(image.Width, w);
        EXPECT_EQ(image.Height, h);
    }
}

}  // namespace
}  // namespace kav
