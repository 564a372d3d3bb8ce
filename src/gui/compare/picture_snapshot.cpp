/*
 * Makes pictures whose pixel memory is touched ahead of use, and copies one picture into such a
 * prepared target. PreparedPicture can run on any thread; CopyPictureInto then only checks the
 * grid sizes and copies row by row.
 */
#include "gui/compare/picture_snapshot.h"

#include <algorithm>

namespace kav::gui {

sImage PreparedPicture(std::int32_t width, std::int32_t height) {
    sImage picture;
    picture.Pixels.Resize(width, height);
    picture.Width = width;
    picture.Height = height;
    // One write a page maps it; the grid comes zeroed, so writing zero changes nothing.
    constexpr std::size_t kPage = 4096 / sizeof(TColor);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::span<TColor> row = picture.Pixels.Row(y);
        // Stepping by kPage elements writes one pixel per 4096 bytes of each row, starting at its
        // first pixel.
        for (std::size_t x = 0; x < row.size(); x += kPage)
            static_cast<volatile TColor&>(row[x]) = 0;
    }
    return picture;
}

bool CopyPictureInto(const sImage& source, sImage& target) {
    // Only the grids' columns and rows are compared, not the Width and Height fields.
    if (source.Pixels.Columns() != target.Pixels.Columns() ||
        source.Pixels.Rows() != target.Pixels.Rows())
        return false;
    for (std::int32_t y = 0; y < source.Pixels.Rows(); ++y)
        std::ranges::copy(source.Pixels.Row(y), target.Pixels.Row(y).begin());
    target.Width = source.Width;
    target.Height = source.Height;
    target.NbColors = source.NbColors;
    target.BitsPerPixel = source.BitsPerPixel;
    return true;
}

}  // namespace kav::gui
