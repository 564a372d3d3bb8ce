#pragma once
// Every measure of how much a picture has changed, at once: the workbench's EQM beside the
// real mean squared error, PSNR and SSIM.
#include <cstdint>
#include <optional>

#include "image/image.h"
#include "metrics/picture_error.h"

namespace kav::metrics {

struct Comparison {
    std::int32_t Eqm = 0;  // CompareImages: the mean squared error rounded half to even
    PictureError Error;
    double Psnr = 0;  // dB; infinity when the pictures are identical
    double Ssim = 1;
    bool Identical() const { return Error.DifferingPixels == 0; }
};

// nullopt when the sizes differ (CompareImages then gives -1).
std::optional<Comparison> ComparePictures(const sImage& a, const sImage& b);

}  // namespace kav::metrics
