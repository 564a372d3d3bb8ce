#pragma once
// The header that JKAV and PKAV files share: a magic, the file's size, the width and the height,
// each in 4 bytes, little-endian.
#include <cstdint>
#include <span>

#include "image/status.h"

namespace kav::explain {

// Reads the width and height, refusing another magic (4 bytes), a header cut short, and sizes that
// the file's length cannot justify at maxPixelsPerFileByte.
Status ReadPictureHeader(std::span<const std::uint8_t> file, const void* magic,
                         std::size_t headerSize, std::int64_t maxPixelsPerFileByte,
                         std::int32_t& width, std::int32_t& height);

}  // namespace kav::explain
