#pragma once
// Pictures of where two pictures differ: the per-channel difference amplified, or its size
// through a colour map.
#include <cstdint>
#include <optional>

#include "image/image.h"

namespace kav::metrics {

constexpr std::int32_t kDefaultGain = 8;

// Each channel |a - b| x gain, at most 255 (gain >= 1). Identical pictures give black.
// nullopt when the sizes differ.
std::optional<sImage> DifferencePicture(const sImage& a, const sImage& b,
                                        std::int32_t gain = kDefaultGain);

// Each pixel the colour-map entry of its largest channel difference x gain (at most 255):
// identical pixels are the map's darkest colour. nullopt when the sizes differ.
std::optional<sImage> HeatMapPicture(const sImage& a, const sImage& b,
                                     std::int32_t gain = kDefaultGain);

}  // namespace kav::metrics
