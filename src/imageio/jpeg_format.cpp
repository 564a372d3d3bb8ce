// JPEG through libjpeg-turbo: baseline, progressive, arithmetic-coded, greyscale, and CMYK or
// YCCK converted to RGB; 12-bit samples refused. Written through TurboJPEG at a quality.
#include <turbojpeg.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

// jpeglib.h needs the standard I/O declarations first.
#include <jerror.h>
#include <jpeglib.h>

#include "imageio/orientation.h"
#include "imageio/picture_format.h"
#include "imageio/pixel_conversion.h"

namespace kav::imageio {
namespace {

// A progressive file of very many tiny scans costs a whole pass over the picture each: the
// standard tools stop such files at a limit of this order.
constexpr int kMaxScans = 1000;
constexpr const char* kTwelveBits = "JPEG de 12 bits par canal";

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool truncated = false;
    int code = 0;  // the message of the error that stopped the decoder
};

[[noreturn]] void Stop(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    manager->code = info->err->msg_code;
    std::longjmp(manager->jump, 1);
}

// Warnings are not printed; a file that ends early is refused afterwards.
void Note(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<ErrorManager*>(info->err)->truncated = true;
}

void CountScans(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) ERREXIT(info, JERR_NOT_COMPILED);
}

// 8-bit CMYK to RGB. Adobe's files store the inks inverted, as nearly every CMYK JPEG does.
TColor FromCmyk(std::uint32_t c, std::uint32_t m, std::uint32_t y, std::uint32_t k, bool inverted) {
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    return PackColour((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
}

void ConvertRow(const JSAMPLE* in, std::span<TColor> out, const jpeg_decompress_struct& info) {
    switch (info.out_color_space) {
        case JCS_GRAYSCALE:
            for (std::size_t x = 0; x < out.size(); ++x) out[x] = PackColour(in[x], in[x], in[x]);
            break;
        case JCS_CMYK:
            for (std::size_t x = 0; x < out.size(); ++x, in += 4)
                out[x] = FromCmyk(in[0], in[1], in[2], in[3], info.saw_Adobe_marker);
            break;
        default:
            for (std::size_t x = 0; x < out.size(); ++x, in += 3)
                out[x] = PackColour(in[0], in[1], in[2]);
    }
}

int OrientationOf(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length > 6 &&
            std::memcmp(marker->data, "Exif\0\0", 6) == 0)
            return ExifOrientation(Bytes(marker->data + 6, marker->data_length - 6));
    return 1;
}

// The decoding, apart so that nothing with a destructor lives across its setjmp: what it fills
// is the caller's.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, Bytes bytes,
            const ReadLimits& limits, ReadReport& report, sImage& picture, int& orientation) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    // Room for a progressive picture's coefficients at the cap, and no more.
    info.mem->max_memory_to_use = long(std::min<std::int64_t>(limits.maxPixels * 8, LONG_MAX));
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    report.width = std::int32_t(info.image_width);
    report.height = std::int32_t(info.image_height);
    if (std::int64_t(info.image_width) * info.image_height > limits.maxPixels) {
        report.outcome = ReadOutcome::TooLarge;
        return true;
    }
    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
            info.out_color_space = JCS_GRAYSCALE;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            info.out_color_space = JCS_CMYK;
            break;
        default:
            info.out_color_space = JCS_RGB;
    }
    jpeg_start_decompress(&info);
    if (!MakeRoom(picture, info.output_width, info.output_height, limits, report)) {
        jpeg_abort_decompress(&info);
        return true;
    }
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height) {
        const auto y = std::int32_t(info.output_scanline);
        jpeg_read_scanlines(&info, row, 1);
        ConvertRow(row[0], picture.Pixels.Row(y), info);
    }
    orientation = OrientationOf(info);
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool RecognisesJpeg(Bytes bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

ReadReport ReadJpeg(Bytes bytes, const ReadLimits& limits, sImage& image) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = Stop;
    errors.base.emit_message = Note;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = CountScans;
    info.progress = &progress;
    ReadReport report;
    sImage picture;
    int orientation = 1;
    const bool finished = Decode(info, errors, bytes, limits, report, picture, orientation);
    jpeg_destroy_decompress(&info);
    if (!finished) {
        if (errors.code == JERR_BAD_PRECISION)
            return ReadReport::Failed(ReadOutcome::Unsupported, kTwelveBits);
        report.outcome = ReadOutcome::Damaged;
    } else if (errors.truncated) {
        report.outcome = ReadOutcome::Damaged;
    }
    if (report.outcome != ReadOutcome::Ok) return report;
    if (!ApplyOrientation(picture, orientation)) return ReadReport::Failed(ReadOutcome::NoMemory);
    image = std::move(picture);
    return report;
}

bool WriteJpeg(const sImage& image, int quality, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> rgb;
    if (!ToRgbBytes(image, rgb)) return false;
    tjhandle encoder = tjInitCompress();
    if (!encoder) return false;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const bool encoded = tjCompress2(encoder, rgb.data(), image.Width, 0, image.Height, TJPF_RGB,
                                     &jpeg, &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT) == 0;
    tjDestroy(encoder);
    if (encoded) {
        try {
            out.assign(jpeg, jpeg + size);
        } catch (const std::bad_alloc&) {
            tjFree(jpeg);
            return false;
        }
    }
    tjFree(jpeg);
    return encoded;
}

}  // namespace kav::imageio
