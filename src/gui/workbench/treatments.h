#pragma once
// The whole-picture treatments of the quantisation workbench, and the pixel copies of both
// JPEG workbenches. Pictures are 32-bit QImages (Format_RGB32) read and written through their
// scan lines; a pixel outside a picture reads as the background and is never written.
//
// The results are those of the treatments' definitions taken one pixel at a time: every
// block or square is independent of the others, so the order of the walk over the picture
// does not change a single value.
#include <QImage>
#include <QRect>
#include <cstdint>

#include "jkav/dct.h"

namespace kav::gui {

// What a picture shows where nothing was painted (the canvas brush), and what a treatment
// reads outside it.
inline constexpr QRgb kBackground = 0xffffffff;

// A picture of at least width x height pixels: image itself when it is large enough,
// otherwise a larger copy whose new pixels are the background. Never smaller than before.
void GrowPicture(QImage& image, int width, int height);

// Fills rect (clipped to the picture) with the background.
void ClearRect(QImage& image, const QRect& rect);

// Copies the pixels of from in source, enlarged factor times: pixel (x, y) of from becomes the
// factor x factor square at at + factor * (x, y) of target. Only the part inside target is
// painted; a factor below 1 paints nothing.
void EnlargeCopy(const QImage& source, const QRect& from, int factor, QImage& target,
                 const QPoint& at);

// "Quantification": the picture of width x height pixels is cut into 8x8 blocks, (width div 8
// + 1) across and (height div 8 + 1) down, so the last ones reach past the picture and take
// what source shows there. Each block goes to Y, Cb, Cr, through the DCT, has every
// coefficient c at (i, j) replaced by Round(c / d) * d (d from luminance for Y, from
// chrominance for Cb and Cr, at entry 8 * i + j), comes back through the inverse DCT, is held
// to 0..255 and painted in target as RGB. No divisor may be 0.
void QuantifyPicture(const QImage& source, QImage& target, int width, int height,
                     const DctBlock& luminance, const DctBlock& chrominance);

// The three subsamplings, in squares of scale x scale pixels: width div scale across and
// height div scale down (the strips left over are not touched). Nothing happens for a scale
// below 1.
enum class Subsampling {
    LumChrom,  // mean colour after the YCbCr round trip
    Lum,       // mean luminance, each pixel's own chrominances (Y, I, Q space)
    Chrom,     // each pixel's own luminance, mean chrominances (Y, I, Q space)
};
void SubsamplePicture(Subsampling kind, const QImage& source, QImage& target, int width, int height,
                      int scale);

}  // namespace kav::gui
