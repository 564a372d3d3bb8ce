// What the general reader refuses, and how it says so: every refusal names the file and leaves
// the earlier picture; a picture above the cap is refused from its header alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "image/byte_order.h"
#include "imageio/general_image.h"
#include "refusal_check.h"
#include "support/test_support.h"

namespace kav::imageio {
namespace {

std::vector<std::uint8_t> Written(const char* name, const sImage& picture) {
    test::TempDir dir;
    EXPECT_TRUE(WritePicture(dir.File(name), picture)) << name;
    return test::ReadFileBytes(dir.File(name));
}

// A baseline JPEG whose frame header claims 12-bit samples.
std::vector<std::uint8_t> TwelveBitJpeg() {
    std::vector<std::uint8_t> bytes = Written("a.jpg", test::MakeNoiseImage(16, 16));
    for (std::size_t i = 2; i + 4 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 4] = 12;
            break;
        }
    return bytes;
}

// A bitmap header claiming width x height, with no pixels after it.
std::vector<std::uint8_t> HugeBitmap(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {'B', 'M'};
    AppendLittleEndian(out, 54, 4);
    AppendLittleEndian(out, 0, 4);
    AppendLittleEndian(out, 54, 4);
    for (std::uint32_t field : {40u, width, height}) AppendLittleEndian(out, field, 4);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, 24, 2);
    for (int i = 0; i < 6; ++i) AppendLittleEndian(out, 0, 4);
    return out;
}

TEST(GeneralReaderRefusals, EachSaysWhatIsWrongNamingTheFile) {
    const std::string header = "P6\n70000 70000\n255\n";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string says;  // %s for the file's name
    };
    const Case cases[] = {
        {"texte.png",
         {'h', 'e', 'l', 'l', 'o', '\n'},
         "Le fichier « %s » n'est pas une image d'un format connu"},
        {"vide.png", {}, "Le fichier « %s » est vide"},
        {"douze.jpg", TwelveBitJpeg(), "L'image « %s » n'est pas lue : JPEG de 12 bits par canal"},
        {"enorme.png", test::PngClaiming(60000, 60000),
         "L'image « %s » est trop grande (60000 x 60000 pixels)"},
        {"enorme.bmp", HugeBitmap(40000, 40000),
         "L'image « %s » est trop grande (40000 x 40000 pixels)"},
        {"enorme.ppm",
         {header.begin(), header.end()},
         "L'image « %s » est trop grande (70000 x 70000 pixels)"},
        {"plat.bmp", HugeBitmap(0, 5), "L'image « %s » est endommagée ou incomplète"},
    };
    test::TempDir dir;
    for (const Case& c : cases) test_support::ExpectRefusal(dir.File(c.name), c.bytes, c.says);
}

TEST(GeneralReaderRefusals, OutlineTellsTheDeclaredSizeWithoutDecoding) {
    PictureOutline outline;
    ASSERT_TRUE(Recognise(test::PngClaiming(60000, 50000), &outline));
    EXPECT_EQ(outline.format, "png");
    EXPECT_EQ(outline.width, 60000);
    EXPECT_EQ(outline.height, 50000);
    const std::vector<std::uint8_t> text = {'h', 'i'};
    EXPECT_FALSE(Recognise(text));
}

TEST(GeneralWriter, WritesWhatItReadsBack) {
    test::TempDir dir;
    const sImage picture = test::MakeNoiseImage(19, 12, 9);
    for (const char* name : {"out.png", "out.PPM", "out.tiff", "out.webp"}) {
        ASSERT_TRUE(WritePicture(dir.File(name), picture)) << name;
        sImage back;
        ASSERT_TRUE(ReadPicture(dir.File(name), back)) << name;
        EXPECT_EQ(back.Pixels, picture.Pixels) << name;  // all lossless
    }
    sImage jpeg;
    ASSERT_TRUE(WritePicture(dir.File("out.jpg"), picture, 95));
    ASSERT_TRUE(ReadPicture(dir.File("out.jpg"), jpeg));
    EXPECT_EQ(jpeg.Width, 19);
    EXPECT_LT(std::filesystem::file_size(dir.File("out.jpg")),
              std::filesystem::file_size(dir.File("out.PPM")) * 2);
}

TEST(GeneralWriter, AWriteThatCannotHappenLeavesNoFile) {
    test::TempDir dir;
    const sImage picture = test::MakeNoiseImage(4, 4);
    EXPECT_EQ(WritePicture(dir.File("out.xyz"), picture).Message(),
              "Format d'image inconnu : « " + dir.File("out.xyz") + " »");
    EXPECT_EQ(WritePicture(dir.File("out.gif"), picture).Message(),
              "Format d'image inconnu : « " + dir.File("out.gif") + " »");
    EXPECT_EQ(WritePicture(dir.File("none/out.png"), picture).Kind(), StatusKind::CannotWrite);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(GeneralReader, KnowsTheCommonFormats) {
    for (const char* name : {"a.png", "a.JPG", "a.jpeg", "a.gif", "a.bmp", "a.pbm", "a.pgm",
                             "a.ppm", "a.tif", "a.tiff", "a.webp"})
        EXPECT_TRUE(CanRead(name)) << name;
    EXPECT_FALSE(CanRead("a.jkav"));
    for (const char* name : {"a.png", "a.jpg", "a.tif", "a.webp", "a.ppm"})
        EXPECT_TRUE(CanWrite(name)) << name;
}

}  // namespace
}  // namespace kav::imageio
