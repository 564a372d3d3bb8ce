/*
 * Holds the table of picture formats that the general reader and writer choose among, and the
 * helpers the format files share. MakeRoom sizes an image against the pixel cap and fills the
 * report when it refuses. ToRgbBytes turns packed colours into the R, G, B bytes the writers'
 * libraries take.
 */
#include "imageio/picture_format.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace kav::imageio {
namespace {

// The order matters only for speed: every format is recognised by its own first bytes.
constexpr PictureFormat kFormats[] = {
    {"png", "png", "png", RecognisesPng, ReadPng, WritePng},
    {"jpeg", "jpg jpeg jpe jfif", "jpg jpeg", RecognisesJpeg, ReadJpeg, WriteJpeg},
    {"bmp", "bmp dib", "", RecognisesBmp, ReadBmp, nullptr},
    {"gif", "gif", "", RecognisesGif, ReadGif, nullptr},
    {"tiff", "tif tiff", "tif tiff", RecognisesTiff, ReadTiff, WriteTiff},
    {"webp", "webp", "webp", RecognisesWebp, ReadWebp, WriteWebp},
    // Written as colour (P6) only, so never under a grey or bilevel name.
    {"ppm", "ppm pgm pbm pnm", "ppm", RecognisesPnm, ReadPnm, WritePnm},
};

}  // namespace

// The span covers the whole static table, so it stays valid for the program's life.
std::span<const PictureFormat> PictureFormats() {
    return kFormats;
}

// Width and height come as 64 bits, so a decoder can pass the sizes a header declares without
// checking them first.
bool MakeRoom(sImage& image, std::int64_t width, std::int64_t height, const ReadLimits& limits,
              ReadReport& report) {
    // The report keeps the declared size even on refusal, clamped to what an int32 holds.
    report.width = std::int32_t(std::min<std::int64_t>(width, INT32_MAX));
    report.height = std::int32_t(std::min<std::int64_t>(height, INT32_MAX));
    if (width <= 0 || height <= 0) {
        report.outcome = ReadOutcome::Damaged;
        return false;
    }
    // Both sizes are checked against INT32_MAX first, which keeps width * height below 2^62, so
    // the product cannot overflow.
    if (width > INT32_MAX || height > INT32_MAX || width * height > limits.maxPixels) {
        report.outcome = ReadOutcome::TooLarge;
        return false;
    }
    try {
        image.Pixels.Resize(std::int32_t(width), std::int32_t(height));
    } catch (const std::bad_alloc&) {
        report.outcome = ReadOutcome::NoMemory;
        return false;
    } catch (const std::length_error&) {
        report.outcome = ReadOutcome::NoMemory;
        return false;
    }
    // Width and Height are set only after the room is found, so a failure leaves them as they
    // were.
    image.Width = std::int32_t(width);
    image.Height = std::int32_t(height);
    return true;
}

void ToRgbBytes(std::span<const TColor> colours, std::uint8_t* out) {
    for (const TColor c : colours) {
        *out++ = GetRValue(c);
        *out++ = GetGValue(c);
        *out++ = GetBValue(c);
    }
}

// The size is computed in size_t, so Width * Height * 3 does not wrap as it could in int32.
bool ToRgbBytes(const sImage& image, std::vector<std::uint8_t>& rgb) {
    try {
        rgb.resize(std::size_t(image.Width) * std::size_t(image.Height) * 3);
    } catch (const std::bad_alloc&) {
        return false;
    }
    ToRgbBytes(image.Pixels.AllPixels(), rgb.data());
    return true;
}

}  // namespace kav::imageio
