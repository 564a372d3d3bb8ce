/*
 * Reader and Writer give every access its bounds handling, so the block and square loops may run
 * past the grid: reads outside return kTreatmentBackground and writes outside are dropped.
 * Quantify sends each 8x8 block through colour conversion, forward DCT, rounding to the divisor
 * tables and inverse DCT. Subsample replaces each s x s square with an average of the whole
 * colour, of the luminance, or of the two chroma values, keeping the rest per pixel. Inverse
 * undoes the luminance and chroma formulas Subsample uses.
 */
#pragma once
// The whole-picture treatments as defined, written plainly: one pixel access at a time, the
// defined loop orders (blocks and squares column by column), every formula spelled out. The
// tests hold the row-by-row treatments against it, and the benchmark races them.
#include <cmath>
#include <cstdint>

#include "image/pixel_grid.h"
#include "jkav/dct.h"
#include "jkav/treatments.h"
#include "jkav/ycbcr.h"

namespace kav::test::plain {

// A pixel of a grid, white outside it (what the treatments read there).
class Reader {
  public:
    explicit Reader(const PixGrid& grid) : grid_(grid) {}
    TColor GetPixel(int x, int y) const {
        // Columns() bounds x and Rows() bounds y, matching the [x][y] indexing of the grid.
        const bool inside = x >= 0 && y >= 0 && x < grid_.Columns() && y < grid_.Rows();
        return inside ? grid_[x][y] : kTreatmentBackground;
    }

  private:
    const PixGrid& grid_;
};

// A pixel of a grid, dropped outside it.
class Writer {
  public:
    explicit Writer(PixGrid& grid) : grid_(grid) {}
    void SetPixel(int x, int y, TColor colour) {
        if (x >= 0 && y >= 0 && x < grid_.Columns() && y < grid_.Rows()) grid_[x][y] = colour;
    }

  private:
    PixGrid& grid_;
};

inline std::int32_t Hold(std::int32_t v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

inline void Quantify(const PixGrid& source, PixGrid& target, int width, int height,
                     const DctBlock& lum, const DctBlock& chrom) {
    const Reader in(source);
    Writer out(target);
    // The bound is inclusive, so a width that is not a multiple of 8 gets its partial last block,
    // and one that is (16 gives bx 0, 1, 2) gets an extra block wholly outside, whose writes are
    // all dropped.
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
                    // Rounds the coefficient over its divisor to nearest under the current
                    // rounding mode, ties to even by default, then multiplies back and truncates:
                    // 805 over 10 is 80.5, which gives 80 and then 800.
                    const long double q =
                        std::nearbyint(static_cast<long double>(coefficients[p][k]) / d[k]);
                    coefficients[p][k] = std::int32_t(q * d[k]);
                }
                InverseDCT(coefficients[p], planes[p]);
            }
            for (int i = 0; i < 8; ++i) {
                for (int j = 0; j < 8; ++j) {
                    sYCbCr c;
                    // Values from the inverse transform are held to 0..255 before narrowing to a
                    // byte.
                    c.Y = std::uint8_t(Hold(planes[0][8 * i + j]));
                    c.Cb = std::uint8_t(Hold(planes[1][8 * i + j]));
                    c.Cr = std::uint8_t(Hold(planes[2][8 * i + j]));
                    out.SetPixel(8 * bx + i, 8 * by + j, c.ToRGB());
                }
            }
        }
    }
}

inline long double Clip(long double v, long double low, long double high) {
    return v > high ? high : v < low ? low : v;
}

inline TColor Inverse(long double y, long double i, long double q) {
    // The weights cancel r and g exactly (for r, 0.2532 - 0.5598 + 0.3066 = 0), leaving 0.844 b; g
    // then follows from 2y - i = 1.46 g + 0.54 b, and r from y.
    const long double b = (0.844L * y - 0.933L * i + 1.46L * q) / 0.844L;
    const long double g = (2 * y - i - 0.54L * b) / 1.46L;
    const long double r = (y - 0.59L * g - 0.11L * b) / 0.3L;
    // Each channel is clipped to 0..255 and truncated toward zero.
    return RGB(std::uint8_t(std::trunc(Clip(r, 0, 255))), std::uint8_t(std::trunc(Clip(g, 0, 255))),
               std::uint8_t(std::trunc(Clip(b, 0, 255))));
}

inline void Subsample(Subsampling kind, const PixGrid& source, PixGrid& target, int width,
                      int height, int s) {
    const Reader in(source);
    Writer out(target);
    // Whole squares only: with width 10 and s 4, across is 2, so columns 8 and 9 are never written
    // and keep what the target held.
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
                    // LumChrom sums RGB after a round trip through sYCbCr, Lum sums luminance, and
                    // the chroma kind sums the two chroma values, each clipped to -128..127.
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
            // Means truncate toward zero, so a chroma sum of -5 over a 2x2 square gives -1, not
            // -2.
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
                    // LumChrom writes the averaged colour, Lum pairs the mean luminance with the
                    // pixel's own chroma, and the chroma kind pairs the pixel's own truncated
                    // luminance with the mean chroma.
                    if (kind == Subsampling::LumChrom)
                        out.SetPixel(x, y,
                                     RGB(std::uint8_t(m1), std::uint8_t(m2), std::uint8_t(m3)));
                    else if (kind == Subsampling::Lum)
                        out.SetPixel(x, y, Inverse(m1, ci, cq));
                    else
                        out.SetPixel(x, y,
                                     Inverse(std::trunc(0.3L * r + 0.59L * g + 0.11L * b), m1, m2));
                }
            }
        }
    }
}

}  // namespace kav::test::plain
