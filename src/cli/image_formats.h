#pragma once
// The picture formats `kav convert`, `kav info` and `kav compare` read and write, chosen by
// the file's extension (case-insensitive).
#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/image_info.h"
#include "image/status.h"

namespace kav::cli {

struct WriteOptions {
    std::uint8_t quality = 80;  // JKAV: 1..100, or 0 for the default tables
    bool vertical = false;      // RKAV: code columns instead of rows
    std::uint8_t threshold = 2; // RKAV: repeat threshold K, 1..9
};

bool CanRead(const std::string& path);
bool CanWrite(const std::string& path);

// Reads a picture with the reader of its kind: that reader's status.
Status ReadPicture(const std::string& path, sImage& image, sFichier* info = nullptr);
// Writes a picture with the writer of its kind: that writer's status.
Status WritePicture(const std::string& path, const sImage& image, const WriteOptions& options);
// The rows of `kav info` for a file of any readable kind.
Status DescribePicture(const std::string& path, std::vector<InfoRow>& rows);

}  // namespace kav::cli
