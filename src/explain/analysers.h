#pragma once
// The accounts of the four file formats, each made by walking the file's bytes as its decoder
// does and charging every symbol's bits to the kind of symbol and to the pixels it stands for.
// The codecs themselves are untouched: accounting costs their save and load paths nothing.
//
// Each refuses, with a message and without a crash, a file that is not of its format, that
// ends early or that does not hold together; `block` is the side of the grid's blocks (>= 1).
#include <cstdint>
#include <span>

#include "explain/account.h"
#include "image/status.h"

namespace kav::explain {

Status AccountJkav(std::span<const std::uint8_t> file, std::int32_t block, Account& account);
Status AccountPkav(std::span<const std::uint8_t> file, std::int32_t block, Account& account);
Status AccountRkav(std::span<const std::uint8_t> file, std::int32_t block, Account& account);

// Where the pixels lie in a 24-bit bitmap file: rows of `stride` bytes from `pixelOffset`,
// the bottom row first unless `topDown`.
struct BitmapLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int64_t pixelOffset = 0;
    std::int64_t stride = 0;
    bool topDown = false;
};
// The layout read from a 24-bit bitmap file's header; false for anything else.
bool ReadBitmapLayout(std::span<const std::uint8_t> bitmap, BitmapLayout& layout);

// A WKAV file that holds a 24-bit bitmap of that layout: each code's bits go to the bytes it
// restores, the pixels' shares to their pixels, the shares of the bitmap's header and row
// padding to headerBits.
Status AccountWkav(std::span<const std::uint8_t> file, const BitmapLayout& bitmap,
                   std::int32_t block, Account& account);

}  // namespace kav::explain
