#include "jkav/treatments.h"

#include <algorithm>
#include <vector>

#include "image/rounding.h"
#include "jkav/ycbcr.h"

namespace kav {
namespace {

// One row of a grid for reading; pixels outside the grid read as the background.
class LineReader {
  public:
    LineReader(const PixGrid& grid, std::int32_t y)
        : width_(grid.Columns()), line_(y >= 0 && y < grid.Rows() ? grid.Row(y).data() : nullptr) {}
    TColor At(std::int32_t x) const {
        return line_ && x >= 0 && x < width_ ? line_[x] : kTreatmentBackground;
    }

  private:
    std::int32_t width_;
    const TColor* line_;
};

// One row of a grid for writing; pixels outside the grid are dropped.
class LineWriter {
  public:
    LineWriter(PixGrid& grid, std::int32_t y)
        : width_(grid.Columns()), line_(y >= 0 && y < grid.Rows() ? grid.Row(y).data() : nullptr) {}
    void Set(std::int32_t x, TColor colour) {
        if (line_ && x >= 0 && x < width_) line_[x] = colour;
    }

  private:
    std::int32_t width_;
    TColor* line_;
};

// ---- Quantification ------------------------------------------------------------------

std::uint8_t HoldByte(std::int32_t value) {
    return std::uint8_t(std::clamp(value, 0, 255));
}

// Round(c / d) * d with a real division, for every coefficient.
void Requantise(DctBlock& coefficients, const DctBlock& divisors) {
    for (std::int32_t k = 0; k < 64; ++k) {
        const std::int64_t d = divisors[k];
        const std::int64_t q = RoundHalfEven(static_cast<long double>(coefficients[k]) / d) * d;
        // |q| <= |c| + |d| / 2, within 32 bits for any 32-bit divisor.
        coefficients[k] = std::int32_t(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
    }
}

// Forward DCT, requantisation and inverse DCT of one block, in place.
void RoundTrip(DctBlock& block, const DctBlock& divisors) {
    DctBlock coefficients;
    ForwardDCT(block, coefficients);
    Requantise(coefficients, divisors);
    InverseDCT(coefficients, block);
}

void QuantifyBlock(const PixGrid& source, PixGrid& target, std::int32_t x0, std::int32_t y0,
                   const DctBlock& luminance, const DctBlock& chrominance) {
    DctBlock y, cb, cr;
    sYCbCr colour;
    for (std::int32_t j = 0; j < 8; ++j) {
        const LineReader line(source, y0 + j);
        for (std::int32_t i = 0; i < 8; ++i) {
            colour.FromRGB(line.At(x0 + i));
            y[8 * i + j] = colour.Y;
            cb[8 * i + j] = colour.Cb;
            cr[8 * i + j] = colour.Cr;
        }
    }
    RoundTrip(y, luminance);
    RoundTrip(cb, chrominance);
    RoundTrip(cr, chrominance);
    for (std::int32_t j = 0; j < 8; ++j) {
        LineWriter line(target, y0 + j);
        for (std::int32_t i = 0; i < 8; ++i) {
            colour.Y = HoldByte(y[8 * i + j]);
            colour.Cb = HoldByte(cb[8 * i + j]);
            colour.Cr = HoldByte(cr[8 * i + j]);
            line.Set(x0 + i, colour.ToRGB());
        }
    }
}

// ---- Subsampling ---------------------------------------------------------------------

// The subsampling colour space: luminance Y, chrominances I and Q, in extended precision.
long double LumY(TColor c) {
    return 0.3L * GetRValue(c) + 0.59L * GetGValue(c) + 0.11L * GetBValue(c);
}
long double ChromI(TColor c) {
    return 0.6L * GetRValue(c) - 0.28L * GetGValue(c) - 0.32L * GetBValue(c);
}
long double ChromQ(TColor c) {
    return 0.21L * GetRValue(c) - 0.52L * GetGValue(c) + 0.31L * GetBValue(c);
}

// Held to low..high, then truncated toward zero (the conversion to an integer truncates: no
// separate rounding step, which costs two changes of the FPU's rounding mode per value).
std::int32_t HoldTruncate(long double value, long double low, long double high) {
    return std::int32_t(std::clamp(value, low, high));
}
std::int32_t Truncate(long double value) {
    return std::int32_t(value);
}

// The inverse of the Y, I, Q weights; each channel held to 0..255 once all three are known.
TColor FromYIQ(std::int32_t y, std::int32_t i, std::int32_t q) {
    const long double b = (0.844L * y - 0.933L * i + 1.46L * q) / 0.844L;
    const long double g = (2.0L * y - i - 0.54L * b) / 1.46L;
    const long double r = (y - 0.59L * g - 0.11L * b) / 0.3L;
    return RGB(std::uint8_t(HoldTruncate(r, 0, 255)), std::uint8_t(HoldTruncate(g, 0, 255)),
               std::uint8_t(HoldTruncate(b, 0, 255)));
}

std::int32_t ChromIHeld(TColor c) {
    return HoldTruncate(ChromI(c), -128, 127);
}
std::int32_t ChromQHeld(TColor c) {
    return HoldTruncate(ChromQ(c), -128, 127);
}

// Sums over each square of one band of squares.
struct SquareSums {
    std::int64_t a = 0, b = 0, c = 0;
};

// What one kind of subsampling adds up per pixel, and how it paints a pixel from the means.
SquareSums PixelTerms(Subsampling kind, TColor pixel) {
    switch (kind) {
        case Subsampling::LumChrom: {
            sYCbCr colour;
            colour.FromRGB(pixel);
            const TColor back = colour.ToRGB();
            return {GetRValue(back), GetGValue(back), GetBValue(back)};
        }
        case Subsampling::Lum:
            return {HoldTruncate(LumY(pixel), 0, 255), 0, 0};
        case Subsampling::Chrom:
            return {ChromIHeld(pixel), ChromQHeld(pixel), 0};
    }
    return {};
}

TColor PaintedPixel(Subsampling kind, TColor pixel, const SquareSums& means) {
    switch (kind) {
        case Subsampling::LumChrom:
            return RGB(std::uint8_t(means.a), std::uint8_t(means.b), std::uint8_t(means.c));
        case Subsampling::Lum:
            return FromYIQ(std::int32_t(means.a), ChromIHeld(pixel), ChromQHeld(pixel));
        case Subsampling::Chrom:
            return FromYIQ(Truncate(LumY(pixel)), std::int32_t(means.a), std::int32_t(means.b));
    }
    return pixel;
}

// Truncate(sum / s^2), the division taken in extended precision.
std::int64_t Mean(std::int64_t sum, long double area) {
    return std::int64_t(static_cast<long double>(sum) / area);
}

}  // namespace

void QuantifyPicture(const PixGrid& source, PixGrid& target, std::int32_t width,
                     std::int32_t height, const DctBlock& luminance, const DctBlock& chrominance) {
    const std::int32_t blocksAcross = std::max(width, 0) / 8 + 1;
    const std::int32_t blocksDown = std::max(height, 0) / 8 + 1;
    for (std::int32_t by = 0; by < blocksDown; ++by)
        for (std::int32_t bx = 0; bx < blocksAcross; ++bx)
            QuantifyBlock(source, target, 8 * bx, 8 * by, luminance, chrominance);
}

void SubsamplePicture(Subsampling kind, const PixGrid& source, PixGrid& target, std::int32_t width,
                      std::int32_t height, std::int32_t scale) {
    if (scale < 1) return;
    const std::int32_t across = std::max(width, 0) / scale;
    const std::int32_t down = std::max(height, 0) / scale;
    const long double area = static_cast<long double>(scale) * scale;
    std::vector<SquareSums> sums(std::size_t(std::max(across, 0)));
    // One band of squares at a time: first every pixel of the band is read to build the
    // squares' sums, then every pixel of the band is painted.
    for (std::int32_t sy = 0; sy < down; ++sy) {
        const std::int32_t y0 = sy * scale;
        std::fill(sums.begin(), sums.end(), SquareSums{});
        for (std::int32_t y = y0; y < y0 + scale; ++y) {
            const LineReader in(source, y);
            for (std::int32_t sx = 0; sx < across; ++sx) {
                SquareSums& sum = sums[std::size_t(sx)];
                for (std::int32_t x = sx * scale; x < (sx + 1) * scale; ++x) {
                    const SquareSums terms = PixelTerms(kind, in.At(x));
                    sum.a += terms.a;
                    sum.b += terms.b;
                    sum.c += terms.c;
                }
            }
        }
        for (SquareSums& sum : sums)
            sum = {Mean(sum.a, area), Mean(sum.b, area), Mean(sum.c, area)};
        for (std::int32_t y = y0; y < y0 + scale; ++y) {
            const LineReader in(source, y);
            LineWriter out(target, y);
            for (std::int32_t sx = 0; sx < across; ++sx)
                for (std::int32_t x = sx * scale; x < (sx + 1) * scale; ++x)
                    out.Set(x, PaintedPixel(kind, in.At(x), sums[std::size_t(sx)]));
        }
    }
}

}  // namespace kav
