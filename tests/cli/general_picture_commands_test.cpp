// kav with pictures of the general reader: PNG in, JKAV through, PNG out; the refusals of bad
// files (a French message naming the file, status 1, nothing written); --import and its hint.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/image_formats.h"
#include "image/bitmap.h"
#include "image/byte_order.h"
#include "image/messages.h"
#include "imageio/general_image.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "support/test_support.h"

namespace kav::cli {
namespace {

using test::RunCommand;

// Reads through the general reader; on failure it records an error but still returns the image, so
// the checks that follow still run.
sImage ReadGeneral(const std::string& path) {
    sImage image;
    EXPECT_TRUE(imageio::ReadPicture(path, image)) << path;
    return image;
}

// An 8-bit bitmap with a palette whose colours-used field says 256: what most editors write,
// and what the bitmap reader refuses.
std::vector<std::uint8_t> PaletteBitmapWithColourCount() {
    // Rows of 6 one-byte pixels are padded to 8, the multiple of 4 bitmaps need. Pixels start
    // after the 14-byte file header, the 40-byte info header and 256 four-byte palette entries, at
    // 1078.
    const std::uint32_t width = 6, height = 3, stride = 8, offset = 14 + 40 + 1024;
    std::vector<std::uint8_t> out = {'B', 'M'};
    // The file size field: 1078 plus 24 pixel bytes, 1102.
    AppendLittleEndian(out, offset + stride * height, 4);
    AppendLittleEndian(out, 0, 4);
    AppendLittleEndian(out, offset, 4);
    // A positive height puts the bottom row first in the file.
    for (std::uint32_t field : {40u, width, height}) AppendLittleEndian(out, field, 4);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, 8, 2);
    // No compression, 24 bytes of pixels, equal resolutions, and a colours-used count of 256.
    for (std::uint32_t field : {0u, stride * height, 2835u, 2835u, 256u, 0u})
        AppendLittleEndian(out, field, 4);
    // Entry i is i * 0x010203 stored little-endian; for entry 9 the bytes are blue 27, green 18
    // and red 9.
    for (std::uint32_t i = 0; i < 256; ++i) AppendLittleEndian(out, i * 0x010203u, 4);
    // Byte i holds i * 9 modulo 256, so the bottom row's second byte is 9.
    for (std::uint32_t i = 0; i < stride * height; ++i) out.push_back(std::uint8_t(i * 9));
    return out;
}

TEST(GeneralPictureCommands, PngToJkavAndBackToPng) {
    test::TempDir dir;
    const sImage source = test::MakePhotoLikeImage(48, 40, 4);
    ASSERT_TRUE(SaveBitmap(dir.File("source.bmp"), source));
    // Each step reads what an earlier step wrote, so the order matters; every conversion gets
    // --quality 90.
    for (const auto& [in, out] : {std::pair{"source.bmp", "x.png"},
                                  {"x.png", "y.jkav"},
                                  {"y.jkav", "z.png"},
                                  {"x.png", "x.pkav"},
                                  {"source.bmp", "direct.jkav"}}) {
        const auto outcome =
            RunCommand(RunConvert, {dir.File(in), dir.File(out), "--quality", "90"});
        ASSERT_EQ(outcome.status, kSuccess) << in << " -> " << out << ": " << outcome.err;
    }
    EXPECT_EQ(ReadGeneral(dir.File("x.png")).Pixels, source.Pixels);  // PNG is lossless
    sImage decoded, lossless;
    ASSERT_TRUE(LoadJKAV(dir.File("y.jkav"), decoded, {}, nullptr));
    // The PNG written from the JKAV holds the decoded pixels unchanged.
    EXPECT_EQ(ReadGeneral(dir.File("z.png")).Pixels, decoded.Pixels);
    // The PNG holds the bitmap's very pixels, so its JKAV is the bitmap's, byte for byte.
    EXPECT_EQ(test::ReadFileBytes(dir.File("y.jkav")),
              test::ReadFileBytes(dir.File("direct.jkav")));
    // PKAV made from the PNG gives back the source pixels.
    ASSERT_TRUE(LoadPKAV(dir.File("x.pkav"), lossless, {}, nullptr));
    EXPECT_EQ(lossless.Pixels, source.Pixels);

    // The expected size is read from disk rather than fixed; 16777216 is 2 to the 24th.
    const auto info = RunCommand(RunInfo, {dir.File("x.png")});
    EXPECT_EQ(info.status, kSuccess);
    EXPECT_EQ(info.out,
              "Nom: x.png\nFormat: Image PNG\nLargeur (pix): 48\nHauteur (pix): 40\n"
              "Taille (octets): " +
                  std::to_string(std::filesystem::file_size(dir.File("x.png"))) +
                  "\nCouleurs: 16777216\n");
    // Identical pixels give a mean square error of 0.
    const auto compare = RunCommand(RunCompare, {dir.File("source.bmp"), dir.File("x.png")});
    EXPECT_EQ(compare.out, "EQM = 0\n");
}

TEST(GeneralPictureCommands, BadFilesAreRefusedNamingThemAndNothingIsWritten) {
    test::TempDir dir;
    ASSERT_TRUE(SaveBitmap(dir.File("good.bmp"), test::MakeNoiseImage(8, 8)));
    for (const char* out : {"good.png", "good.jkav"})
        ASSERT_EQ(RunCommand(RunConvert, {dir.File("good.bmp"), dir.File(out)}).status, kSuccess);
    std::vector<std::uint8_t> corrupt = test::ReadFileBytes(dir.File("good.png"));
    // Flips every fifth byte from offset 40, past the signature and the 33-byte header chunk. The
    // last 20 bytes are left alone, so the file still begins and ends like a PNG.
    for (std::size_t i = 40; i + 20 < corrupt.size(); i += 5) corrupt[i] ^= 0xA5;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;  // the message, after "kav: " and before the file's path
    };
    // lying.png holds JKAV bytes and empty.png holds nothing; both draw the file message, the
    // others the picture message.
    const Case cases[] = {
        {"corrupt.png", corrupt, "L'image « "},
        {"corrupt.jpg", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x03, 0x42, 0x13}, "L'image « "},
        {"lying.png", test::ReadFileBytes(dir.File("good.jkav")), "Le fichier « "},
        {"huge.png", test::PngClaiming(60000, 60000), "L'image « "},
        {"empty.png", {}, "Le fichier « "},
    };
    for (const Case& c : cases) {
        const std::string in = dir.File(c.name), out = dir.File(std::string(c.name) + ".jkav");
        test::WriteFileBytes(in, c.bytes);
        const auto outcome = RunCommand(RunConvert, {in, out});
        EXPECT_EQ(outcome.status, kFailure) << c.name;
        // kav's own line (a decoder's library may have said something before it).
        const std::size_t own = outcome.err.find("kav: ");
        ASSERT_NE(own, std::string::npos) << c.name;
        // kav's line must begin with the expected words and then the path in French quotes.
        EXPECT_EQ(outcome.err.find(std::string("kav: ") + c.says + in + " »"), own)
            << c.name << ": " << outcome.err;
        // The first newline after it is the last character, so kav says one line and it ends the
        // output.
        EXPECT_EQ(outcome.err.find('\n', own), outcome.err.size() - 1) << c.name;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
    }
    // Describing the oversized PNG reports its claimed size and nothing else on standard error.
    const auto huge = RunCommand(RunInfo, {dir.File("huge.png")});
    EXPECT_EQ(huge.err, "kav: L'image « " + dir.File("huge.png") +
                            " » est trop grande (60000 x 60000 pixels)\n");
}

TEST(GeneralPictureCommands, ABitmapTheBitmapReaderRefusesIsImported) {
    test::TempDir dir;
    const std::string bitmap = dir.File("palette.bmp"), out = dir.File("out.pkav");
    test::WriteFileBytes(bitmap, PaletteBitmapWithColourCount());
    // The bitmap reader refuses it: the not-supported message plus a hint to use --import, and no
    // output made.
    const auto refused = RunCommand(RunConvert, {bitmap, out});
    EXPECT_EQ(refused.status, kFailure);
    EXPECT_EQ(refused.err, std::string("kav: ") + msg::kFormatNotSupported +
                               "\nkav : ce bitmap peut être lu avec --import\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    // With --import, the same file goes through the general reader.
    const auto imported = RunCommand(RunConvert, {bitmap, out, "--import"});
    ASSERT_EQ(imported.status, kSuccess) << imported.err;
    sImage read;
    ASSERT_TRUE(LoadPKAV(out, read, {}, nullptr));
    ASSERT_EQ(read.Width, 6);
    // Palette entry i holds blue 3i, green 2i, red i; the bottom row's second pixel (the file's
    // byte 9) is entry 9.
    EXPECT_EQ(read.Pixels[1][2], RGB(9, 18, 27));

    // Not a bitmap at all: the bitmap reader's refusal alone.
    test::WriteFileBytes(dir.File("text.bmp"), {'h', 'i'});
    // A file that is not a bitmap at all gets the refusal without the hint.
    const auto text = RunCommand(RunConvert, {dir.File("text.bmp"), out});
    EXPECT_EQ(text.err, std::string("kav: ") + msg::kFormatNotSupported + "\n");
}

TEST(GeneralPictureCommands, TheRouteFollowsTheExtension) {
    struct Case {
        const char* path;
        bool import;
        PictureRoute in, out;
    };
    // Extensions match in either case, and --import sends any input, even .txt, to the general
    // reader. GIF is read but not written, and WKAV is neither.
    const Case cases[] = {
        {"a.bmp", false, PictureRoute::Own, PictureRoute::Own},
        {"a.BMP", true, PictureRoute::General, PictureRoute::Own},
        {"a.jkav", false, PictureRoute::Own, PictureRoute::Own},
        {"a.PNG", false, PictureRoute::General, PictureRoute::General},
        {"a.jpeg", false, PictureRoute::General, PictureRoute::General},
        {"a.gif", false, PictureRoute::General, PictureRoute::None},
        {"a.wkav", false, PictureRoute::None, PictureRoute::None},
        {"a.txt", false, PictureRoute::None, PictureRoute::None},
        {"a.txt", true, PictureRoute::General, PictureRoute::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputRoute(c.path, c.import), c.in) << c.path;
        EXPECT_EQ(OutputRoute(c.path), c.out) << c.path;
    }
}

}  // namespace
}  // namespace kav::cli
