#pragma once
// The orientation a camera records in a picture's EXIF data (values 1 to 8), and the picture
// turned upright by it.
#include "image/image.h"
#include "imageio/picture_format.h"

namespace kav::imageio {

// The orientation stored in an EXIF block (the APP1 payload after "Exif\0\0", a TIFF
// structure); 1 (upright) when it says none or cannot be read.
int ExifOrientation(Bytes tiff);

// Turns image upright from the given orientation (2..8 mirror or rotate; others leave it). False
// when there was no room for the turned copy (image is then left as it was).
bool ApplyOrientation(sImage& image, int orientation);

}  // namespace kav::imageio
