#pragma once
// The whole-picture treatments of the quantisation workbench, on pixel grids. A pixel outside
// the source grid reads as white (what a picture shows where nothing was painted); a pixel
// outside the target grid is never written, and the target's other pixels keep their values.
//
// The results are those of the treatments' definitions taken one pixel at a time: every
// block or square is independent of the others, so the order of the walk over the picture
// does not change a single value (source and target must be different grids).
#include <cstdint>

#include "image/colour.h"
#include "image/pixel_grid.h"
#include "jkav/dct.h"

namespace kav {

// What a treatment reads outside its source.
inline constexpr TColor kTreatmentBackground = RGB(255, 255, 255);

// "Quantification": the picture of width x height pixels is cut into 8x8 blocks, (width div 8
// + 1) across and (height div 8 + 1) down, so the last ones reach past the picture and take
// what source holds there. Each block goes to Y, Cb, Cr, through the DCT, has every
// coefficient c at (i, j) replaced by Round(c / d) * d (d from luminance for Y, from
// chrominance for Cb and Cr, at entry 8 * i + j), comes back through the inverse DCT, is held
// to 0..255 and written to target as RGB. No divisor may be 0.
void QuantifyPicture(const PixGrid& source, PixGrid& target, std::int32_t width,
                     std::int32_t height, const DctBlock& luminance, const DctBlock& chrominance);

// The three subsamplings, in squares of scale x scale pixels: width div scale across and
// height div scale down (the strips left over are not touched). Nothing happens for a scale
// below 1.
enum class Subsampling {
    LumChrom,  // mean colour after the YCbCr round trip
    Lum,       // mean luminance, each pixel's own chrominances (Y, I, Q space)
    Chrom,     // each pixel's own luminance, mean chrominances (Y, I, Q space)
};
void SubsamplePicture(Subsampling kind, const PixGrid& source, PixGrid& target, std::int32_t width,
                      std::int32_t height, std::int32_t scale);

}  // namespace kav
