// JPEG 2000 through OpenJPEG: a JP2 file of one quality layer, the irreversible 9/7 wavelet and
// the colour transform, rate allocated by OpenJPEG's fixed-quality mode for the PSNR that the
// quality asks; opj_compress's defaults otherwise (64x64 code-blocks, 6 resolutions, fewer on a
// small picture). The streams are in memory; the file is written and read whole.
#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "techniques/messages.h"
#include "techniques/modern/rgb_coders.h"
#include "techniques/owned_handle.h"
#include "techniques/quality_settings.h"
#include "techniques/technique_failure.h"

namespace kav::techniques::modern {
namespace {

constexpr int kMaxResolutions = 6;  // opj_compress's default

// The bytes an OpenJPEG stream reads or writes, and where it stands in them.
struct MemoryStream {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;  // at most bytes.size()
    bool output = false;       // moving past the end grows the bytes (with zeros)
};

// Moves to target; false when it lies outside what may be read.
bool MoveTo(MemoryStream& s, std::uint64_t target) {
    if (target > s.bytes.size()) {
        if (!s.output) return false;
        s.bytes.resize(std::size_t(target));
    }
    s.position = std::size_t(target);
    return true;
}

OPJ_SIZE_T ReadBytes(void* buffer, OPJ_SIZE_T count, void* data) {
    auto& s = *static_cast<MemoryStream*>(data);
    const std::size_t n = std::min(count, s.bytes.size() - s.position);
    if (n == 0) return OPJ_SIZE_T(-1);  // the end of the stream
    std::memcpy(buffer, s.bytes.data() + s.position, n);
    s.position += n;
    return n;
}

OPJ_SIZE_T WriteBytes(void* buffer, OPJ_SIZE_T count, void* data) {
    auto& s = *static_cast<MemoryStream*>(data);
    if (s.bytes.size() < s.position + count) s.bytes.resize(s.position + count);
    std::memcpy(s.bytes.data() + s.position, buffer, count);
    s.position += count;
    return count;
}

OPJ_BOOL SeekTo(OPJ_OFF_T offset, void* data) {
    return offset >= 0 && MoveTo(*static_cast<MemoryStream*>(data), std::uint64_t(offset));
}

// OpenJPEG skips again until the whole count is skipped: a skip past the end of what is read
// must fail (-1), not move by 0.
OPJ_OFF_T SkipBy(OPJ_OFF_T count, void* data) {
    auto& s = *static_cast<MemoryStream*>(data);
    const OPJ_OFF_T target = OPJ_OFF_T(s.position) + count;
    if (target < 0 || !MoveTo(s, std::uint64_t(target))) return -1;
    return count;
}

using Codec = OwnedHandle<opj_codec_t, opj_destroy_codec>;
using Stream = OwnedHandle<opj_stream_t, opj_stream_destroy>;
using Image = OwnedHandle<opj_image_t, opj_image_destroy>;

opj_stream_t* MakeStream(MemoryStream& memory, bool input) {
    opj_stream_t* stream =
        opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, input ? OPJ_TRUE : OPJ_FALSE);
    if (!stream) return nullptr;
    memory.output = !input;
    opj_stream_set_user_data(stream, &memory, nullptr);
    opj_stream_set_user_data_length(stream, memory.bytes.size());
    opj_stream_set_read_function(stream, ReadBytes);
    opj_stream_set_write_function(stream, WriteBytes);
    opj_stream_set_skip_function(stream, SkipBy);
    opj_stream_set_seek_function(stream, SeekTo);
    return stream;
}

// OpenJPEG's last error message, for the technique's row.
void KeepError(const char* text, void* data) {
    *static_cast<std::string*>(data) = text;
}

[[noreturn]] void Fail(const std::string& error, const char* otherwise) {
    std::string text = error.empty() ? otherwise : error;
    text.erase(text.find_last_not_of('\n') + 1);
    throw TechniqueFailure(msg::kJpeg2000Prefix + text);
}

void CopyPixels(const opj_image_t& image, RgbDestination& out) {
    if (image.numcomps < 3) Fail({}, msg::kDecodeFailed);
    const OPJ_UINT32 width = image.comps[0].w, height = image.comps[0].h;
    for (OPJ_UINT32 c = 0; c < 3; ++c)
        if (image.comps[c].w != width || image.comps[c].h != height || !image.comps[c].data ||
            image.comps[c].prec != 8)
            Fail({}, msg::kDecodeFailed);
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) Fail({}, msg::kDecodeFailed);
    std::uint8_t* rgb = out.Pixels(std::int32_t(width), std::int32_t(height));
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + std::size_t(c)] = std::uint8_t(std::clamp(image.comps[c].data[i], 0, 255));
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg2000(const RgbPicture& picture, std::int32_t quality) {
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.cp_fixed_quality = 1;
    parameters.tcp_distoratio[0] = float(Jpeg2000TargetPsnr(quality));
    parameters.irreversible = 1;
    parameters.tcp_mct = 1;
    // Each resolution halves the picture: no more than its smaller side allows.
    const std::int32_t side = std::min(picture.width, picture.height);
    parameters.numresolution = 1;
    while (parameters.numresolution < kMaxResolutions && (side >> parameters.numresolution) > 0)
        ++parameters.numresolution;

    opj_image_cmptparm_t components[3];
    std::memset(components, 0, sizeof components);
    for (opj_image_cmptparm_t& c : components) {
        c.dx = c.dy = 1;
        c.w = OPJ_UINT32(picture.width);
        c.h = OPJ_UINT32(picture.height);
        c.prec = 8;
    }
    const Image image(opj_image_create(3, components, OPJ_CLRSPC_SRGB));
    if (!image.ptr) throw TechniqueFailure(msg::kOutOfMemory);
    image.ptr->x1 = OPJ_UINT32(picture.width);
    image.ptr->y1 = OPJ_UINT32(picture.height);
    const std::size_t pixels = std::size_t(picture.width) * std::size_t(picture.height);
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            image.ptr->comps[c].data[i] = picture.rgb[i * 3 + std::size_t(c)];

    std::string error;
    const Codec codec(opj_create_compress(OPJ_CODEC_JP2));
    MemoryStream memory;
    const Stream stream(MakeStream(memory, false));
    if (!codec.ptr || !stream.ptr) throw TechniqueFailure(msg::kOutOfMemory);
    opj_set_error_handler(codec.ptr, KeepError, &error);
    if (!opj_setup_encoder(codec.ptr, &parameters, image.ptr) ||
        !opj_start_compress(codec.ptr, image.ptr, stream.ptr) ||
        !opj_encode(codec.ptr, stream.ptr) || !opj_end_compress(codec.ptr, stream.ptr))
        Fail(error, msg::kEncodeFailed);
    return std::move(memory.bytes);
}

void DecodeJpeg2000(std::span<const std::uint8_t> file, RgbDestination& out) {
    MemoryStream memory{{file.begin(), file.end()}};
    std::string error;
    const Codec codec(opj_create_decompress(OPJ_CODEC_JP2));
    const Stream stream(MakeStream(memory, true));
    if (!codec.ptr || !stream.ptr) throw TechniqueFailure(msg::kOutOfMemory);
    opj_set_error_handler(codec.ptr, KeepError, &error);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t* read = nullptr;
    const bool headed =
        opj_setup_decoder(codec.ptr, &parameters) && opj_read_header(stream.ptr, codec.ptr, &read);
    const Image image(read);
    if (!headed || !opj_decode(codec.ptr, stream.ptr, image.ptr) ||
        !opj_end_decompress(codec.ptr, stream.ptr))
        Fail(error, msg::kDecodeFailed);
    CopyPixels(*image.ptr, out);
}

}  // namespace kav::techniques::modern
