#pragma once
// The vocabulary every codec and window shares: the in-memory image, the description of the
// file last read and the progress callback (what a reader or writer returns is in status.h).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "image/pixel_grid.h"

namespace kav {

// The image as all codecs see it. Invariant after every reader, successful or not:
// Pixels.Columns() == Width and Pixels.Rows() == Height.
struct sImage {
    PixGrid Pixels;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t NbColors = 0;  // colours of the source (2^bits for bitmaps, 16777216 otherwise)
    std::int32_t BitsPerPixel = 0;  // depth of the last bitmap read; only the bitmap reader sets it
};

// Description of the file last read, for the information table.
struct sFichier {
    std::string Name;    // file name without its folder
    std::string Format;  // a line naming the format
    std::int32_t Size = 0;
    std::array<std::string, 2> ExtraLabels;  // an empty label means no row
    std::array<std::string, 2> ExtraValues;
};

// Progress in percent (0 to 100); an empty ProgressProc reports nothing.
using ProgressProc = std::function<void(std::int32_t)>;

inline void ReportProgress(const ProgressProc& progress, std::int32_t percent) {
    if (progress) progress(percent);
}

// Reader limits. A reader refuses, before allocating, any header whose pixel count exceeds
// kMaxImagePixels (a 1 GiB grid), or whose grid (4 bytes a pixel) would be more than
// kMaxGridBytesPerFileByte times the file's size plus kGridAllowance: a file can justify some
// expansion (a 1-bit bitmap grows 32 times, a flat PKAV picture far more) but not unbounded.
constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 28;

// True when a grid of width x height pixels may be allocated for a file of fileSize bytes
// whose format can expand each file byte into at most maxPixelsPerFileByte pixels (plus a
// constant allowance for tiny files).
bool DimensionsJustified(std::int64_t width, std::int64_t height, std::int64_t fileSize,
                         std::int64_t maxPixelsPerFileByte);

// The file name without its folder.
std::string FileNameOnly(const std::string& path);
// The extension from the last dot of the file name, upper-cased (".BMP"); empty when none.
std::string UpperExtension(const std::string& path);

}  // namespace kav
