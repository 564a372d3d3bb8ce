#pragma once
// A few columns of a row-major grid held as contiguous lines, so that the vertical coders walk
// the grid in row order (one pass over memory) instead of striding down every column.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "image/pixel_grid.h"

namespace kav::rle {

class ColumnBlock {
  public:
    static constexpr std::int32_t kColumns = 16;  // 64 bytes of each row: one cache line
    static constexpr std::int32_t kAhead = 8;     // rows fetched ahead of the gathering

    explicit ColumnBlock(std::int32_t height)
        : height_(height), lines_(std::size_t(kColumns) * std::size_t(height)) {}

    TColor* Line(std::int32_t j) { return lines_.data() + std::size_t(j) * height_; }

    // Copies columns x0 .. x0 + count - 1 of grid into lines 0 .. count - 1.
    void Gather(const PixGrid& grid, std::int32_t x0, std::int32_t count) {
        for (std::int32_t y = 0; y < height_; ++y) {
            const TColor* row = grid.Row(y).data() + x0;
            if (y + kAhead < height_) __builtin_prefetch(grid.Row(y + kAhead).data() + x0);
            for (std::int32_t j = 0; j < count; ++j) lines_[std::size_t(j) * height_ + y] = row[j];
        }
    }

    // Copies lines 0 .. count - 1 into columns x0 .. x0 + count - 1 of grid.
    void Scatter(PixGrid& grid, std::int32_t x0, std::int32_t count) const {
        for (std::int32_t y = 0; y < height_; ++y) {
            TColor* row = grid.Row(y).data() + x0;
            for (std::int32_t j = 0; j < count; ++j) row[j] = lines_[std::size_t(j) * height_ + y];
        }
    }

    void ClearLine(std::int32_t j) { std::fill_n(Line(j), height_, TColor(0)); }

  private:
    std::int32_t height_;        // pixels in each line
    std::vector<TColor> lines_;  // kColumns lines of height_ pixels
};

}  // namespace kav::rle
