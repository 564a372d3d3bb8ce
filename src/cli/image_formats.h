#pragma once
// The picture formats `kav convert`, `kav info` and `kav compare` read and write, chosen by
// the file's extension (case-insensitive).
#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/image_info.h"

namespace kav::cli {

struct WriteOptions {
    std::uint8_t quality = 80;  // JKAV: 1..100, or 0 for the default tables
    bool vertical = false;      // RKAV: code columns instead of rows
    std::uint8_t threshold = 2; // RKAV: repeat threshold K, 1..9
};

bool CanRead(const std::string& path);
bool CanWrite(const std::string& path);

// Reads a picture; false when its reader reported an error (the message is already out).
bool ReadPicture(const std::string& path, sImage& image, sFichier* info = nullptr);
// Writes a picture; false (with a message) when it could not be written.
bool WritePicture(const std::string& path, const sImage& image, const WriteOptions& options);
// The rows of `kav info` for a file of any readable kind; false when it could not be read.
bool DescribePicture(const std::string& path, std::vector<InfoRow>& rows);

}  // namespace kav::cli
