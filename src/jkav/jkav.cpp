#include "jkav/jkav.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "image/byte_order.h"
#include "image/compression_rate.h"
#include "image/rounding.h"
#include "jkav/codec.h"
#include "jkav/messages.h"
#include "platform/binary_file.h"
#include "platform/cores.h"

namespace kav {
namespace {

using jkav::kHeaderSize;
using jkav::kMagic;
using jkav::kSizeOffset;
namespace text = jkav::msg;

// At best a 16x16 macroblock codes as six pieces of one zero run each: a 1-bit Huffman code
// (once the run symbol dominates the counts) and 6 extra bits, 42 bits for 256 pixels, i.e.
// fewer than 49 pixels per byte. A header whose picture needs more than that is refused
// before anything is allocated.
constexpr std::int64_t kMaxPixelsPerFileByte = 49;

// Bytes of code stream gathered before they are written out.
constexpr std::size_t kFlushBytes = std::size_t(1) << 16;

// Progress before the macroblock (r, c); the formula exceeds 100 for sides that are not
// multiples of 16, and such values are reported as 100.
void ReportMacroblock(const ProgressProc& progress, std::int32_t width, std::int32_t height,
                      std::int32_t r, std::int32_t c) {
    if (!progress) return;
    const long double done = 100.0L * (static_cast<long double>(width) * r / 16 + c);
    const long double total = (height / 16.0L) * (width / 16.0L);
    progress(std::int32_t(std::min<long double>(std::nearbyint(done / total), 100)));
}

// size is the one the header records (the rate's base); the table shows the size measured.
void Describe(sFichier& info, const std::string& fileName, std::int32_t size, std::int64_t measured,
              std::int32_t width, std::int32_t height, std::uint8_t quality) {
    info.Name = FileNameOnly(fileName);
    info.Format = text::kFormat;
    info.Size = std::int32_t(std::min<std::int64_t>(measured, INT32_MAX));
    info.ExtraLabels[0] = text::kQualityLabel;
    info.ExtraValues[0] =
        quality == 0 ? std::string(text::kDefaultQuality) : std::to_string(quality);
    info.ExtraLabels[1] = text::kRateLabel;
    info.ExtraValues[1] =
        std::to_string(CompressionRate(size, kHeaderSize, width, height)) + text::kPercentSuffix;
}

}  // namespace

Status SaveJKAV(const std::string& FileName, const sImage& Image, std::uint8_t Quality,
                const ProgressProc& Progress) {
    const std::int32_t width = Image.Width, height = Image.Height;
    if (width <= 0 || height <= 0)
        return Status::Failure(StatusKind::Unsupported, text::kEmptyImage);
    if (Image.Pixels.Columns() != width || Image.Pixels.Rows() != height) return GeneralError();
    const std::uint8_t quality = std::min<std::uint8_t>(Quality, 100);

    // A file that cannot be created has no message of its own: the caller names it.
    platform::OutputFile file(FileName);
    if (!file.IsOpen()) return Status::CannotWrite(FileName, file.Error());
    std::array<std::uint8_t, kHeaderSize> header{};
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    WriteLittleEndian(header, 8, std::uint32_t(width), 4);
    WriteLittleEndian(header, 12, std::uint32_t(height), 4);
    header[16] = quality;
    file.Write(header);

    jkav::Encoder encoder(quality);
    std::int64_t size = kHeaderSize;
    auto write = [&](const std::vector<std::uint8_t>& bytes) {
        file.Write(bytes);
        size += std::int64_t(bytes.size());
    };
    const bool coded = encoder.EncodePicture(
        Image,
        [&](std::int32_t r, std::int32_t c) {
            ReportMacroblock(Progress, width, height, r, c);
            if (encoder.Stream().WholeBytes().size() >= kFlushBytes)
                write(encoder.Stream().TakeWholeBytes());
            return file.Ok();
        },
        platform::SpareCore());
    // The target stays as it was.
    if (!coded) return Status::CannotWrite(FileName, file.Error());
    write(encoder.Stream().TakeAllBytes());  // the last byte completed with zero bits

    if (size > std::numeric_limits<std::int32_t>::max())
        return Status::Failure(StatusKind::Unsupported, text::kTooLarge);
    std::array<std::uint8_t, 4> sizeField;
    WriteLittleEndian(sizeField, 0, std::uint32_t(size), 4);
    file.Seek(kSizeOffset);
    file.Write(sizeField);
    if (!file.Commit()) return Status::CannotWrite(FileName, file.Error());
    return {};
}

Status LoadJKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress,
                sFichier* FileInfo) {
    Image.NbColors = 16777216;
    try {
        platform::InputFile file(FileName);
        // A file that cannot be opened is refused like one of another type.
        if (!file.IsOpen()) return Status::CannotOpen(FileName, file.Error(), msg::kWrongFileType);
        std::array<std::uint8_t, kHeaderSize> header{};
        const std::size_t got = file.Read(header);
        if (got < sizeof kMagic || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
            return Status::Failure(StatusKind::WrongType, msg::kWrongFileType);
        if (got < header.size()) return GeneralError();
        const auto size = std::int32_t(ReadLittleEndian(header, kSizeOffset, 4));
        const auto width = std::int32_t(ReadLittleEndian(header, 8, 4));
        const auto height = std::int32_t(ReadLittleEndian(header, 12, 4));
        const std::uint8_t quality = header[16];
        if (width <= 0 || height <= 0 ||
            !DimensionsJustified(width, height, file.Size(), kMaxPixelsPerFileByte))
            return GeneralError();

        if (FileInfo)
            Describe(*FileInfo, FileName, size, std::int64_t(file.Size()), width, height, quality);
        Image.Pixels.Resize(width, height);
        Image.Width = width;
        Image.Height = height;

        jkav::CodeSource source(file);
        jkav::Decoder decoder(quality, source);
        decoder.DecodePicture(
            Image,
            [&](std::int32_t r, std::int32_t c) {
                ReportMacroblock(Progress, width, height, r, c);
                return true;
            },
            platform::SpareCore());
        return source.ReadPastEnd() ? Status::EndedEarly() : Status();
    } catch (...) {  // a grid that cannot be allocated
        return GeneralError();
    }
}

}  // namespace kav
