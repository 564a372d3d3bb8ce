#pragma once
// The picture cut into square blocks (the last column and row may be narrower), each holding
// the bits spent on its pixels, part by part (the kinds of symbols of an account). A symbol
// that covers pixels of several blocks is shared among them in proportion to its pixels.
#include <cstdint>
#include <vector>

namespace kav::explain {

class BlockGrid {
  public:
    BlockGrid() = default;
    // block >= 1; columns = ceil(width / block), rows = ceil(height / block).
    BlockGrid(std::int32_t width, std::int32_t height, std::int32_t block, std::int32_t parts);

    std::int32_t Block() const { return block_; }
    std::int32_t Columns() const { return columns_; }
    std::int32_t Rows() const { return rows_; }
    std::int32_t Parts() const { return parts_; }
    // The block's bits, all parts together or of one part.
    double At(std::int32_t column, std::int32_t row) const;
    double At(std::int32_t column, std::int32_t row, std::int32_t part) const {
        return bits_[Index(column, row) + std::size_t(part)];
    }
    // Pixels of the picture inside that block.
    std::int64_t PixelsIn(std::int32_t column, std::int32_t row) const;
    double Total() const;

    // Adds a part's bits spent on one pixel, on the rectangle of columns x0..x1-1 and rows
    // y0..y1-1 (inside the picture, not empty), or on `count` pixels from pixel number `first`
    // in row order (rows from the top, each from the left), clipped to the picture.
    void AddPixel(std::int32_t part, std::int32_t x, std::int32_t y, double bits) {
        bits_[Index(x / block_, y / block_) + std::size_t(part)] += bits;
    }
    void AddRect(std::int32_t part, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                 std::int32_t y1, double bits);
    void AddRaster(std::int32_t part, std::int64_t first, std::int64_t count, double bits);

  private:
    std::size_t Index(std::int32_t column, std::int32_t row) const {
        return (std::size_t(row) * std::size_t(columns_) + std::size_t(column)) *
               std::size_t(parts_);
    }

    std::int32_t width_ = 0, height_ = 0;
    std::int32_t block_ = 1;
    std::int32_t columns_ = 0, rows_ = 0;
    std::int32_t parts_ = 1;
    std::vector<double> bits_;  // blocks in rows from the top, each from the left; parts within
};

}  // namespace kav::explain
