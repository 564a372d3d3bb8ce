#pragma once
// Pixels stored as three bytes, blue, green, red (24-bit bitmap rows, RKAV pixels), to colours
// and back. Where the processor has SSSE3 four pixels are moved by one byte shuffle; the plain
// loops are always built, used elsewhere, and the tests hold the two equal.
#include <cstddef>
#include <cstdint>

#include "image/colour.h"
#include "image/simd.h"

namespace kav {

// out[i] = RGB(bgr[3i + 2], bgr[3i + 1], bgr[3i]) for i < n; reads exactly 3n bytes.
void BgrToColours(const std::uint8_t* bgr, TColor* out, std::size_t n);
// bgr[3i], bgr[3i + 1], bgr[3i + 2] = blue, green, red of in[i] for i < n; writes exactly 3n
// bytes (the top byte of a colour is ignored).
void ColoursToBgr(const TColor* in, std::uint8_t* bgr, std::size_t n);

void BgrToColoursPlain(const std::uint8_t* bgr, TColor* out, std::size_t n);
void ColoursToBgrPlain(const TColor* in, std::uint8_t* bgr, std::size_t n);

#ifdef KAV_USE_SSE2
// The vector versions, for processors where HasSsse3().
bool HasSsse3();
void BgrToColoursSsse3(const std::uint8_t* bgr, TColor* out, std::size_t n);
void ColoursToBgrSsse3(const TColor* in, std::uint8_t* bgr, std::size_t n);
#endif

}  // namespace kav
