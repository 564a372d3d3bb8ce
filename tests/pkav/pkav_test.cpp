/*
 * Checks the PKAV format from both ends. SavePKAV writes a 16-byte header of magic, total size,
 * width and height, then a stream coded with a 259-symbol Huffman coder. The tests rebuild that
 * stream step by step with sHuffman and BitWriter and compare it byte for byte. Symbols 0..255 are
 * channel residuals plus 128, 256 escapes a residual in 9 extra bits, and 257 and 258 code runs in
 * 6 or 12 extra bits. LoadPKAV is then checked on round trips, progress, file descriptions, bad
 * headers, and truncated or random streams.
 */
#include "pkav/pkav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "coding/huffman.h"
#include "image/byte_order.h"
#include "image/messages.h"
#include "pkav/messages.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::MakeImage;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// The magic plus three 4-byte fields, so the stream starts at byte 16.
constexpr std::size_t kHeaderSize = 16;

// Reads the signed 4-byte little-endian field at offset; offsets 4, 8 and 12 hold size, width and
// height.
std::int32_t Field(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return std::int32_t(ReadLittleEndian(bytes, offset, 4));
}

// Builds a header with any fields, so the loader can be fed sizes that no save would write.
std::vector<std::uint8_t> Header(std::int32_t size, std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> bytes = {'P', 'K', 'A', 'V'};
    for (const std::int32_t v : {size, width, height})
        AppendLittleEndian(bytes, std::uint32_t(v), 4);
    return bytes;
}

// One-row image; Row({a, b}) is 2 x 1 with a at x = 0.
sImage Row(const std::vector<TColor>& pixels) {
    return MakeImage(std::int32_t(pixels.size()), 1,
                     [&](std::int32_t x, std::int32_t) { return pixels[std::size_t(x)]; });
}

// Appends times copies after the given pixels, so Repeat({a}, a, 66) holds 67 pixels: one literal
// followed by 66 that can form a run.
std::vector<TColor> Repeat(std::vector<TColor> pixels, TColor colour, std::size_t times) {
    pixels.insert(pixels.end(), times, colour);
    return pixels;
}

// One step of an expected stream: a tree rebuild, or a symbol with its extra bits.
struct Step {
    std::int32_t symbol;  // kRebuild for a BuildTree
    std::uint32_t extra = 0;
    std::int32_t extraBits = 0;
};
// Negative, so it cannot clash with the symbols 0..258.
constexpr std::int32_t kRebuild = -1;

// The stream a 259-symbol coder writes for the steps, last byte completed with zeros.
std::vector<std::uint8_t> ExpectedStream(const std::vector<Step>& steps) {
    // A fresh coder on each call, matching a stream that starts from a new coder; the expected
    // steps open with a rebuild.
    sHuffman coder(259);
    BitWriter out;
    for (const Step& step : steps) {
        if (step.symbol == kRebuild) {
            coder.BuildTree();
            continue;
        }
        coder.Encode(step.symbol, out);
        // Plain residual symbols carry extraBits 0, so nothing is written after them.
        out.Write(step.extra, step.extraBits);
    }
    return out.TakeAllBytes();
}

// The residual symbols of a literal pixel (escapes for residuals outside -128..127).
void AppendResiduals(std::vector<Step>& steps, std::array<std::int32_t, 3> value,
                     std::array<std::int32_t, 3> prediction) {
    // For example, value 200 against prediction 0 gives r = 200, written as 256 then 456 in 9
    // bits; r = -129 gives 256 then 127.
    for (int c = 0; c < 3; ++c) {
        const std::int32_t r = value[c] - prediction[c];
        if (r >= -128 && r <= 127)
            steps.push_back({r + 128});
        else
            steps.push_back({256, std::uint32_t(r + 256), 9});
    }
}

// Splits a colour into red, green and blue, the order PredictPixel returns them in.
std::array<std::int32_t, 3> Channels(TColor c) {
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// Saves the image and returns the file's bytes, checking the header on the way.
std::vector<std::uint8_t> SaveAndRead(const TempDir& dir, const sImage& image) {
    const std::string path = dir.File("picture.pkav");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_TRUE(SavePKAV(path, image));
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    EXPECT_GE(bytes.size(), kHeaderSize);
    // Returns before Field would read past a file shorter than the header.
    if (bytes.size() < kHeaderSize) return bytes;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PKAV");
    // The size field is the whole file's length, header included.
    EXPECT_EQ(Field(bytes, 4), std::int32_t(bytes.size()));
    EXPECT_EQ(Field(bytes, 8), image.Width);
    EXPECT_EQ(Field(bytes, 12), image.Height);
    return bytes;
}

TEST(PredictPixel, UsesTheNeighboursAndRoundsHalvesToEven) {
    // (1, 1) averages its left (2, 3, 1) and upper (3, 4, 2) neighbours: 2.5 -> 2, 3.5 -> 4,
    // 1.5 -> 2.
    sImage image = MakeImage(2, 2, [](std::int32_t x, std::int32_t y) {
        const TColor table[2][2] = {{RGB(9, 8, 7), RGB(3, 4, 2)}, {RGB(2, 3, 1), RGB(0, 0, 0)}};
        return table[y][x];
    });
    using P = std::array<std::int32_t, 3>;
    // The arguments are image, row, column. (0, 0) has no neighbour and predicts zero, so the
    // first pixel's residuals are its own channels.
    EXPECT_EQ(PredictPixel(image, 0, 0), (P{0, 0, 0}));
    EXPECT_EQ(PredictPixel(image, 0, 1), (P{9, 8, 7}));  // first row: the left neighbour
    EXPECT_EQ(PredictPixel(image, 1, 0), (P{9, 8, 7}));  // first column: the upper one
    EXPECT_EQ(PredictPixel(image, 1, 1), (P{2, 4, 2}));
}

TEST(SavePKAV, WritesTheKnownSymbolSequences) {
    const TColor a = RGB(10, 20, 30), b = RGB(12, 17, 30);
    struct Case {
        const char* name;
        std::vector<TColor> row;
        std::vector<Step> steps;  // after the first rebuild
    };
    // The cases show the run rules. One or two pixels equal to their prediction are sent as zero
    // residuals, symbol 128 three times each. 3 to 66 such pixels are symbol 257 with the length
    // minus 3 in 6 bits. 67 and more are symbol 258 with the length minus 3 in 12 bits, in runs of
    // at most 4098. The last case has 10000 pixels, and its 9999 repeats split into 4098 + 4098 +
    // 1803.
    const std::vector<Case> cases = {
        {"one literal pixel, escaped above 127", {RGB(200, 5, 127)}, {{256, 456, 9}, {133}, {255}}},
        {"one black pixel: a run of one", {RGB(0, 0, 0)}, {{128}, {128}, {128}}},
        {"two equal pixels", {a, a}, {{138}, {148}, {158}, {128}, {128}, {128}}},
        {"run of 66", Repeat({a}, a, 66), {{138}, {148}, {158}, {257, 63, 6}}},
        {"run of 67", Repeat({a}, a, 67), {{138}, {148}, {158}, {258, 64, 12}}},
        {"run of 2, then a literal",
         {a, a, a, b},
         {{138}, {148}, {158}, {128}, {128}, {128}, {128}, {128}, {128}, {130}, {125}, {128}}},
        {"run of 3, then a literal",
         {a, a, a, a, b},
         {{138}, {148}, {158}, {257, 0, 6}, {130}, {125}, {128}}},
        {"residuals of -129 and 127",
         {RGB(200, 200, 200), RGB(71, 200, 200), RGB(198, 200, 200)},
         {{256, 456, 9},
          {256, 456, 9},
          {256, 456, 9},
          {256, 127, 9},
          {128},
          {128},
          {255},
          {128},
          {128}}},
        {"one colour: runs of 4098 as soon as complete, the rest at the end",
         Repeat({RGB(1, 2, 3)}, RGB(1, 2, 3), 9999),
         {{129}, {130}, {131}, {258, 4095, 12}, {258, 4095, 12}, {258, 1800, 12}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every stream begins with a tree build before its first symbol.
        std::vector<Step> steps = {{kRebuild}};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        const std::vector<std::uint8_t> bytes = SaveAndRead(dir, Row(c.row));
        // Compares only the stream after the 16-byte header.
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + kHeaderSize, bytes.end()),
                  ExpectedStream(steps));
    }
}

TEST(SavePKAV, RebuildsTheTreeAfter5_10_20_40_Then80LiteralPixels) {
    // Every pixel of a noise row is literal: the tree is rebuilt before pixels 0, 5, 15, 35,
    // 75, 155 and 235.
    const sImage image = test::MakeNoiseImage(300, 1, 4);
    std::vector<Step> steps;
    for (std::int32_t x = 0; x < image.Width; ++x) {
        // Guards the test's premise: a pixel equal to its prediction would start a run instead of
        // a literal.
        ASSERT_NE(Channels(image.Pixels[x][0]), PredictPixel(image, 0, x));
        // The gaps between rebuilds are 5, 10, 20 and 40 literal pixels, then 80 each time.
        for (const std::int32_t start : {0, 5, 15, 35, 75, 155, 235})
            if (x == start) steps.push_back({kRebuild});
        AppendResiduals(steps, Channels(image.Pixels[x][0]), PredictPixel(image, 0, x));
    }
    TempDir dir;
    const std::vector<std::uint8_t> bytes = SaveAndRead(dir, image);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + kHeaderSize, bytes.end()),
              ExpectedStream(steps));
}

TEST(PKAV, EveryImageRoundTripsPixelExact) {
    struct Case {
        const char* name;
        sImage image;
    };
    // The shapes reach the coder's edges: a single row or column, escapes everywhere, alternating
    // runs and literals, neighbours of 0 and 255 whose average falls on a half, very long runs and
    // a long stream.
    std::vector<Case> cases = {
        {"one pixel", MakeImage(1, 1, [](auto, auto) { return RGB(250, 0, 7); })},
        {"one column",
         MakeImage(1, 300,
                   [](auto, std::int32_t y) { return RGB(y % 256, y / 2, 255 - y % 256); })},
        {"one row",
         MakeImage(517, 1, [](std::int32_t x, auto) { return RGB(x % 7 * 40, 3, x % 256); })},
        {"photograph", test::MakePhotoLikeImage(197, 131)},
        {"noise: escapes everywhere", test::MakeNoiseImage(64, 48)},
        {"stripes of runs and literals", MakeImage(333, 77,
                                                   [](std::int32_t x, std::int32_t y) {
                                                       return (x / 50 + y / 9) % 3
                                                                  ? RGB(1, 2, 3)
                                                                  : RGB(x, y, x ^ y);
                                                   })},
        {"halves between neighbours", MakeImage(40, 40,
                                                [](std::int32_t x, std::int32_t y) {
                                                    return RGB((x + y) % 2 * 255, x, y * 3);
                                                })},
        // Thousands of run codes in one segment, far more than 800 bytes of them.
        {"one colour, large", MakeImage(3000, 3000, [](auto, auto) { return RGB(90, 160, 220); })},
        // More than one read window of code stream.
        {"noise, large", test::MakeNoiseImage(1024, 512, 9)},
    };
    TempDir dir;
    const std::string path = dir.File("round.pkav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SavePKAV(path, c.image).Ok());
        // For every image the size field must equal the file size.
        EXPECT_EQ(Field(ReadFileBytes(path), 4), std::int64_t(std::filesystem::file_size(path)));
        sImage back;
        const Status loaded = LoadPKAV(path, back);
        EXPECT_TRUE(loaded.Ok()) << loaded.Message();
        EXPECT_FALSE(loaded.Truncated());
        EXPECT_EQ(back.Width, c.image.Width);
        EXPECT_EQ(back.Height, c.image.Height);
        // A loaded picture reports 16777216 = 256^3 colours.
        EXPECT_EQ(back.NbColors, 16777216);
        // The round trip is lossless, so every pixel must come back unchanged.
        EXPECT_TRUE(back.Pixels == c.image.Pixels);
    }
    EXPECT_LT(std::filesystem::file_size(path), 3000 * 3000 * 3u);
}

TEST(PKAV, AOneColourPictureTakesAFewBytesPerLongRun) {
    TempDir dir;
    const sImage image = MakeImage(3000, 3000, [](auto, auto) { return RGB(90, 160, 220); });
    // After the first literal pixel, 8999999 repeats remain: 2196 runs of 4098 (8999208 pixels)
    // and one run of 791, so 2197 runs in all. The bound allows about 4 bytes for each run.
    const std::vector<std::uint8_t> bytes = SaveAndRead(dir, image);
    // 9000000 pixels: 2197 runs of 4098, each one symbol and 12 bits.
    EXPECT_LT(bytes.size(), kHeaderSize + 2197 * 4);
}

TEST(PKAV, BitsAboveTheColourAreNotPartOfThePicture) {
    TempDir dir;
    const std::string path = dir.File("high.pkav");
    const sImage image = MakeImage(30, 20, [](std::int32_t x, std::int32_t y) {
        // Most pixels hold only the high bits 0xFF000000, which are black in their colour bits;
        // loading must give back the colour bits alone.
        return (x + y) % 4 ? 0xFF000000u : RGB(x, y, 9);
    });
    ASSERT_TRUE(SavePKAV(path, image));
    sImage back;
    ASSERT_TRUE(LoadPKAV(path, back));
    for (std::int32_t y = 0; y < 20; ++y)
        for (std::int32_t x = 0; x < 30; ++x)
            ASSERT_EQ(back.Pixels[x][y], image.Pixels[x][y] & 0xFFFFFF);
}

TEST(LoadPKAV, DescribesTheFile) {
    // The rate comes from the size field: 10016 bytes for 100 x 100 pixels is 67 %.
    TempDir dir;
    // The path goes through sub/.., so the recorded name must be the bare file name.
    const std::string path = dir.File("sub/../described.pkav");
    std::filesystem::create_directories(dir.File("sub"));
    std::vector<std::uint8_t> bytes = Header(10016, 100, 100);
    // A stream of zeros is enough here, since only the description is checked.
    bytes.resize(10016, 0);
    WriteFileBytes(path, bytes);
    sImage image;
    sFichier info;
    // Slot 1 is preset to show that loading writes only slot 0 of the extra labels.
    info.ExtraLabels[1] = "kept";
    ASSERT_TRUE(LoadPKAV(path, image, {}, &info).Ok());
    EXPECT_EQ(info.Name, "described.pkav");
    EXPECT_EQ(info.Format, "Image PKAV (codage prédictif)");
    EXPECT_EQ(info.Size, 10016);
    EXPECT_EQ(info.ExtraLabels[0], "Taux comp.");
    // 10016 is about a third of the 100 x 100 x 3 = 30000 bytes of raw pixels, and the rate shown
    // is the remaining 67 %.
    EXPECT_EQ(info.ExtraValues[0], "67 %");
    EXPECT_EQ(info.ExtraLabels[1], "kept");
}

TEST(PKAV, ReportsProgressOncePerRow) {
    TempDir dir;
    const std::string path = dir.File("progress.pkav");
    // Three rows give one report after each: 1/3, 2/3 and 3/3 rounded are 33, 67 and 100.
    const sImage image = test::MakePhotoLikeImage(8, 3);
    std::vector<std::int32_t> saved, loaded;
    ASSERT_TRUE(SavePKAV(path, image, [&](std::int32_t p) { saved.push_back(p); }));
    sImage back;
    ASSERT_TRUE(LoadPKAV(path, back, [&](std::int32_t p) { loaded.push_back(p); }));
    EXPECT_EQ(saved, (std::vector<std::int32_t>{33, 67, 100}));
    // Loading reports the same per-row percentages.
    EXPECT_EQ(loaded, saved);
}

TEST(SavePKAV, AnImageWithoutPixelsWritesNothingAndSaysSo) {
    TempDir dir;
    const std::string path = dir.File("empty.pkav");
    // The file already exists, so the last check shows that a refused save leaves it untouched.
    WriteFileBytes(path, {1, 2, 3});
    // Zero width, zero height, or both: each is an image without pixels.
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{0, 5}}) {
        sImage image = MakeImage(w, h, [](auto, auto) { return TColor(0); });
        const Status status = SavePKAV(path, image);
        EXPECT_EQ(status.Kind(), StatusKind::Unsupported);
        EXPECT_EQ(status.Text(), pkav::msg::kEmptyImage);
    }
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(SavePKAV, AFileThatCannotBeCreatedIsNamedWithoutAMessageOfItsOwn) {
    TempDir dir;
    // The folder does not exist, so the file cannot be created.
    const Status status = SavePKAV(dir.File("missing/folder.pkav"), test::MakePhotoLikeImage(4, 4));
    // The status carries the path and no text of its own.
    EXPECT_EQ(status.Kind(), StatusKind::CannotWrite);
    EXPECT_EQ(status.Text(), "");
    EXPECT_EQ(status.Path(), dir.File("missing/folder.pkav"));
}

TEST(LoadPKAV, RefusesBadHeadersAndLeavesTheImageAlone) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> bytes;  // none: no such file
        StatusKind kind;
        const char* message;
    };
    // Pads a header to total bytes with 0x5A filler, so each case has only the fault it names.
    auto withStream = [](std::vector<std::uint8_t> header, std::size_t total) {
        header.resize(total, 0x5A);
        return header;
    };
    constexpr StatusKind kWrong = StatusKind::WrongType, kDamaged = StatusKind::Damaged;
    // A file shorter than the magic is the wrong type, while one with the magic but a cut header
    // is damaged. The last two cases have a correct magic, a size field matching the file and
    // positive dimensions; only their four stream bytes are too few for that many pixels.
    const std::vector<Case> cases = {
        {"no such file", std::nullopt, StatusKind::CannotOpen, msg::kWrongFileType},
        {"wrong magic", withStream({'P', 'K', 'A', 'X', 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}, 40),
         kWrong, msg::kWrongFileType},
        {"shorter than the magic", std::vector<std::uint8_t>{'P', 'K'}, kWrong,
         msg::kWrongFileType},
        {"header cut short", std::vector<std::uint8_t>{'P', 'K', 'A', 'V', 40, 0, 0, 0, 2, 0},
         kDamaged, msg::kGeneralError},
        {"zero width", withStream(Header(40, 0, 5), 40), kDamaged, msg::kGeneralError},
        {"zero height", withStream(Header(40, 5, 0), 40), kDamaged, msg::kGeneralError},
        {"negative width", withStream(Header(40, -3, 5), 40), kDamaged, msg::kGeneralError},
        {"50000 x 50000 in 20 bytes", withStream(Header(20, 50000, 50000), 20), kDamaged,
         msg::kGeneralError},
        {"3000 x 3000 in 20 bytes", withStream(Header(20, 3000, 3000), 20), kDamaged,
         msg::kGeneralError},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string(c.name) + ".pkav");
        if (c.bytes) WriteFileBytes(path, *c.bytes);
        // The image is filled before the call, so the checks below show that a refused file leaves
        // pixels and size as they were.
        sImage image = test::MakePhotoLikeImage(3, 2);
        const sImage before = image;
        sFichier info;
        const Status status = LoadPKAV(path, image, {}, &info);
        EXPECT_EQ(status.Kind(), c.kind);
        EXPECT_EQ(status.Text(), c.message);
        EXPECT_TRUE(image.Pixels == before.Pixels);
        EXPECT_EQ(image.Width, before.Width);
        EXPECT_EQ(image.Height, before.Height);
    }
}

TEST(LoadPKAV, AStreamThatEndsEarlyStillGivesTheWholePictureAndSaysSo) {
    TempDir dir;
    const std::string path = dir.File("cut.pkav");
    const sImage image = test::MakePhotoLikeImage(200, 150);
    ASSERT_TRUE(SavePKAV(path, image));
    std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    // Keeps the header and the first half of the stream.
    bytes.resize(bytes.size() / 2);
    WriteFileBytes(path, bytes);
    sImage back;
    const Status status = LoadPKAV(path, back);
    EXPECT_TRUE(status.Ok());
    EXPECT_TRUE(status.Truncated());
    ASSERT_EQ(back.Width, 200);
    ASSERT_EQ(back.Height, 150);
    // The first row is coded at the start of the stream, so it must still match exactly.
    for (std::int32_t x = 0; x < 200; ++x) ASSERT_EQ(back.Pixels[x][0], image.Pixels[x][0]) << x;
}

TEST(LoadPKAV, SurvivesRandomStreams) {
    // Any bits decode to some picture of the header's size; the point is that nothing reads
    // or writes out of bounds (run this under AddressSanitizer) and nothing hangs.
    std::mt19937 random(21);
    TempDir dir;
    const std::string path = dir.File("random.pkav");
    for (int round = 0; round < 400; ++round) {
        const std::int32_t width = std::uniform_int_distribution<int>(1, 90)(random);
        const std::int32_t height = std::uniform_int_distribution<int>(1, 90)(random);
        // Length may be 0: a header with no stream must still load.
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 3000)(random);
        const int fill = round % 4;  // random bytes, all zeros, all ones, sparse ones
        // The size field is random, and every round must still load.
        std::vector<std::uint8_t> bytes = Header(std::int32_t(random()), width, height);
        for (std::size_t i = 0; i < length; ++i)
            bytes.push_back(fill == 0   ? std::uint8_t(random())
                            : fill == 1 ? 0
                            : fill == 2 ? 0xFF
                                        : std::uint8_t(random() % 16 == 0));
        WriteFileBytes(path, bytes);
        sImage image;
        sFichier info;
        ASSERT_TRUE(LoadPKAV(path, image, {}, &info).Ok()) << round;
        ASSERT_EQ(image.Width, width);
        // Height is checked through the pixel array, so the buffer really has that many rows.
        ASSERT_EQ(image.Pixels.Rows(), height);
    }
}

TEST(LoadPKAV, SurvivesAStreamCorruptedBeyondItsFirstReadWindow) {
    // A noise picture codes to about 3 bytes a pixel: its stream crosses the reader's window
    // before the random bytes that replace its second half.
    TempDir dir;
    const std::string path = dir.File("corrupt.pkav");
    const sImage image = test::MakeNoiseImage(800, 700, 3);
    ASSERT_TRUE(SavePKAV(path, image));
    std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    // At over 1.5 MB, the corrupted second half starts far into the stream.
    ASSERT_GT(bytes.size(), 1500000u);
    std::mt19937 random(22);
    for (std::size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = std::uint8_t(random());
    WriteFileBytes(path, bytes);
    sImage back;
    ASSERT_TRUE(LoadPKAV(path, back).Ok());
    EXPECT_EQ(back.Pixels.Columns(), 800);
    // The last pixel of the first row lies in the untouched first half and must still decode
    // exactly.
    EXPECT_EQ(back.Pixels[799][0], image.Pixels[799][0]);
}

}  // namespace
}  // namespace kav
