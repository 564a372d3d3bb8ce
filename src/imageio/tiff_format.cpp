// TIFF through libtiff: every kind its RGBA interface reads (any photometric interpretation,
// strips or tiles, every compression libtiff was built with), first directory only; written
// as 8-bit RGB with LZW compression.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "imageio/picture_format.h"
#include "imageio/pixel_conversion.h"

namespace kav::imageio {
namespace {

constexpr const char* kOtherKind = "TIFF d'une sorte non prise en charge";

// The file in memory, read or grown by libtiff through the procedures below.
struct Stream {
    Bytes input;
    std::vector<std::uint8_t>* output = nullptr;
    toff_t at = 0;
    bool failed = false;

    std::size_t Size() const { return output ? output->size() : input.size(); }
};

tmsize_t Read(thandle_t handle, void* out, tmsize_t size) {
    auto& s = *static_cast<Stream*>(handle);
    if (size <= 0 || s.at >= s.Size()) return 0;
    const std::size_t count = std::min<std::size_t>(std::size_t(size), s.Size() - s.at);
    const std::uint8_t* from = s.output ? s.output->data() : s.input.data();
    std::memcpy(out, from + s.at, count);
    s.at += count;
    return tmsize_t(count);
}

tmsize_t Write(thandle_t handle, void* in, tmsize_t size) {
    auto& s = *static_cast<Stream*>(handle);
    if (!s.output || size < 0) return -1;
    try {
        if (s.at + std::size_t(size) > s.output->size()) s.output->resize(s.at + std::size_t(size));
    } catch (const std::bad_alloc&) {
        s.failed = true;  // no exception may cross libtiff's frames
        return -1;
    }
    std::memcpy(s.output->data() + s.at, in, std::size_t(size));
    s.at += toff_t(size);
    return size;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    auto& s = *static_cast<Stream*>(handle);
    const toff_t base = whence == SEEK_CUR ? s.at : whence == SEEK_END ? s.Size() : 0;
    if (offset > UINT64_MAX - base) return toff_t(-1);
    s.at = base + offset;
    return s.at;
}

int Close(thandle_t) {
    return 0;
}
toff_t Size(thandle_t handle) {
    return static_cast<Stream*>(handle)->Size();
}
int NoMap(thandle_t, void**, toff_t*) {
    return 0;
}
void NoUnmap(thandle_t, void*, toff_t) {}

// Neither errors nor warnings are printed: the outcome says what happened.
int Quiet(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

TIFF* Open(Stream& stream, const char* mode, tmsize_t maxAllocation) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, maxAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFF* tiff = TIFFClientOpenExt("tiff", mode, &stream, Read, Write, Seek, Close, Size, NoMap,
                                   NoUnmap, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

ReadReport Decode(TIFF* tiff, const ReadLimits& limits, sImage& image) {
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    char problem[1024] = "";
    if (!TIFFRGBAImageOK(tiff, problem))
        return ReadReport::Failed(ReadOutcome::Unsupported, kOtherKind);
    ReadReport report;
    sImage picture;
    if (!MakeRoom(picture, width, height, limits, report)) return report;
    // The RGBA interface writes R, G, B, A bytes: the grid's own colours with an alpha on top,
    // alpha premultiplied.
    auto* raster = reinterpret_cast<std::uint32_t*>(picture.Pixels.Row(0).data());
    if (!TIFFReadRGBAImageOriented(tiff, width, height, raster, ORIENTATION_TOPLEFT, 1))
        return ReadReport::Failed(ReadOutcome::Damaged);
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (TColor& c : picture.Pixels.Row(y)) {
            // Premultiplied, over white; a damaged file may hold a colour above its alpha.
            const std::uint32_t over = 255 - (c >> 24);
            const auto channel = [&](int shift) {
                return std::min<std::uint32_t>(((c >> shift) & 0xFF) + over, 255);
            };
            c = PackColour(channel(0), channel(8), channel(16));
        }
    image = std::move(picture);
    return report;
}

}  // namespace

bool RecognisesTiff(Bytes bytes) {
    return bytes.size() >= 4 && ((bytes[0] == 'I' && bytes[1] == 'I' &&
                                  (bytes[2] == 42 || bytes[2] == 43) && bytes[3] == 0) ||
                                 (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 &&
                                  (bytes[3] == 42 || bytes[3] == 43)));
}

ReadReport ReadTiff(Bytes bytes, const ReadLimits& limits, sImage& image) {
    Stream stream{bytes};
    // A strip or tile of a cap-sized picture at 16 bits a channel with alpha, and no more.
    TIFF* tiff =
        Open(stream, "rm", tmsize_t(std::min<std::int64_t>(limits.maxPixels * 8, INT64_MAX / 2)));
    if (!tiff) return ReadReport::Failed(ReadOutcome::Damaged);
    ReadReport report = Decode(tiff, limits, image);
    TIFFClose(tiff);
    return report;
}

bool WriteTiff(const sImage& image, int, std::vector<std::uint8_t>& out) {
    Stream stream;
    stream.output = &out;
    TIFF* tiff = Open(stream, "w", 0);
    if (!tiff) return false;
    const auto width = std::uint32_t(image.Width), height = std::uint32_t(image.Height);
    bool written = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width) &&
                   TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height) &&
                   TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3) &&
                   TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
                   TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
                   TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
                   TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
                   TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    for (std::uint32_t y = 0; written && y < height; ++y) {
        ToRgbBytes(image.Pixels.Row(std::int32_t(y)), row.data());
        written = TIFFWriteScanline(tiff, row.data(), y, 0) == 1;
    }
    written = TIFFWriteDirectory(tiff) && written;
    TIFFClose(tiff);
    return written && !stream.failed;
}

}  // namespace kav::imageio
