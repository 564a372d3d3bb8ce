#pragma once
// A perceptually ordered colour map: dark violet for 0 through blue and green to yellow for
// 255, its lightness rising steadily, so that a larger value always looks brighter.
#include <array>

#include "image/colour.h"

namespace kav::metrics {

extern const std::array<TColor, 256> kViridis;

}  // namespace kav::metrics
