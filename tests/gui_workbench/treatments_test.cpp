// The workbenches' pictures: the treatments on them and their enlarged copies.
#include "gui/workbench/treatments.h"

#include <QTest>

#include "gui/common/image_canvas.h"
#include "platform/draw_image.h"
#include "support/test_support.h"
#include "tests.h"

namespace kav::test {
namespace {

// The picture drawn on a canvas as the window has it: large enough for the blocks that
// reach past it, the rest white.
QImage Drawn(const sImage& image) {
    QImage canvas =
        platform::NewCanvasImage((image.Width / 8 + 1) * 8 + 5, (image.Height / 8 + 1) * 8 + 3);
    canvas.fill(gui::kBackground);
    platform::ImageCanvas surface(canvas);
    DrawImage(image, surface);
    return canvas;
}

}  // namespace

// The window's pictures go through the treatments on grids and come back: every pixel the
// treatment writes, in Qt's colour layout, and the others as they were.
void TreatmentsTest::picturesGoThroughTheTreatmentsAndBack() {
    const sImage picture = MakePhotoLikeImage(37, 29, 5);
    const QImage source = Drawn(picture);
    QImage before = platform::NewCanvasImage(source.width() + 4, source.height());
    before.fill(qRgb(1, 2, 3));
    DctBlock lum, chrom;
    for (int k = 0; k < 64; ++k) lum[k] = chrom[k] = 3 + k % 5;

    QImage quantified = before.copy();
    gui::QuantifyPicture(source, quantified, picture.Width, picture.Height, lum, chrom);
    PixGrid expected = platform::GridFromImage(before);
    QuantifyPicture(platform::GridFromImage(source), expected, picture.Width, picture.Height, lum,
                    chrom);
    QCOMPARE(platform::GridFromImage(quantified), expected);
    QCOMPARE(quantified.pixel(source.width() + 1, 0), before.pixel(source.width() + 1, 0));

    QImage subsampled = before.copy();
    gui::SubsamplePicture(Subsampling::Chrom, source, subsampled, picture.Width, picture.Height, 3);
    expected = platform::GridFromImage(before);
    SubsamplePicture(Subsampling::Chrom, platform::GridFromImage(source), expected, picture.Width,
                     picture.Height, 3);
    QCOMPARE(platform::GridFromImage(subsampled), expected);
    QCOMPARE(subsampled.pixel(36, 28), before.pixel(36, 28));  // past the last whole square
}

void TreatmentsTest::enlargementRepeatsEachPixel() {
    QImage source = platform::NewCanvasImage(3, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) source.setPixel(x, y, qRgb(x * 80, y * 90, 7));
    QImage target = platform::NewCanvasImage(12, 8);
    target.fill(gui::kBackground);
    gui::EnlargeCopy(source, source.rect(), 3, target, QPoint(5, 1));
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 8; ++y) {
            // Clipped at the right edge: columns 5 to 11 show source columns 0, 0, 0, 1, 1, 1, 2.
            const bool inside = x >= 5 && y >= 1 && y < 7;
            const QRgb expected =
                inside ? source.pixel((x - 5) / 3, (y - 1) / 3) : gui::kBackground;
            QCOMPARE(target.pixel(x, y), expected);
        }
    }
    // A factor below 1 paints nothing; a huge one paints the visible part without a long loop.
    QImage untouched = target.copy();
    gui::EnlargeCopy(source, source.rect(), 0, target, QPoint(0, 0));
    QCOMPARE(target, untouched);
    gui::EnlargeCopy(source, source.rect(), 1 << 30, target, QPoint(0, 0));
    QCOMPARE(target.pixel(11, 7), source.pixel(0, 0));
}

}  // namespace kav::test
