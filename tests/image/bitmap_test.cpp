/*
 * Checks the bitmap writer and reader against files that BuildBitmap assembles field by field: a
 * 14-byte file header, an information header padded or cut to its declared size, four bytes per
 * palette colour, then rows bottom-up, each padded to whole four-byte words. Writer tests save
 * noise images, load them back and inspect sizes and header fields. Reader tests decode a table of
 * depths pixel for pixel, and refuse a table of malformed files while leaving the image and the
 * file info untouched. Short files, zero width, progress reports, the grid loader and the
 * little-endian field reader are covered as well.
 */
#include "image/bitmap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "image/byte_order.h"
#include "image/messages.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// A bitmap written field by field, independent of the writer under test. Rows are given
// top-down as already-packed bytes (without padding); the palette as colour values.
struct BitmapLayout {
    // Cases brace-initialise width, height, bits, palette and rows in this order. The remaining
    // fields keep defaults that give a valid uncompressed file, so each refusal case changes just
    // one of them.
    std::int32_t width = 0, height = 0;
    std::uint16_t bits = 24;
    std::vector<TColor> palette;
    std::vector<std::vector<std::uint8_t>> rows;  // top row first
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0, coloursUsed = 0, reserved = 0;
    std::uint16_t planes = 1;
    std::optional<std::uint32_t> fileSizeField;  // default: the real size
};

std::vector<std::uint8_t> BuildBitmap(const BitmapLayout& s) {
    // Bits per row rounded up to a multiple of 32, then turned into bytes. For example, width 9 at
    // 1 bit gives (9 + 31) / 32 * 4 = 4 bytes; width 15 at 8 bits gives 16, padding 1; width 33
    // gives 36, padding 3.
    const std::uint32_t stride = (std::uint32_t(std::max(s.width, 0)) * s.bits + 31) / 32 * 4;
    std::vector<std::uint8_t> body;
    AppendLittleEndian(body, s.headerSize, 4);
    AppendLittleEndian(body, std::uint32_t(s.width), 4);
    AppendLittleEndian(body, std::uint32_t(s.height), 4);
    AppendLittleEndian(body, s.planes, 2);
    AppendLittleEndian(body, s.bits, 2);
    AppendLittleEndian(body, s.compression, 4);
    // A negative height counts as zero here, so the size field stays small while the height field
    // still carries the negative value.
    AppendLittleEndian(body, stride * std::uint32_t(std::max(s.height, 0)), 4);
    AppendLittleEndian(body, 2835, 4);
    AppendLittleEndian(body, 2835, 4);
    AppendLittleEndian(body, s.coloursUsed, 4);
    AppendLittleEndian(body, 0, 4);
    // Pads the 40 bytes of fields with zeros up to a longer declared size, or cuts them for a
    // shorter one. Sizes 11 and 12 therefore yield headers holding only the first fields.
    body.resize(s.headerSize, 0);
    for (TColor c : s.palette) {
        body.push_back(GetBValue(c));
        body.push_back(GetGValue(c));
        body.push_back(GetRValue(c));
        body.push_back(0);
    }
    // Rows are written in reverse, so the last row given (the bottom of the picture) comes first
    // in the file.
    for (auto it = s.rows.rbegin(); it != s.rows.rend(); ++it) {
        std::vector<std::uint8_t> row = *it;
        // Short rows are zero-padded to the stride, so tests can give only the meaningful bytes.
        row.resize(stride, 0);
        body.insert(body.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> file = {'B', 'M'};
    // The size defaults to the true length; a case can override it to make the field disagree with
    // the file.
    AppendLittleEndian(file, s.fileSizeField.value_or(std::uint32_t(14 + body.size())), 4);
    AppendLittleEndian(file, s.reserved, 4);
    // The pixel data offset: 14 + 40 + 0 = 54 for a 24-bit file with no palette.
    AppendLittleEndian(file, std::uint32_t(14 + s.headerSize + 4 * s.palette.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<std::uint8_t> Packed24(const std::vector<TColor>& pixels) {
    std::vector<std::uint8_t> row;
    for (TColor c : pixels) {
        row.push_back(GetBValue(c));
        row.push_back(GetGValue(c));
        row.push_back(GetRValue(c));
    }
    return row;
}

// Black is the all-zero colour, which is also what unread pixels are expected to hold.
const TColor kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
             kWhite = RGB(255, 255, 255), kBlack = 0;

TEST(BitmapWriter, RoundTripsEveryWidthAndPadsRowsToWords) {
    TempDir dir;
    for (std::int32_t width : {1, 2, 3, 4, 5, 15, 33, 344, 345}) {
        SCOPED_TRACE(width);
        const sImage source = test::MakeNoiseImage(width, 7, std::uint32_t(width));
        const std::string path = dir.File("w.bmp");
        ASSERT_TRUE(SaveBitmap(path, source));
        // Rows of 24-bit pixels are padded to four bytes: width 1 gives 4, width 5 gives 16 and
        // width 345 gives 1036. The file is then 54 header bytes plus seven such rows.
        const std::int64_t stride = (std::int64_t(width) * 3 + 3) / 4 * 4;
        EXPECT_EQ(ReadFileBytes(path).size(), std::size_t(54 + stride * 7));
        sImage loaded;
        const Status status = LoadBitmap(path, loaded);
        ASSERT_TRUE(status.Ok()) << status.Message();
        EXPECT_FALSE(status.Truncated());
        EXPECT_EQ(loaded.Pixels, source.Pixels);
        EXPECT_EQ(loaded.BitsPerPixel, 24);
        EXPECT_EQ(loaded.NbColors, 16777216);
    }
}

// One pixel takes 3 bytes plus 1 of padding, so the file is 54 + 4 = 58 bytes. The fields at 2, 10
// and 28 are the file size, the pixel offset and the depth, and the pixels are stored blue, green,
// red.
TEST(BitmapWriter, OnePixelImageIsFiftyEightBytes) {
    TempDir dir;
    const sImage one = test::MakeImage(1, 1, [](int, int) { return RGB(1, 2, 3); });
    ASSERT_TRUE(SaveBitmap(dir.File("one.bmp"), one));
    const auto bytes = ReadFileBytes(dir.File("one.bmp"));
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_EQ(BytesToInt(bytes, 2, 4), 58);
    EXPECT_EQ(BytesToInt(bytes, 10, 4), 54);
    EXPECT_EQ(BytesToInt(bytes, 28, 2), 24);
    EXPECT_EQ(BytesToInt(bytes, 38, 4), 3780);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 54, bytes.end()),
              (std::vector<std::uint8_t>{3, 2, 1, 0}));
}

TEST(BitmapWriter, EmptyImageIsTheHeaderAlone) {
    TempDir dir;
    ASSERT_TRUE(SaveBitmap(dir.File("empty.bmp"), sImage{}));
    EXPECT_EQ(ReadFileBytes(dir.File("empty.bmp")).size(), 54u);
}

// Writing into a folder that does not exist must fail as CannotWrite, naming the path and carrying
// ENOENT. The second half overwrites a 3-byte file with a 2x2 image (54 + 8 * 2 bytes). Afterwards
// the folder must hold only that file, so nothing temporary is left behind.
TEST(BitmapWriter, FailedSaveNamesTheFileAndReplacingLeavesNoStrayFile) {
    TempDir dir;
    const std::string missing = dir.File("missing-folder/x.bmp");
    const Status failed = SaveBitmap(missing, test::MakeNoiseImage(3, 3));
    EXPECT_EQ(failed.Kind(), StatusKind::CannotWrite);
    EXPECT_EQ(failed.Text(), "");  // the writer has no message of its own
    EXPECT_EQ(failed.Path(), missing);
    EXPECT_EQ(failed.SystemError(), ENOENT);
    // A save that cannot complete never truncates the file already there.
    const std::string path = dir.File("keep.bmp");
    WriteFileBytes(path, {1, 2, 3});
    sImage bad = test::MakeNoiseImage(2, 2);
    ASSERT_TRUE(SaveBitmap(path, bad));
    EXPECT_EQ(ReadFileBytes(path).size(), 54u + 8 * 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// One report per row, rounded: 100 / 3 = 33.3 gives 33 and 200 / 3 = 66.7 gives 67.
TEST(BitmapWriter, ProgressEndsAtOneHundredOncePerRow) {
    TempDir dir;
    std::vector<std::int32_t> reports;
    ASSERT_TRUE(SaveBitmap(dir.File("p.bmp"), test::MakeNoiseImage(4, 3),
                           [&](std::int32_t p) { reports.push_back(p); }));
    EXPECT_EQ(reports, (std::vector<std::int32_t>{33, 67, 100}));
}

struct PaletteCase {
    const char* name;
    BitmapLayout layout;
    std::vector<std::vector<TColor>> expected;  // top row first
};

// Each case pairs hand-packed rows with the colours they must decode to. The palette index is
// shown in the packed bits, for example 0x1F at 4 bits is index 1 followed by index 15.
std::vector<PaletteCase> PaletteCases() {
    const std::vector<TColor> two = {kBlack, kWhite};
    std::vector<TColor> sixteen(16), all(256);
    for (int i = 0; i < 16; ++i) sixteen[i] = RGB(std::uint8_t(i * 16), std::uint8_t(255 - i), 7);
    for (int i = 0; i < 256; ++i)
        all[i] = RGB(std::uint8_t(i), std::uint8_t(i / 2), std::uint8_t(255 - i));
    std::vector<PaletteCase> cases;
    // 1 bit, width 9: the ninth pixel is the most significant bit of the second byte.
    cases.push_back({"1bit-width9",
                     {9, 2, 1, two, {{0b10100000, 0b10000000}, {0b01011111, 0b00000000}}},
                     {{kWhite, kBlack, kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite},
                      {kBlack, kWhite, kBlack, kWhite, kWhite, kWhite, kWhite, kWhite, kBlack}}});
    // 4 bits: the high nibble is the even pixel.
    cases.push_back({"4bit-width3",
                     {3, 1, 4, sixteen, {{0x1F, 0x20}}},
                     {{sixteen[1], sixteen[15], sixteen[2]}}});
    // 8 bits, widths 15 and 33: row padding of 1 and 3 bytes.
    std::vector<std::uint8_t> r15(15), r33(33);
    std::vector<TColor> e15, e33;
    for (int x = 0; x < 15; ++x) r15[x] = std::uint8_t(x * 17), e15.push_back(all[x * 17]);
    for (int x = 0; x < 33; ++x) r33[x] = std::uint8_t(255 - x), e33.push_back(all[255 - x]);
    cases.push_back({"8bit-width15", {15, 2, 8, all, {r15, r15}}, {e15, e15}});
    cases.push_back({"8bit-width33", {33, 1, 8, all, {r33}}, {e33}});
    // 16 bits, 5-5-5 with the five bits widened to eight.
    cases.push_back({"16bit", {2, 1, 16, {}, {{0x00, 0x7C, 0x1F, 0x00}}}, {{kRed, kBlue}}});
    // 32 bits: blue, green, red, unused.
    cases.push_back(
        {"32bit", {2, 1, 32, {}, {{0, 255, 0, 9, 1, 2, 3, 9}}}, {{kGreen, RGB(3, 2, 1)}}});
    cases.push_back({"24bit",
                     {2, 2, 24, {}, {Packed24({kRed, kGreen}), Packed24({kBlue, kWhite})}},
                     {{kRed, kGreen}, {kBlue, kWhite}}});
    return cases;
}

// Pixels are indexed column then row, whereas expected is stored row then column, hence the
// swapped indices. The file info must name the file, its format and its byte size.
TEST(BitmapReader, DecodesEveryDepthPixelExact) {
    TempDir dir;
    for (const PaletteCase& c : PaletteCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("p.bmp");
        WriteFileBytes(path, BuildBitmap(c.layout));
        sImage image;
        sFichier info;
        const Status status = LoadBitmap(path, image, {}, &info);
        ASSERT_TRUE(status.Ok()) << status.Message();
        EXPECT_FALSE(status.Truncated());
        ASSERT_EQ(image.Width, c.layout.width);
        ASSERT_EQ(image.Height, c.layout.height);
        EXPECT_EQ(image.BitsPerPixel, c.layout.bits);
        for (std::int32_t y = 0; y < image.Height; ++y)
            for (std::int32_t x = 0; x < image.Width; ++x)
                EXPECT_EQ(image.Pixels[x][y], c.expected[y][x]) << "at " << x << "," << y;
        EXPECT_EQ(info.Name, "p.bmp");
        EXPECT_EQ(info.Format, "Image BMP Windows");
        EXPECT_EQ(info.Size, std::int32_t(ReadFileBytes(path).size()));
    }
}

TEST(BitmapReader, NbColorsFollowsTheDepth) {
    TempDir dir;
    const std::map<std::uint16_t, std::int32_t> expected = {
        {1, 2}, {4, 16}, {8, 256}, {16, 65536}, {24, 16777216}};
    for (const PaletteCase& c : PaletteCases()) {
        // The 32-bit case has no entry in the map and is skipped.
        if (!expected.count(c.layout.bits)) continue;
        WriteFileBytes(dir.File("c.bmp"), BuildBitmap(c.layout));
        sImage image;
        ASSERT_TRUE(LoadBitmap(dir.File("c.bmp"), image));
        EXPECT_EQ(image.NbColors, expected.at(c.layout.bits));
    }
}

TEST(BitmapReader, LongerHeadersAreReadAsAWhole) {
    TempDir dir;
    // Setting headerSize to 124 zero-fills the extra header bytes and moves the pixel offset to 14
    // + 124 = 138, so the pixels are only right if the reader skips the whole declared header.
    BitmapLayout layout{2, 1, 24, {}, {Packed24({kRed, kBlue})}};
    layout.headerSize = 124;  // a version-5 header
    WriteFileBytes(dir.File("v5.bmp"), BuildBitmap(layout));
    sImage image;
    ASSERT_TRUE(LoadBitmap(dir.File("v5.bmp"), image));
    EXPECT_EQ(image.Pixels[0][0], kRed);
    EXPECT_EQ(image.Pixels[1][0], kBlue);
}

struct RefusalCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    StatusKind kind;
    const char* message;
};

std::vector<RefusalCase> RefusalCases() {
    // A valid 2x2 red 24-bit file. Each case built through with copies it and changes exactly one
    // field.
    const BitmapLayout good{2, 2, 24, {}, {Packed24({kRed, kRed}), Packed24({kRed, kRed})}};
    auto with = [&](auto change) {
        BitmapLayout s = good;
        change(s);
        return BuildBitmap(s);
    };
    std::vector<RefusalCase> cases;
    auto badSignature = BuildBitmap(good);
    // Changes the second signature byte, so the file no longer starts with the two expected
    // letters.
    badSignature[1] = 'X';
    constexpr StatusKind kWrong = StatusKind::WrongType, kUnsupported = StatusKind::Unsupported,
                         kDamaged = StatusKind::Damaged;
    const char* const kNotSupported = msg::kFormatNotSupported;
    cases.push_back({"signature", badSignature, kWrong, kNotSupported});
    cases.push_back({"text file", {'h', 'e', 'l', 'l', 'o', '\n'}, kWrong, kNotSupported});
    cases.push_back({"empty file", {}, kWrong, kNotSupported});
    cases.push_back(
        {"reserved", with([](BitmapLayout& s) { s.reserved = 1; }), kWrong, kNotSupported});
    cases.push_back(
        {"planes", with([](BitmapLayout& s) { s.planes = 2; }), kUnsupported, kNotSupported});
    cases.push_back({"compression", with([](BitmapLayout& s) { s.compression = 1; }), kUnsupported,
                     kNotSupported});
    // Eight bits with a full 256-entry palette and coloursUsed = 256 is still expected to be
    // refused as unsupported.
    cases.push_back({"colours used 256", with([](BitmapLayout& s) {
                         s.bits = 8;
                         s.coloursUsed = 256;
                         s.palette.assign(256, kRed);
                         s.rows = {{0, 0}, {0, 0}};
                     }),
                     kUnsupported, kNotSupported});
    cases.push_back({"header size 11", with([](BitmapLayout& s) { s.headerSize = 11; }),
                     kUnsupported, kNotSupported});
    cases.push_back({"header size 1045", with([](BitmapLayout& s) { s.headerSize = 1045; }),
                     kUnsupported, kNotSupported});
    cases.push_back({"core header (12 bytes)", with([](BitmapLayout& s) { s.headerSize = 12; }),
                     kUnsupported, kNotSupported});
    cases.push_back(
        {"depth 2", with([](BitmapLayout& s) { s.bits = 2; }), kUnsupported, kNotSupported});
    // A size field that disagrees with the file length is treated as damage and reported with the
    // general error message, unlike the format refusals above.
    cases.push_back({"file size 0", with([](BitmapLayout& s) { s.fileSizeField = 0; }), kDamaged,
                     msg::kGeneralError});
    cases.push_back({"file size too large",
                     with([](BitmapLayout& s) { s.fileSizeField = 1 << 20; }), kDamaged,
                     msg::kGeneralError});
    // Negative height, marking a top-down file, is refused as damaged rather than read upside
    // down.
    cases.push_back({"top-down height", with([](BitmapLayout& s) { s.height = -2; }), kDamaged,
                     msg::kGeneralError});
    cases.push_back({"negative width", with([](BitmapLayout& s) { s.width = -2; }), kDamaged,
                     msg::kGeneralError});
    // A 60-byte file claiming 100000 x 100000 pixels: refused before anything is allocated.
    cases.push_back({"dimensions the file cannot justify", with([](BitmapLayout& s) {
                         s.width = 100000;
                         s.height = 100000;
                         // Only one row is supplied, while the header claims 100000 rows of 100000
                         // pixels.
                         s.rows = {{1, 2, 3, 4, 5, 6}};
                     }),
                     kDamaged, msg::kGeneralError});
    auto truncatedHeader = BuildBitmap(good);
    truncatedHeader.resize(30);
    // The original size field fits in its first byte, so setting byte 2 to 30 makes the field
    // match the 30-byte file. The refusal therefore comes from the header being cut short, not
    // from a size mismatch.
    truncatedHeader[2] = 30;
    cases.push_back({"header cut short", truncatedHeader, kDamaged, msg::kGeneralError});
    return cases;
}

// The image is pre-filled with noise and the info given a name, so that any partial write by a
// refused load is detected.
TEST(BitmapReader, RefusedFilesGiveTheirMessageAndLeaveTheImageAsItWas) {
    TempDir dir;
    for (const RefusalCase& c : RefusalCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("bad.bmp");
        WriteFileBytes(path, c.bytes);
        sImage image = test::MakeNoiseImage(3, 2);
        const PixGrid before = image.Pixels;
        sFichier info;
        info.Name = "previous";
        const Status status = LoadBitmap(path, image, {}, &info);
        EXPECT_EQ(status.Kind(), c.kind);
        EXPECT_EQ(status.Text(), c.message);
        EXPECT_EQ(status.FileProblem(), "");
        EXPECT_EQ(image.Pixels, before);
        EXPECT_EQ(image.Width, 3);
        EXPECT_EQ(image.Height, 2);
        EXPECT_EQ(info.Name, "previous");
    }
}

// A file that cannot be opened is refused as an unsupported format, and the status says which
// file and why.
TEST(BitmapReader, MissingFileIsRefusedAsAnUnsupportedFormatNamingTheFile) {
    sImage image;
    const Status status = LoadBitmap("/nonexistent/x.bmp", image);
    // The status keeps the system error, and Message joins the quoted path with strerror's text.
    EXPECT_EQ(status.Kind(), StatusKind::CannotOpen);
    EXPECT_EQ(status.Text(), msg::kFormatNotSupported);
    EXPECT_EQ(status.SystemError(), ENOENT);
    EXPECT_EQ(status.Message(),
              std::string("Impossible d'ouvrir le fichier « /nonexistent/x.bmp » : ") +
                  std::strerror(ENOENT));
}

// mkfifo creates a pipe with no writer. A reader that opened it in blocking mode would hang here
// instead of returning CannotOpen.
TEST(BitmapReader, ANamedPipeIsRefusedWithoutBlocking) {
    TempDir dir;
    const std::string path = dir.File("pipe.bmp");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    sImage image;
    const Status status = LoadBitmap(path, image);
    EXPECT_EQ(status.Kind(), StatusKind::CannotOpen);
    EXPECT_EQ(status.Text(), msg::kFormatNotSupported);
}

// With a stride of 8, the file keeps the header, the bottom row of blue and 2 bytes of the middle
// row. The middle row holds less than one pixel, so the top two rows stay black.
TEST(BitmapReader, ShortFileLoadsThePresentRowsAndLeavesTheRestBlack) {
    TempDir dir;
    BitmapLayout layout{
        2,
        3,
        24,
        {},
        {Packed24({kRed, kRed}), Packed24({kGreen, kGreen}), Packed24({kBlue, kBlue})}};
    auto bytes = BuildBitmap(layout);
    // Keep the bottom row (stored first) and half a pixel of the middle one; the size field
    // must still match the file on disk.
    bytes.resize(54 + 8 + 2);
    // The original size of 54 + 24 = 78 fits in one byte, so writing the low byte alone makes the
    // field equal the cut length of 64.
    bytes[2] = std::uint8_t(bytes.size());
    WriteFileBytes(dir.File("short.bmp"), bytes);
    sImage image;
    const Status status = LoadBitmap(dir.File("short.bmp"), image);
    EXPECT_TRUE(status.Ok());
    EXPECT_TRUE(status.Truncated());
    EXPECT_EQ(status.Text(), "");
    EXPECT_EQ(image.Pixels[0][2], kBlue);
    EXPECT_EQ(image.Pixels[1][2], kBlue);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(image.Pixels[x][y], kBlack);
}

// A zero width leaves no pixel grid at all, yet the height from the header is still reported.
TEST(BitmapReader, ZeroWidthGivesAnEmptyImage) {
    TempDir dir;
    WriteFileBytes(dir.File("z.bmp"), BuildBitmap({0, 5, 24, {}, {}}));
    sImage image = test::MakeNoiseImage(2, 2);
    const Status status = LoadBitmap(dir.File("z.bmp"), image);
    EXPECT_TRUE(status.Ok());
    EXPECT_FALSE(status.Truncated());
    EXPECT_EQ(image.Width, 0);
    EXPECT_EQ(image.Height, 5);
    EXPECT_TRUE(image.Pixels.IsNull());
}

TEST(BitmapReader, ReportsProgressAfterEachRow) {
    TempDir dir;
    ASSERT_TRUE(SaveBitmap(dir.File("r.bmp"), test::MakeNoiseImage(3, 4)));
    std::vector<std::int32_t> reports;
    sImage image;
    ASSERT_TRUE(
        LoadBitmap(dir.File("r.bmp"), image, [&](std::int32_t p) { reports.push_back(p); }));
    // Four rows give reports at every quarter, ending exactly at 100.
    EXPECT_EQ(reports, (std::vector<std::int32_t>{25, 50, 75, 100}));
}

TEST(BitmapGridReader, HandsOverTheValuesAndAGridOfItsOwn) {
    TempDir dir;
    // Index 2 of PaletteCases is the 8-bit, width-15 case.
    const PaletteCase c = PaletteCases()[2];  // 8 bits, width 15
    WriteFileBytes(dir.File("g.bmp"), BuildBitmap(c.layout));
    std::int32_t h = 0, w = 0, size = 0, bits = 0;
    PixGrid grid;
    ASSERT_TRUE(LoadBitmapGrid(dir.File("g.bmp"), h, w, size, bits, grid));
    EXPECT_EQ(h, 2);
    EXPECT_EQ(w, 15);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(size, std::int32_t(ReadFileBytes(dir.File("g.bmp")).size()));
    // The grid is indexed like image pixels, column then row, so grid[14][1] is the last pixel of
    // the bottom row.
    EXPECT_EQ(grid[14][1], c.expected[1][14]);

    // A refused file empties the grid; the size is measured before any check.
    WriteFileBytes(dir.File("t.bmp"), {'n', 'o', 'p', 'e'});
    const Status status = LoadBitmapGrid(dir.File("t.bmp"), h, w, size, bits, grid);
    EXPECT_EQ(status.Kind(), StatusKind::WrongType);
    EXPECT_EQ(status.Text(), msg::kFormatNotSupported);
    // The size is still written for a refused file: the 4 bytes of the text.
    EXPECT_EQ(size, 4);
    EXPECT_TRUE(grid.IsNull());
}

// 0x42 0x4D read as two bytes give 0x4D42; 3A 00 00 00 gives 58; four 0xFF bytes give -1, showing
// the result is a signed 32-bit value.
TEST(BytesToInt, ReadsLittleEndianIn32Bits) {
    const std::vector<std::uint8_t> bytes = {0x42, 0x4D, 0x3A, 0x00, 0x00,
                                             0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(BytesToInt(bytes, 0, 2), 0x4D42);
    EXPECT_EQ(BytesToInt(bytes, 2, 4), 58);
    EXPECT_EQ(BytesToInt(bytes, 6, 4), -1);
}

}  // namespace
}  // namespace kav
