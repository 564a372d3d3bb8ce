#pragma once
// How far one picture is from another, sample by sample: the mean squared error as a real
// number (per channel and overall), the peak signal-to-noise ratio, the largest difference and
// the number of pixels that differ.
#include <array>
#include <cstdint>
#include <optional>

#include "image/image.h"

namespace kav::metrics {

struct PictureError {
    std::array<double, 3> ChannelMse{};  // red, green, blue
    double Mse = 0;                      // over the three channels' samples
    std::int32_t MaxDifference = 0;      // largest |a - b| of any channel, 0..255
    std::int64_t DifferingPixels = 0;    // pixels whose colour differs in any channel
};

// The error of b against a, in one pass; nullopt when their sizes differ. Two empty pictures
// of equal size have no error.
std::optional<PictureError> MeasureError(const sImage& a, const sImage& b);

// Peak signal-to-noise ratio in decibels for a mean squared error, peak 255: infinity for 0.
double Psnr(double mse);

}  // namespace kav::metrics
