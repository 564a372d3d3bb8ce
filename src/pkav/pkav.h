#pragma once
// PKAV: lossless predictive coding of a true-colour image.
//
// Each pixel is predicted from its left and upper neighbours; the residuals and the runs of
// exactly predicted pixels are coded with the adaptive Huffman coder (259 symbols), whose tree
// is rebuilt at the start of every segment of literal pixels. The file is a 16-byte header
// ("PKAV", total size, width, height; little-endian 32-bit) followed by one continuous stream.
#include <array>
#include <cstdint>
#include <string>

#include "image/image.h"
#include "image/status.h"

namespace kav {

// The red, green and blue prediction for pixel (x, y) from its left and upper neighbours.
std::array<std::int32_t, 3> PredictPixel(const sImage& Image, std::int32_t y, std::int32_t x);

// Writes Image as a PKAV file, replacing the file only once it is complete. An image without
// pixels is refused with a message of its own; any other failure has none (CannotWrite for a
// file that cannot be written).
Status SavePKAV(const std::string& FileName, const sImage& Image,
                const ProgressProc& Progress = {});

// Reads a PKAV file into Image. A refusal carries "Ce n'est pas le bon type de fichier" (a file
// that cannot be opened or has another magic) or "Il s'est produit une erreur". A stream that
// ends early still gives a complete (partly wrong) picture: Ok and Truncated().
Status LoadPKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress = {},
                sFichier* FileInfo = nullptr);

}  // namespace kav
