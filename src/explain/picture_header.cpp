/*
 * Checks the header that JKAV and PKAV share and takes the picture's size from it. A short file or
 * another magic gives WrongType, and a size that is not positive or that the file's length cannot
 * justify gives Damaged.
 */
#include "explain/picture_header.h"

#include <cstring>

#include "explain/messages.h"
#include "image/byte_order.h"
#include "image/image.h"
#include "image/messages.h"

namespace kav::explain {

Status ReadPictureHeader(std::span<const std::uint8_t> file, const void* magic,
                         std::size_t headerSize, std::int64_t maxPixelsPerFileByte,
                         std::int32_t& width, std::int32_t& height) {
    if (file.size() < headerSize || std::memcmp(file.data(), magic, 4) != 0)
        return Status::Failure(StatusKind::WrongType, kav::msg::kWrongFileType);
    // Width is read at byte 8 and height at byte 12; bytes 4 to 7 are not checked here.
    width = std::int32_t(ReadLittleEndian(file, 8, 4));
    height = std::int32_t(ReadLittleEndian(file, 12, 4));
    // Rejecting here keeps later buffers, sized from width times height, within what the file can
    // hold.
    if (width <= 0 || height <= 0 ||
        !DimensionsJustified(width, height, std::int64_t(file.size()), maxPixelsPerFileByte))
        return Status::Failure(StatusKind::Damaged, msg::kDamaged);
    return {};
}

}  // namespace kav::explain
