/*
 * Checks that bitmaps cross between this program and Qt's BMP support in both directions: files
 * written by SaveBitmap read back through QImage with every pixel equal, and 24-bit files Qt
 * writes load through LoadBitmap exactly, not truncated. The widths make row sizes that need
 * padding to four bytes, such as 9 pixels at 3 bytes each giving 27 bytes, padded to 28. A 1-bit
 * palette file Qt writes is expected to be refused with the program's French message.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "image/bitmap.h"
#include "support/test_support.h"

namespace kav {
namespace {

// Alpha is dropped; only red, green and blue are compared.
TColor ToColour(QRgb c) {
    return RGB(std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c)));
}

TEST(BitmapInterop, QtReadsOurBitmapsPixelExact) {
    test::TempDir dir;
    for (std::int32_t width : {1, 5, 15, 33, 344}) {
        SCOPED_TRACE(width);
        // Seeding with the width gives each size its own noise, the same on every run.
        const sImage source = test::MakeNoiseImage(width, 9, std::uint32_t(width));
        const std::string path = dir.File("ours.bmp");
        ASSERT_TRUE(SaveBitmap(path, source));
        QImage read(QString::fromStdString(path), "BMP");
        ASSERT_FALSE(read.isNull());
        ASSERT_EQ(read.width(), width);
        ASSERT_EQ(read.height(), 9);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(ToColour(read.pixel(x, y)), source.Pixels[x][y]);
    }
}

QImage Sample(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y, qRgb((x * 37 + y * 11) & 255, (x * 5 ^ y * 29) & 255, (x + y) * 13 & 255));
    return image;
}

TEST(BitmapInterop, WeReadQtWrittenTrueColourBitmapsPixelExact) {
    test::TempDir dir;
    for (int width : {1, 9, 15, 33, 101}) {
        SCOPED_TRACE(width);
        const QImage written = Sample(width, 7);
        const std::string path = dir.File("qt.bmp");
        ASSERT_TRUE(written.save(QString::fromStdString(path), "BMP"));
        sImage image;
        const Status status = LoadBitmap(path, image);
        ASSERT_TRUE(status.Ok() && !status.Truncated()) << status.Message();
        ASSERT_EQ(image.BitsPerPixel, 24);
        ASSERT_EQ(image.Width, width);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(image.Pixels[x][y], ToColour(written.pixel(x, y))) << x << "," << y;
    }
}

// Qt fills in the colours-used field of its palette bitmaps; such files are outside the
// format this program reads and are refused (palette bitmaps with the field at 0 read fine).
TEST(BitmapInterop, QtPaletteBitmapsWithAColoursUsedFieldAreRefused) {
    test::TempDir dir;
    const std::string path = dir.File("mono.bmp");
    ASSERT_TRUE(Sample(9, 7)
                    .convertToFormat(QImage::Format_Mono)
                    .save(QString::fromStdString(path), "BMP"));
    sImage image;
    EXPECT_EQ(LoadBitmap(path, image).Text(), "Ce format n'est pas supporté");
}

}  // namespace
}  // namespace kav
