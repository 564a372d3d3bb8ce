/*
 * Moves pictures between the workbench's sImage and the byte forms the coders need: whole files
 * through the platform's file classes, packed RGB buffers for the standard libraries, and bitmap
 * files. Each failure is thrown as a TechniqueFailure carrying one of the workbench's messages,
 * which the runner turns into the technique's row text.
 */
#include "techniques/picture_bytes.h"

#include <algorithm>

#include "image/bitmap.h"
#include "platform/binary_file.h"
#include "techniques/coder.h"
#include "techniques/messages.h"

namespace kav::techniques {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    platform::InputFile file(path);
    // A negative size counts as unreadable and is rejected before it is turned into the vector's
    // length.
    if (!file.IsOpen() || file.Size() < 0) throw TechniqueFailure(msg::kCannotRead);
    std::vector<std::uint8_t> bytes(std::size_t(file.Size()));
    if (!file.ReadExact(bytes)) throw TechniqueFailure(msg::kCannotRead);
    return bytes;
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    platform::OutputFile file(path);
    // The checks short-circuit, so nothing is written to a file that failed to open, and Commit
    // runs only after the whole buffer was written.
    if (!file.IsOpen() || !file.Write(bytes) || !file.Commit())
        throw TechniqueFailure(msg::kCannotWrite);
}

std::vector<std::uint8_t> RgbFromPicture(const sImage& picture) {
    std::vector<std::uint8_t> rgb(std::size_t(picture.Width) * std::size_t(picture.Height) * 3);
    std::uint8_t* out = rgb.data();
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (const TColor c : picture.Pixels.Row(y)) {
            *out++ = GetRValue(c);
            *out++ = GetGValue(c);
            *out++ = GetBValue(c);
        }
    return rgb;
}

sImage PictureFromRgb(std::span<const std::uint8_t> rgb, std::int32_t width, std::int32_t height) {
    // Dividing rather than multiplying keeps width x height x 3 from overflowing. For example, 30
    // bytes at width 4 give 30/3/4 = 2 rows, so height 2 passes and height 3 is rejected. The max
    // keeps a zero width from dividing by zero.
    if (width < 0 || height < 0 ||
        rgb.size() / 3 / std::max<std::size_t>(1, std::size_t(width)) < std::size_t(height))
        throw TechniqueFailure(msg::kDecodeFailed);
    sImage picture;
    picture.Pixels.Resize(width, height);
    picture.Width = width;
    picture.Height = height;
    // 2^24, the number of distinct 24-bit colours.
    picture.NbColors = 16777216;
    const std::uint8_t* in = rgb.data();
    for (std::int32_t y = 0; y < height; ++y)
        for (TColor& c : picture.Pixels.Row(y)) {
            c = RGB(in[0], in[1], in[2]);
            in += 3;
        }
    return picture;
}

void WriteBitmap(const std::string& path, const sImage& picture) {
    RunChecked([&] { return SaveBitmap(path, picture); }, msg::kEncodeFailed);
}

void ReadBitmap(const std::string& path, sImage& picture) {
    RunChecked([&] { return LoadBitmap(path, picture); }, msg::kDecodeFailed);
}

}  // namespace kav::techniques
