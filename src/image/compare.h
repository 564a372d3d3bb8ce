#pragma once
#include <cstdint>

#include "image/image.h"

namespace kav {

// The mean squared error between two images over their red, green and blue samples, rounded
// half to even; -1 when their sizes differ, 0 for two empty images of equal size.
std::int32_t CompareImages(const sImage& A, const sImage& B);

}  // namespace kav
