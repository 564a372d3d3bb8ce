/*
 * Accumulates bits into one flat array holding every part of every block, so that they can be read
 * back per block, per part or in total. The constructor sizes the array by ceiling division of the
 * picture by the block side. AddRect spreads bits evenly over a rectangle's pixels and credits
 * each block with its overlap. AddRaster cuts a stretch of pixels in row order into one-row
 * rectangles and passes each to AddRect, so both methods charge at a uniform rate per pixel.
 */
#include "explain/block_grid.h"

#include <algorithm>
#include <numeric>

namespace kav::explain {

// Width 100 with block 16 gives (100+15)/16 = 7 columns, the last holding 4 pixels; parts is
// raised to at least 1 so Index never multiplies by zero.
BlockGrid::BlockGrid(std::int32_t width, std::int32_t height, std::int32_t block,
                     std::int32_t parts)
    : width_(width),
      height_(height),
      block_(block),
      columns_((width + block - 1) / block),
      rows_((height + block - 1) / block),
      parts_(std::max(parts, 1)),
      bits_(std::size_t(columns_) * std::size_t(rows_) * std::size_t(parts_), 0.0) {}

double BlockGrid::At(std::int32_t column, std::int32_t row) const {
    const auto first = bits_.begin() + std::ptrdiff_t(Index(column, row));
    // A block's parts sit next to each other from Index(column, row), so summing parts_ entries
    // gives the block's total.
    return std::accumulate(first, first + parts_, 0.0);
}

std::int64_t BlockGrid::PixelsIn(std::int32_t column, std::int32_t row) const {
    // Edge blocks are clipped to the picture: width 100, block 16, column 6 gives min(16, 100 -
    // 96) = 4 pixels across.
    const std::int64_t w = std::min(block_, width_ - column * block_);
    const std::int64_t h = std::min(block_, height_ - row * block_);
    return w * h;
}

double BlockGrid::Total() const {
    return std::accumulate(bits_.begin(), bits_.end(), 0.0);
}

void BlockGrid::AddRect(std::int32_t part, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                        std::int32_t y1, double bits) {
    // The rectangle must not be empty, or this divides by zero.
    const double perPixel = bits / (double(x1 - x0) * double(y1 - y0));
    // Each block the rectangle meets gets its share, computed from the overlap alone.
    for (std::int32_t by = y0 / block_; by * block_ < y1; ++by) {
        // The rows of the rectangle inside block row by. For y0 = 10, y1 = 40 and block 16 this
        // gives 6, 16 and 8, which sum to the rectangle's 30 rows.
        const std::int32_t h = std::min(y1, (by + 1) * block_) - std::max(y0, by * block_);
        for (std::int32_t bx = x0 / block_; bx * block_ < x1; ++bx) {
            const std::int32_t w = std::min(x1, (bx + 1) * block_) - std::max(x0, bx * block_);
            bits_[Index(bx, by) + std::size_t(part)] += perPixel * double(w) * double(h);
        }
    }
}

void BlockGrid::AddRaster(std::int32_t part, std::int64_t first, std::int64_t count, double bits) {
    // Clipping to the picture's pixel count means a count running past the last pixel, or a first
    // at or beyond it, adds nothing for the missing pixels.
    const std::int64_t end = std::min(first + count, std::int64_t(width_) * height_);
    if (first >= end) return;
    // The rate comes from the clipped count, so all of `bits` lands on the pixels that remain.
    const double perPixel = bits / double(end - first);
    for (std::int64_t at = first; at < end;) {  // one row's stretch at a time
        const auto y = std::int32_t(at / width_), x = std::int32_t(at % width_);
        // Each stretch stops at the row's end. With width 10, first 7 and count 6 this gives x
        // 7..9 of row 0, then x 0..2 of row 1.
        const auto stop = std::int32_t(std::min<std::int64_t>(width_, x + (end - at)));
        AddRect(part, x, y, stop, y + 1, perPixel * (stop - x));
        at += stop - x;
    }
}

}  // namespace kav::explain
