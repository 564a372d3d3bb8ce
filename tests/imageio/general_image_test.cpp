// The general picture reader and writer against Qt's own decoding: every picture of the table
// is made by Qt (or by hand, for the bitmap variants Qt does not write), read back, and compared
// pixel by pixel with what QImage makes of the same file.
#include "imageio/general_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cmath>
#include <filesystem>
#include <functional>

#include "image/bitmap.h"
#include "image/byte_order.h"
#include "image/messages.h"
#include "refusal_check.h"
#include "support/test_support.h"

namespace kav::imageio {
namespace {

std::vector<std::uint8_t> Encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format;
    return {bytes.begin(), bytes.end()};
}

QImage Pattern(QImage::Format format, int width = 37, int height = 23) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(
                x, y, QColor(x * 7 % 256, y * 11 % 256, (x * y) % 256, (x * 29 + y * 3) % 256));
    return image;
}

QImage Palette(int width = 37, int height = 23) {
    QImage image(width, height, QImage::Format_Indexed8);
    for (int i = 0; i < 40; ++i) image.setColor(i, qRgb(i * 6, 255 - i * 5, i * i % 256));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, uint((x + 3 * y) % 40));
    return image;
}

QImage Sixteen() {
    QImage image(29, 17, QImage::Format_RGBX64);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgba64*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = QRgba64::fromRgba64(quint16(x * 2311 + y * 7), quint16(y * 3851 + 128),
                                          quint16((x * y * 977) ^ 0x55AA), 65535);
    }
    return image;
}

// A 24-bit bitmap of ours turned top-down: negative height, rows from the top.
std::vector<std::uint8_t> TopDownBitmap() {
    test::TempDir dir;
    const sImage picture = test::MakeNoiseImage(13, 9, 5);
    EXPECT_TRUE(SaveBitmap(dir.File("a.bmp"), picture));
    std::vector<std::uint8_t> bytes = test::ReadFileBytes(dir.File("a.bmp"));
    const std::size_t stride = (13 * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> flipped(bytes.begin(), bytes.begin() + 54);
    for (int row = 8; row >= 0; --row)
        flipped.insert(flipped.end(), bytes.begin() + 54 + std::ptrdiff_t(row * stride),
                       bytes.begin() + 54 + std::ptrdiff_t((row + 1) * stride));
    const std::uint32_t height = std::uint32_t(-9);
    for (int i = 0; i < 4; ++i) flipped[22 + i] = std::uint8_t(height >> (8 * i));
    return flipped;
}

// A 32-bit bitmap with bit fields (compression 3), masks after a 40-byte header.
std::vector<std::uint8_t> BitFieldBitmap() {
    const std::uint32_t width = 11, height = 7, offset = 14 + 40 + 12;
    std::vector<std::uint8_t> out = {'B', 'M'};
    AppendLittleEndian(out, offset + width * height * 4, 4);
    AppendLittleEndian(out, 0, 4);
    AppendLittleEndian(out, offset, 4);
    for (std::uint32_t field : {40u, width, height}) AppendLittleEndian(out, field, 4);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, 32, 2);
    for (std::uint32_t field : {3u, width * height * 4, 2835u, 2835u, 0u, 0u})
        AppendLittleEndian(out, field, 4);
    for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu})
        AppendLittleEndian(out, mask, 4);
    for (std::uint32_t i = 0; i < width * height; ++i)
        AppendLittleEndian(out, (i * 2654435761u) & 0x00FFFFFFu, 4);
    return out;
}

// What QImage makes of bytes, in 8-bit RGB; transparent pixels composed over white by the
// plain formula.
QImage QtReference(const std::vector<std::uint8_t>& bytes) {
    QImage decoded = QImage::fromData(bytes.data(), int(bytes.size()));
    if (!decoded.hasAlphaChannel()) return decoded.convertToFormat(QImage::Format_RGB888);
    decoded = decoded.convertToFormat(QImage::Format_ARGB32);
    QImage over(decoded.size(), QImage::Format_RGB888);
    for (int y = 0; y < decoded.height(); ++y)
        for (int x = 0; x < decoded.width(); ++x) {
            const QRgb p = decoded.pixel(x, y);
            const auto mix = [&](int c) {
                return int(std::nearbyint((c * qAlpha(p) + 255.0 * (255 - qAlpha(p))) / 255.0));
            };
            over.setPixel(x, y, qRgb(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p))));
        }
    return over;
}

struct PictureCase {
    const char* what;
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    const char* format;  // as the information table names it
};

TEST(GeneralImage, ReadsWhatQtDecodesAsRgb) {
    const PictureCase cases[] = {
        {"PNG 8-bit palette", "palette.png", [] { return Encode(Palette(), "png"); }, "Image PNG"},
        {"PNG RGBA", "rgba.png", [] { return Encode(Pattern(QImage::Format_ARGB32), "png"); },
         "Image PNG"},
        {"greyscale PNG", "grey.png",
         [] {
             return Encode(Pattern(QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8),
                           "png");
         },
         "Image PNG"},
        {"JPEG", "photo.jpg",
         [] { return Encode(Pattern(QImage::Format_RGB32, 45, 31), "jpeg", 90); }, "Image JPEG"},
        {"16-bit PNG", "deep.png", [] { return Encode(Sixteen(), "png"); }, "Image PNG"},
        {"palette BMP with a colour count", "palette.bmp", [] { return Encode(Palette(), "bmp"); },
         "Image BMP"},
        {"top-down BMP", "topdown.bmp", TopDownBitmap, "Image BMP"},
        {"32-bit bit-field BMP", "fields.bmp", BitFieldBitmap, "Image BMP"},
        {"JPEG named .png", "lying.png",
         [] { return Encode(Pattern(QImage::Format_RGB32), "jpeg"); }, "Image JPEG"},
    };
    test::TempDir dir;
    for (const PictureCase& c : cases) {
        const std::vector<std::uint8_t> bytes = c.make();
        test::WriteFileBytes(dir.File(c.name), bytes);
        const QImage expected = QtReference(bytes);
        ASSERT_FALSE(expected.isNull()) << c.what;
        sImage image;
        image.BitsPerPixel = 8;
        sFichier info;
        ASSERT_TRUE(ReadPicture(dir.File(c.name), image, &info)) << c.what;
        ASSERT_EQ(image.Width, expected.width()) << c.what;
        ASSERT_EQ(image.Height, expected.height()) << c.what;
        EXPECT_EQ(image.Pixels.Columns(), image.Width) << c.what;
        EXPECT_EQ(image.NbColors, 16777216) << c.what;
        EXPECT_EQ(image.BitsPerPixel, 8) << c.what;
        EXPECT_EQ(info.Name, c.name) << c.what;
        EXPECT_EQ(info.Format, c.format) << c.what;
        EXPECT_EQ(info.Size, std::int32_t(bytes.size())) << c.what;
        int wrong = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb want = expected.pixel(x, y);
                if (image.Pixels[x][y] != RGB(std::uint8_t(qRed(want)), std::uint8_t(qGreen(want)),
                                              std::uint8_t(qBlue(want))))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(GeneralImage, TheBitmapVariantsAreOnesTheBitmapReaderRefuses) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("palette.bmp"), Encode(Palette(), "bmp"));
    sImage image;
    const Status status = LoadBitmap(dir.File("palette.bmp"), image, {}, nullptr);
    EXPECT_EQ(status.Text(), msg::kFormatNotSupported);
}

TEST(GeneralImage, RefusesBadInputNamingTheFileAndKeepsThePicture) {
    test::TempDir dir;
    std::vector<std::uint8_t> corruptPng = Encode(Pattern(QImage::Format_RGB32), "png");
    for (std::size_t i = 40; i < corruptPng.size() - 20; i += 7) corruptPng[i] ^= 0x5A;
    std::vector<std::uint8_t> corruptJpeg = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x02};
    const std::vector<std::uint8_t> noise = test::RandomBytes(300, 3);
    corruptJpeg.insert(corruptJpeg.end(), noise.begin(), noise.end());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string text;  // what the refusal says, %s for the path
    };
    const Case cases[] = {
        {"corrupt.png", corruptPng, "L'image « %s » est endommagée ou incomplète"},
        {"corrupt.jpg", corruptJpeg, "L'image « %s » est endommagée ou incomplète"},
        {"text.png",
         {'h', 'e', 'l', 'l', 'o', '\n'},
         "Le fichier « %s » n'est pas une image d'un format connu"},
        {"huge.png", test::PngClaiming(60000, 60000),
         "L'image « %s » est trop grande (60000 x 60000 pixels)"},
        {"empty.png", {}, "Le fichier « %s » est vide"},
    };
    for (const Case& c : cases) test_support::ExpectRefusal(dir.File(c.name), c.bytes, c.text);
    EXPECT_LT(test::PngClaiming(60000, 60000).size(), 100u);
}

// A file cut anywhere: a picture whose sizes match its grid (JPEG fills what is missing), or a
// refusal naming the file; never a crash.
TEST(GeneralImage, EveryPrefixOfAPictureIsReadOrRefused) {
    for (const char* format : {"png", "jpeg", "bmp", "tiff"}) {
        const std::vector<std::uint8_t> whole =
            Encode(Pattern(QImage::Format_ARGB32, 21, 13), format);
        for (std::size_t length = 0; length < whole.size(); ++length) {
            sImage image = test::MakeNoiseImage(2, 2);
            const Status status = ReadPictureBytes(std::span(whole.data(), length), "coupé", image);
            ASSERT_EQ(image.Pixels.Columns(), image.Width) << format << " " << length;
            ASSERT_EQ(image.Pixels.Rows(), image.Height) << format << " " << length;
            if (!status.Ok())
                ASSERT_NE(status.Text().find("« coupé »"), std::string::npos)
                    << format << " " << length;
            else
                ASSERT_EQ(image.Width, 21) << format << " " << length;
        }
    }
}

TEST(GeneralImage, WritesWhatQtReadsBackExactly) {
    test::TempDir dir;
    const sImage picture = test::MakeNoiseImage(19, 12, 9);
    for (const char* name : {"out.png", "out.PPM", "out.tiff", "out.webp"}) {
        ASSERT_TRUE(WritePicture(dir.File(name), picture)) << name;
        const QImage back(QString::fromStdString(dir.File(name)));
        ASSERT_EQ(back.size(), QSize(19, 12)) << name;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 19; ++x) {
                const QRgb p = back.pixel(x, y);
                ASSERT_EQ(picture.Pixels[x][y], RGB(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)),
                                                    std::uint8_t(qBlue(p))))
                    << name;
            }
    }
}

}  // namespace
}  // namespace kav::imageio
