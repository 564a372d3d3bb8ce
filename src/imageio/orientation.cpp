/*
 * Reads the orientation tag from the first directory of an EXIF TIFF block and rebuilds a picture
 * upright from it. ExifOrientation falls back to 1 on any short, malformed or tagless block.
 * ApplyOrientation builds the turned copy beside the original and replaces the image only once
 * every pixel has moved, so a failed allocation leaves the image as it was.
 */
#include "imageio/orientation.h"

#include <new>

namespace kav::imageio {
namespace {

// The TIFF tag number of Orientation.
constexpr std::uint16_t kOrientationTag = 0x0112;

// A bounds-checked window on the TIFF bytes, read in the byte order its header names.
struct TiffView {
    Bytes bytes;
    bool bigEndian = false;

    // True when size bytes from at lie inside; subtracting instead of adding keeps at + size from
    // overflowing.
    bool Has(std::size_t at, std::size_t size) const {
        return at <= bytes.size() && size <= bytes.size() - at;
    }
    // Reads size bytes (2 or 4) as one unsigned value, with no bounds check of its own, so callers
    // check Has first. E.g. bytes 01 02 give 0x0102 big-endian and 0x0201 little-endian.
    std::uint32_t Read(std::size_t at, int size) const {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint32_t byte = bytes[at + std::size_t(i)];
            value |= bigEndian ? byte << (8 * (size - 1 - i)) : byte << (8 * i);
        }
        return value;
    }
};

}  // namespace

int ExifOrientation(Bytes tiff) {
    TiffView view{tiff};
    // Eight bytes cover the byte-order mark, the magic number and the offset of the first
    // directory.
    if (!view.Has(0, 8)) return 1;
    if (tiff[0] == 'M' && tiff[1] == 'M')
        view.bigEndian = true;
    else if (tiff[0] != 'I' || tiff[1] != 'I')
        return 1;
    // The first directory's offset, counted from the start of the block.
    const std::size_t ifd = view.Read(4, 4);
    if (!view.Has(ifd, 2)) return 1;
    const std::uint32_t entries = view.Read(ifd, 2);
    for (std::uint32_t i = 0; i < entries; ++i) {  // i < entries: IFD0's 12-byte entries
        const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
        if (!view.Has(entry, 12)) return 1;
        if (view.Read(entry, 2) != kOrientationTag) continue;
        const std::uint32_t value = view.Read(entry + 8, 2);  // a SHORT, kept in the entry
        // Values outside 1..8 count as upright.
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

bool ApplyOrientation(sImage& image, int orientation) {
    if (orientation < 2 || orientation > 8) return true;
    const std::int32_t w = image.Width, h = image.Height;
    const bool swaps = orientation >= 5;  // 5..8 turn a quarter: width and height trade places
    sImage turned;
    turned.NbColors = image.NbColors;
    turned.BitsPerPixel = image.BitsPerPixel;
    try {
        // Resize may throw bad_alloc; it is caught so that a failure comes back as the return
        // value.
        turned.Pixels.Resize(swaps ? h : w, swaps ? w : h);
    } catch (const std::bad_alloc&) {
        return false;
    }
    turned.Width = swaps ? h : w;
    turned.Height = swaps ? w : h;
    // Each case maps stored (x, y) to its place (tx, ty) in the upright picture. E.g. orientation
    // 6 with w 4, h 3: turned is 3 wide and 4 high, and stored (0, 0) lands at (2, 0), the top
    // right corner.
    for (std::int32_t y = 0; y < h; ++y) {
        const auto row = image.Pixels.Row(y);
        for (std::int32_t x = 0; x < w; ++x) {  // where the stored (x, y) shows
            std::int32_t tx = x, ty = y;
            switch (orientation) {
                case 2:
                    tx = w - 1 - x;
                    break;
                case 3:
                    tx = w - 1 - x;
                    ty = h - 1 - y;
                    break;
                case 4:
                    ty = h - 1 - y;
                    break;
                case 5:
                    tx = y;
                    ty = x;
                    break;
                case 6:
                    tx = h - 1 - y;
                    ty = x;
                    break;
                case 7:
                    tx = h - 1 - y;
                    ty = w - 1 - x;
                    break;
                case 8:
                    tx = y;
                    ty = w - 1 - x;
                    break;
            }
            turned.Pixels[tx][ty] = row[std::size_t(x)];
        }
    }
    // This is the only point where the image is replaced.
    image = std::move(turned);
    return true;
}

}  // namespace kav::imageio
