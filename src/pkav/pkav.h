#pragma once
// PKAV: lossless predictive coding of a true-colour image.
#include <array>
#include <cstdint>
#include <string>

#include "image/image.h"

namespace kav {

// The red, green and blue prediction for pixel (x, y) from its left and upper neighbours.
std::array<std::int32_t, 3> PredictPixel(const sImage& Image, std::int32_t y, std::int32_t x);

// Writes Image as a PKAV file. False (and a message) when nothing could be written.
bool SavePKAV(const std::string& FileName, const sImage& Image, const ProgressProc& Progress = {});

// Reads a PKAV file into Image; failures are shown through the message sink.
bool LoadPKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress = {},
              sFichier* FileInfo = nullptr);

}  // namespace kav
