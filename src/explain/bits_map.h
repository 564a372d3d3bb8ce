#pragma once
// The picture of an account: each block's bits per pixel as a viridis colour over a dimmed
// copy of the picture (dark violet: no bits, yellow: the block that costs most per pixel), with
// the colour scale drawn along the bottom left corner when the picture has room for it.
#include <functional>

#include "explain/account.h"
#include "image/image.h"

namespace kav::explain {

// Bits per pixel of the costliest block (0 for an empty grid): the top of the scale.
double HighestBitsPerPixel(const Account& account);

// A picture of the same size as `picture`, which must be the one accounted for.
sImage BitsMap(const sImage& picture, const Account& account);

// The same kind of map for any value of the blocks of `grid`, from 0 to top (values above
// top take the top's colour).
sImage BlockMap(const sImage& picture, const BlockGrid& grid,
                const std::function<double(std::int32_t column, std::int32_t row)>& value,
                double top);

// JKAV: each block's share of zero coefficients, from none (violet) to all (yellow).
sImage ZeroCoefficientMap(const sImage& picture, const Account& account);

// PKAV: each pixel's prediction error, 128 + (value - prediction) per channel (held to
// 0..255): mid grey where the prediction is exact.
sImage ResidualPicture(const sImage& picture);

// RKAV: each pixel stored by a run in the colour of its length (viridis on a log scale, from 1
// to the longest run), over the dimmed picture where a pixel is a literal or left out.
sImage RunsPicture(const sImage& picture, const Account& account);

}  // namespace kav::explain
