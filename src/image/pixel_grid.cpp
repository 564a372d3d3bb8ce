/*
 * Resizes a PixGrid by building a fresh zeroed vector and copying the overlap, because
 * GridAllocator only supports containers that are never grown in place.
 */
#include "image/pixel_grid.h"

#include <algorithm>
#include <stdexcept>

namespace kav {

void PixGrid::Resize(std::int32_t columns, std::int32_t rows) {
    if (columns < 0 || rows < 0) throw std::length_error("negative grid length");
    // The same size keeps the grid as it is, with no copy.
    if (columns == columns_ && rows == rows_) return;
    decltype(pixels_) resized(std::size_t(columns) * std::size_t(rows));  // zeros
    const std::int32_t keepColumns = std::min(columns, columns_);
    const std::int32_t keepRows = std::min(rows, rows_);
    // The old and new strides differ, so the copy is row by row: 4x3 to 2x5 copies 3 rows of 2
    // pixels, and rows 3 and 4 stay zero.
    for (std::int32_t y = 0; y < keepRows; ++y) {
        std::copy_n(pixels_.begin() + std::ptrdiff_t(y) * columns_, keepColumns,
                    resized.begin() + std::ptrdiff_t(y) * columns);
    }
    // The lengths change only after the new block exists, so an allocation that throws leaves the
    // grid unchanged.
    pixels_ = std::move(resized);
    columns_ = columns;
    rows_ = rows;
}

}  // namespace kav
