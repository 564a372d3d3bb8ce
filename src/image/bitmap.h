#pragma once
// Windows bitmap files: read at 1, 4, 8, 16, 24 and 32 bits per pixel (uncompressed), written
// at 24 bits per pixel.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "image/grid_allocator.h"
#include "image/image.h"
#include "image/status.h"

namespace kav {

// Reads a bitmap into Image (resized in place) and, when given, its description into FileInfo.
// A refusal carries "Ce format n'est pas supporté" (a file that cannot be opened, a wrong
// signature or an unsupported header value; Image as it was) or "Il s'est produit une erreur"
// (a header that contradicts the file). A file that ends before the last row still loads, the
// rest black: the status is then Ok and Truncated().
Status LoadBitmap(const std::string& FileName, sImage& Image, const ProgressProc& Progress = {},
                  sFichier* FileInfo = nullptr);

// A 24-bit bitmap's pixel rows as its file stores them: Height rows of Stride bytes (padding
// included), bottom row first, each pixel blue, green, red.
using BitmapRows = std::vector<std::uint8_t, GridAllocator<std::uint8_t>>;
struct StoredRows24 {
    std::int32_t Width = 0, Height = 0;
    std::int64_t Stride = 0;
    BitmapRows Bytes;
};

// The stored rows of a bitmap that LoadBitmap reads whole at 24 bits per pixel, for
// conversions that take them as they are, never holding the picture as a grid. For any other
// file (another depth, no pixels, a file LoadBitmap refuses or that ends before its last row)
// false, with Rows empty: LoadBitmap then reads it or says why not.
bool ReadStoredRows24(const std::string& FileName, StoredRows24& Rows);

// The size of a bitmap whose stored rows ReadStoredRows24 reads, read from its headers alone;
// false for the files it leaves to LoadBitmap.
bool StoredRows24Size(const std::string& FileName, std::int32_t& Width, std::int32_t& Height);

// The same rows a band at a time, from the picture's top row (the file's last) down, never
// holding them all. Band gets each band as the file stores it (Rows.Height rows, the band's top
// row last; Rows.Width and Rows.Stride the picture's) and may refuse it, which stops the
// reading. NotThis, with nothing handed over, for the files ReadStoredRows24 leaves to
// LoadBitmap; Damaged when the file, checked whole at first, ends early after all (it changed
// while it was read).
enum class StoredRowsRead { Whole, Refused, Damaged, NotThis };
StoredRowsRead ReadStoredRowBands24(const std::string& FileName,
                                    const std::function<bool(const StoredRows24&)>& Band);

// The same picture as separate values and a grid of its own (for the RLE workbench). The
// out-parameters are handed over as soon as they are read, so after a refusal they may hold
// what the header said; Grid is then empty or partly filled.
Status LoadBitmapGrid(const std::string& FileName, std::int32_t& Height, std::int32_t& Width,
                      std::int32_t& FileSize, std::int32_t& BitsPerPixel, PixGrid& Grid);

// Writes Image as a 24-bit bitmap, replacing the file only once it is complete. Has no message
// of its own: a failure is CannotWrite (or Unsupported, without text, for a picture whose size
// the header cannot hold).
Status SaveBitmap(const std::string& FileName, const sImage& Image,
                  const ProgressProc& Progress = {});

// The same for a bare grid (the RKAV decompression window's writer): horizontalResolution is
// the pixels-per-metre value of its header.
Status SaveBitmapGrid(const std::string& FileName, const PixGrid& Grid,
                      std::int32_t horizontalResolution, const ProgressProc& Progress = {});

// The layout of the 24-bit files SaveBitmap writes, for writers that make the rows themselves:
// the bytes of each stored row, and the 54-byte header (horizontalResolution in pixels per
// metre), empty when its size fields cannot describe the file (SaveBitmap's Unsupported).
constexpr std::int32_t kBitmapResolution = 3780;  // pixels per metre (96 dpi)
std::int64_t BitmapStride24(std::int32_t Width);
std::vector<std::uint8_t> BitmapHeader24(std::int32_t Width, std::int32_t Height,
                                         std::int32_t horizontalResolution = kBitmapResolution);

// The integer whose little-endian bytes are Buffer[Start .. Start + Count - 1], in 32-bit
// arithmetic.
std::int32_t BytesToInt(std::span<const std::uint8_t> Buffer, std::int32_t Start,
                        std::int32_t Count);

}  // namespace kav
