// The whole-picture treatments read and write scan lines in an order of their own; here they
// are held against the treatments as defined, written plainly: one canvas call per pixel, the
// defined loop orders (blocks and squares column by column), every formula spelled out.
#include "gui/workbench/treatments.h"

#include <QTest>
#include <cmath>
#include <random>

#include "image/bitmap.h"
#include "jkav/dct.h"
#include "jkav/ycbcr.h"
#include "platform/qt/image_canvas.h"
#include "support/test_support.h"
#include "tests.h"

namespace kav::test {
namespace {

using gui::Subsampling;

// ---- The plain version --------------------------------------------------------------

std::int32_t Hold(std::int32_t v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

void PlainQuantify(QImage source, QImage& target, int width, int height, const DctBlock& lum,
                   const DctBlock& chrom) {
    platform::ImageCanvas in(source), out(target);
    for (int bx = 0; bx <= width / 8; ++bx) {
        for (int by = 0; by <= height / 8; ++by) {
            DctBlock planes[3], coefficients[3];
            for (int i = 0; i < 8; ++i) {
                for (int j = 0; j < 8; ++j) {
                    sYCbCr c;
                    c.FromRGB(in.GetPixel(8 * bx + i, 8 * by + j));
                    planes[0][8 * i + j] = c.Y;
                    planes[1][8 * i + j] = c.Cb;
                    planes[2][8 * i + j] = c.Cr;
                }
            }
            for (int p = 0; p < 3; ++p) {
                ForwardDCT(planes[p], coefficients[p]);
                const DctBlock& d = p == 0 ? lum : chrom;
                for (int k = 0; k < 64; ++k) {
                    const long double q =
                        std::nearbyint(static_cast<long double>(coefficients[p][k]) / d[k]);
                    coefficients[p][k] = std::int32_t(q * d[k]);
                }
                InverseDCT(coefficients[p], planes[p]);
            }
            for (int i = 0; i < 8; ++i) {
                for (int j = 0; j < 8; ++j) {
                    sYCbCr c;
                    c.Y = std::uint8_t(Hold(planes[0][8 * i + j]));
                    c.Cb = std::uint8_t(Hold(planes[1][8 * i + j]));
                    c.Cr = std::uint8_t(Hold(planes[2][8 * i + j]));
                    out.SetPixel(8 * bx + i, 8 * by + j, c.ToRGB());
                }
            }
        }
    }
}

long double Clip(long double v, long double low, long double high) {
    return v > high ? high : v < low ? low : v;
}

TColor PlainInverse(long double y, long double i, long double q) {
    const long double b = (0.844L * y - 0.933L * i + 1.46L * q) / 0.844L;
    const long double g = (2 * y - i - 0.54L * b) / 1.46L;
    const long double r = (y - 0.59L * g - 0.11L * b) / 0.3L;
    return RGB(std::uint8_t(std::trunc(Clip(r, 0, 255))), std::uint8_t(std::trunc(Clip(g, 0, 255))),
               std::uint8_t(std::trunc(Clip(b, 0, 255))));
}

void PlainSubsample(Subsampling kind, QImage source, QImage& target, int width, int height, int s) {
    platform::ImageCanvas in(source), out(target);
    const int across = int(std::trunc(static_cast<long double>(width) / s));
    const int down = int(std::trunc(static_cast<long double>(height) / s));
    const long double area = static_cast<long double>(s) * s;
    for (int sx = 0; sx < across; ++sx) {
        for (int sy = 0; sy < down; ++sy) {
            std::int64_t sum1 = 0, sum2 = 0, sum3 = 0;
            for (int i = 0; i < s; ++i) {
                for (int j = 0; j < s; ++j) {
                    const TColor c = in.GetPixel(sx * s + i, sy * s + j);
                    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                    if (kind == Subsampling::LumChrom) {
                        sYCbCr ycc;
                        ycc.FromRGB(c);
                        const TColor back = ycc.ToRGB();
                        sum1 += GetRValue(back);
                        sum2 += GetGValue(back);
                        sum3 += GetBValue(back);
                    } else if (kind == Subsampling::Lum) {
                        sum1 += std::int64_t(
                            std::trunc(Clip(0.3L * r + 0.59L * g + 0.11L * b, 0, 255)));
                    } else {
                        sum1 += std::int64_t(
                            std::trunc(Clip(0.6L * r - 0.28L * g - 0.32L * b, -128, 127)));
                        sum2 += std::int64_t(
                            std::trunc(Clip(0.21L * r - 0.52L * g + 0.31L * b, -128, 127)));
                    }
                }
            }
            const long double m1 = std::trunc(sum1 / area), m2 = std::trunc(sum2 / area),
                              m3 = std::trunc(sum3 / area);
            for (int i = 0; i < s; ++i) {
                for (int j = 0; j < s; ++j) {
                    const int x = sx * s + i, y = sy * s + j;
                    const TColor c = in.GetPixel(x, y);
                    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                    const long double ci =
                        std::trunc(Clip(0.6L * r - 0.28L * g - 0.32L * b, -128, 127));
                    const long double cq =
                        std::trunc(Clip(0.21L * r - 0.52L * g + 0.31L * b, -128, 127));
                    if (kind == Subsampling::LumChrom)
                        out.SetPixel(x, y,
                                     RGB(std::uint8_t(m1), std::uint8_t(m2), std::uint8_t(m3)));
                    else if (kind == Subsampling::Lum)
                        out.SetPixel(x, y, PlainInverse(m1, ci, cq));
                    else
                        out.SetPixel(
                            x, y,
                            PlainInverse(std::trunc(0.3L * r + 0.59L * g + 0.11L * b), m1, m2));
                }
            }
        }
    }
}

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
            PlainQuantify(source, plain, picture.Width, picture.Height, lum, chrom);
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
                PlainSubsample(kind, source, plain, picture.Width, picture.Height, scale);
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
