// The whole-picture treatments read and write scan lines in an order of their own; here they
// are held against the treatments as defined, written plainly (plain_treatments.h).
#include "gui/workbench/treatments.h"

#include <QTest>
#include <random>

#include "image/bitmap.h"
#include "plain_treatments.h"
#include "platform/qt/image_canvas.h"
#include "support/test_support.h"
#include "tests.h"

namespace kav::test {
namespace {

using gui::Subsampling;

// ---- Inputs ---------------------------------------------------------------------------

// Every level of grey and of each primary, and mixed ramps: the colours where truncation of
// the weighted sums is closest to an integer.
sImage Ramps() {
    return MakeImage(256, 8, [](int x, int y) {
        const auto v = std::uint8_t(x), w = std::uint8_t(255 - x);
        switch (y) {
            case 0:
                return RGB(v, v, v);
            case 1:
                return RGB(v, 0, 0);
            case 2:
                return RGB(0, v, 0);
            case 3:
                return RGB(0, 0, v);
            case 4:
                return RGB(v, w, std::uint8_t(x / 2));
            case 5:
                return RGB(255, v, w);
            case 6:
                return RGB(w, 255, v);
            default:
                return RGB(v, v, 255);
        }
    });
}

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

QImage White(const QImage& like) {
    QImage image = platform::NewCanvasImage(like.width(), like.height());
    image.fill(gui::kBackground);
    return image;
}

std::vector<sImage> Pictures() {
    return {Ramps(), MakeNoiseImage(37, 29, 3), MakePhotoLikeImage(64, 40, 5),
            MakeNoiseImage(5, 3, 9)};
}

}  // namespace

void TreatmentsTest::quantisationMatchesThePixelByPixelVersion() {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> small(1, 40), wide(-300, 300);
    for (const sImage& picture : Pictures()) {
        for (int round = 0; round < 3; ++round) {
            DctBlock lum, chrom;
            for (int k = 0; k < 64; ++k) {
                lum[k] = round == 0 ? small(random) : wide(random);
                chrom[k] = round == 0 ? small(random) : wide(random);
                if (lum[k] == 0) lum[k] = 7;
                if (chrom[k] == 0) chrom[k] = -1;
            }
            if (round == 2) lum[0] = chrom[5] = 2000000000;
            const QImage source = Drawn(picture);
            QImage fast = White(source), plain = White(source);
            gui::QuantifyPicture(source, fast, picture.Width, picture.Height, lum, chrom);
            plain::Quantify(source, plain, picture.Width, picture.Height, lum, chrom);
            QCOMPARE(fast, plain);
        }
    }
}

void TreatmentsTest::subsamplingMatchesThePixelByPixelVersion() {
    for (const sImage& picture : Pictures()) {
        const QImage source = Drawn(picture);
        for (Subsampling kind : {Subsampling::LumChrom, Subsampling::Lum, Subsampling::Chrom}) {
            for (int scale : {1, 2, 3, 4, 7, 30}) {
                QImage fast = White(source), plain = White(source);
                gui::SubsamplePicture(kind, source, fast, picture.Width, picture.Height, scale);
                plain::Subsample(kind, source, plain, picture.Width, picture.Height, scale);
                QCOMPARE(fast, plain);
            }
        }
    }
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
