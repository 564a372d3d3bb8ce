#pragma once
// What the coders share: whole files, raw RGB buffers for the standard libraries, and the
// picture's 24-bit bitmap for the coders of any file. Each throws TechniqueFailure.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/image.h"

namespace kav::techniques {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
// Replaces the file only once it is complete, as this workbench's writers do.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Rows from the top, three bytes a pixel: red, green, blue.
std::vector<std::uint8_t> RgbFromPicture(const sImage& picture);
sImage PictureFromRgb(std::span<const std::uint8_t> rgb, std::int32_t width, std::int32_t height);

// The picture as a 24-bit bitmap file, and a bitmap file read back.
void WriteBitmap(const std::string& path, const sImage& picture);
void ReadBitmap(const std::string& path, sImage& picture);

}  // namespace kav::techniques
