#pragma once
// The picture of an account: each block's bits per pixel as a viridis colour over a dimmed
// copy of the picture (dark violet: no bits, yellow: the block that costs most per pixel), with
// the colour scale drawn along the bottom left corner when the picture has room for it.
#include "explain/account.h"
#include "image/image.h"

namespace kav::explain {

// Bits per pixel of the costliest block (0 for an empty grid): the top of the scale.
double HighestBitsPerPixel(const Account& account);

// A picture of the same size as `picture`, which must be the one accounted for.
sImage BitsMap(const sImage& picture, const Account& account);

}  // namespace kav::explain
