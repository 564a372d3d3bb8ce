#pragma once
// Windows bitmap files: read at 1, 4, 8, 16, 24 and 32 bits per pixel (uncompressed), written
// at 24 bits per pixel.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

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
