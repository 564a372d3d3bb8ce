#pragma once
// Structural similarity (Wang, Bovik, Sheikh and Simoncelli, 2004) of two pictures, on their
// luma Y = 0.299 R + 0.587 G + 0.114 B: local statistics under an 11x11 Gaussian window of
// standard deviation 1.5 (weights summing to 1), K1 = 0.01, K2 = 0.03, L = 255, averaged over
// the positions where the window lies wholly inside the picture. A picture narrower or lower
// than the window is taken whole as one window, every pixel weighing the same.
#include <optional>

#include "image/image.h"

namespace kav::metrics {

// 1 for identical pictures; nullopt when the sizes differ. Two empty pictures give 1.
std::optional<double> StructuralSimilarity(const sImage& a, const sImage& b);

}  // namespace kav::metrics
