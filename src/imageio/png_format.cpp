// PNG through libpng: every colour type and bit depth, palettes, transparency (tRNS) and
// interlacing. The samples are taken as stored: no gamma or colour-profile conversion.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "imageio/picture_format.h"
#include "imageio/pixel_conversion.h"

namespace kav::imageio {
namespace {

// The largest ancillary chunk kept, and how many of them: a file cannot make libpng hold more.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxCachedChunks = 1000;

struct Reader {
    Bytes bytes;
    std::size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t size) {
    auto& reader = *static_cast<Reader*>(png_get_io_ptr(png));
    if (size > reader.bytes.size() - reader.at) png_error(png, "end of file");
    std::memcpy(out, reader.bytes.data() + reader.at, size);
    reader.at += size;
}

// Errors leave through the jump buffer; neither they nor warnings are printed.
void Silent(png_structp, png_const_charp) {}
[[noreturn]] void Abort(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// One decoded row, after the transformations: RGB or RGBA, 8 or 16 bits a sample (big-endian).
void ConvertRow(const png_byte* in, std::span<TColor> out, bool alpha, bool wide) {
    if (wide) {
        const auto at = [&](std::size_t i) {
            return std::uint32_t(in[2 * i] << 8 | in[2 * i + 1]);
        };
        for (std::size_t x = 0, i = 0; x < out.size(); ++x, i += alpha ? 4 : 3)
            out[x] = FromRgba64(at(i), at(i + 1), at(i + 2), alpha ? at(i + 3) : 65535);
        return;
    }
    for (std::size_t x = 0; x < out.size(); ++x, in += alpha ? 4 : 3)
        out[x] = alpha ? PackColour(OverWhite8(in[0], in[3]), OverWhite8(in[1], in[3]),
                                    OverWhite8(in[2], in[3]))
                       : PackColour(in[0], in[1], in[2]);
}

// The decoding itself, apart so that nothing with a destructor lives across its setjmp.
// Everything it fills is the caller's, as a jump out of libpng runs no destructor.
struct Decoding {
    std::vector<png_byte> buffer;
    std::vector<png_bytep> rows;
    sImage picture;
};

bool Decode(png_structp png, png_infop info, const ReadLimits& limits, ReadReport& report,
            Decoding& d) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    report.width = std::int32_t(width);
    report.height = std::int32_t(height);
    if (std::int64_t(width) * height > limits.maxPixels) {
        report.outcome = ReadOutcome::TooLarge;
        return true;
    }
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to an alpha channel
    if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const bool alpha = png_get_channels(png, info) == 4;
    const bool wide = png_get_bit_depth(png, info) == 16;
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    // Interlaced pictures come in passes over the whole picture: they need all its rows at once.
    const std::size_t rows = passes > 1 ? height : 1;
    if (!MakeRoom(d.picture, width, height, limits, report)) return true;
    d.buffer.resize(rowBytes * rows);
    if (passes > 1) {
        d.rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) d.rows[y] = d.buffer.data() + y * rowBytes;
        png_read_image(png, d.rows.data());
        for (png_uint_32 y = 0; y < height; ++y)
            ConvertRow(d.rows[y], d.picture.Pixels.Row(std::int32_t(y)), alpha, wide);
    } else {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, d.buffer.data(), nullptr);
            ConvertRow(d.buffer.data(), d.picture.Pixels.Row(std::int32_t(y)), alpha, wide);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

struct Writer {
    std::vector<std::uint8_t>* out;
    bool failed = false;  // the output found no room
};

void WriteBytes(png_structp png, png_bytep bytes, png_size_t size) {
    auto& writer = *static_cast<Writer*>(png_get_io_ptr(png));
    try {
        writer.out->insert(writer.out->end(), bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        writer.failed = true;  // no exception may cross libpng's frames
    }
}

void Flush(png_structp) {}

bool Encode(png_structp png, png_infop info, const sImage& image, std::vector<png_byte>& row) {
    row.resize(std::size_t(image.Width) * 3);
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, png_uint_32(image.Width), png_uint_32(image.Height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::int32_t y = 0; y < image.Height; ++y) {
        ToRgbBytes(image.Pixels.Row(y), row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool RecognisesPng(Bytes bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

ReadReport ReadPng(Bytes bytes, const ReadLimits& limits, sImage& image) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Abort, Silent);
    if (!png) return ReadReport::Failed(ReadOutcome::NoMemory);
    png_infop info = png_create_info_struct(png);
    // Our own cap says which pictures are too large, from the header.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_cache_max(png, kMaxCachedChunks);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    Reader reader{bytes};
    png_set_read_fn(png, &reader, ReadBytes);
    ReadReport report;
    Decoding decoding;
    const bool finished = info && Decode(png, info, limits, report, decoding);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!finished) report.outcome = ReadOutcome::Damaged;
    if (report.outcome == ReadOutcome::Ok) image = std::move(decoding.picture);
    return report;
}

bool WritePng(const sImage& image, int, std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Abort, Silent);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    Writer writer{&out};
    png_set_write_fn(png, &writer, WriteBytes, Flush);
    std::vector<png_byte> row;
    const bool written = info && Encode(png, info, image, row);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written && !writer.failed;
}

}  // namespace kav::imageio
