#pragma once
// PixGrid: a grid of colour values addressed grid[x][y] (x the column from the left, y the row
// from the top). Stored as one contiguous block, row after row, so that whole rows can be read,
// written and drawn at once; grid.Row(y) gives row y as a span.
#include <cstdint>
#include <span>
#include <vector>

#include "image/colour.h"
#include "image/grid_allocator.h"

namespace kav {

class PixGrid {
  public:
    // One column of the grid: grid[x] returns it, grid[x][y] the pixel.
    template <typename Pixel>
    class ColumnRef {
      public:
        ColumnRef(Pixel* top, std::int32_t stride) : top_(top), stride_(stride) {}
        Pixel& operator[](std::int32_t y) const { return top_[std::ptrdiff_t(y) * stride_]; }

      private:
        Pixel* top_;
        std::int32_t stride_;
    };

    PixGrid() = default;
    PixGrid(std::int32_t columns, std::int32_t rows) { Resize(columns, rows); }

    std::int32_t Columns() const { return columns_; }
    std::int32_t Rows() const { return rows_; }
    // A grid with no columns means "no image".
    bool IsNull() const { return columns_ == 0; }

    // Sets both lengths. Pixels inside both the old and the new size keep their value; new
    // pixels are 0 (black). Lengths must not be negative.
    void Resize(std::int32_t columns, std::int32_t rows);
    void Clear() { *this = PixGrid(); }

    ColumnRef<TColor> operator[](std::int32_t x) { return {pixels_.data() + x, columns_}; }
    ColumnRef<const TColor> operator[](std::int32_t x) const {
        return {pixels_.data() + x, columns_};
    }

    std::span<TColor> Row(std::int32_t y) {
        return {pixels_.data() + std::ptrdiff_t(y) * columns_, std::size_t(columns_)};
    }
    std::span<const TColor> Row(std::int32_t y) const {
        return {pixels_.data() + std::ptrdiff_t(y) * columns_, std::size_t(columns_)};
    }
    std::span<const TColor> AllPixels() const { return pixels_; }

    bool operator==(const PixGrid&) const = default;

  private:
    std::int32_t columns_ = 0;                           // >= 0
    std::int32_t rows_ = 0;                              // >= 0
    std::vector<TColor, GridAllocator<TColor>> pixels_;  // columns_ * rows_ values, row-major
};

}  // namespace kav
