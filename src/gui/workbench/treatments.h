#pragma once
// The pictures of both JPEG workbenches: 32-bit QImages (Format_RGB32) read and written
// through their scan lines; a pixel outside a picture reads as the background and is never
// written. The whole-picture treatments themselves work on pixel grids (jkav/treatments.h);
// the versions here take the workbench's pictures.
#include <QImage>
#include <QRect>
#include <cstdint>

#include "jkav/dct.h"
#include "jkav/treatments.h"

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

// kav::QuantifyPicture and kav::SubsamplePicture from source into target (different images).
void QuantifyPicture(const QImage& source, QImage& target, int width, int height,
                     const DctBlock& luminance, const DctBlock& chrominance);
void SubsamplePicture(Subsampling kind, const QImage& source, QImage& target, int width, int height,
                      int scale);

}  // namespace kav::gui
