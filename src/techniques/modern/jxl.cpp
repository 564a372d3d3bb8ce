// JPEG XL through libjxl 0.7: a bare codestream of 8-bit sRGB, lossy (VarDCT at cjxl's distance
// for the quality) or lossless (modular), single-threaded as every other technique.
#include <jxl/decode_cxx.h>
#include <jxl/encode_cxx.h>

#include <string>

#include "techniques/messages.h"
#include "techniques/modern/rgb_coders.h"
#include "techniques/quality_settings.h"
#include "techniques/technique_failure.h"

namespace kav::techniques::modern {
namespace {

// Three interleaved 8-bit channels in native byte order with no row alignment, for both the
// encoder and the decoder.
constexpr JxlPixelFormat kRgb = {3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};

// Each failure carries the JPEG XL prefix.
[[noreturn]] void Fail(const char* what) {
    throw TechniqueFailure(msg::kJxlPrefix + std::string(what));
}

// Any encoder call short of success becomes a plain encoding failure.
void Check(JxlEncoderStatus status) {
    if (status != JXL_ENC_SUCCESS) Fail(msg::kEncodeFailed);
}

}  // namespace

// Encodes straight from the caller's RGB bytes with no intermediate copy and returns the
// codestream; quality only counts when lossless is false.
std::vector<std::uint8_t> EncodeJxl(const RgbPicture& picture, std::int32_t quality,
                                    bool lossless) {
    const JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
    if (!encoder) Fail(msg::kOutOfMemory);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = std::uint32_t(picture.width);
    info.ysize = std::uint32_t(picture.height);
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    // Lossless keeps the pixels' own colour space; lossy codes in XYB.
    info.uses_original_profile = lossless ? JXL_TRUE : JXL_FALSE;
    Check(JxlEncoderSetBasicInfo(encoder.get(), &info));
    JxlColorEncoding colour;
    JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
    Check(JxlEncoderSetColorEncoding(encoder.get(), &colour));
    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    if (!settings) Fail(msg::kOutOfMemory);
    // The two modes take different effort constants.
    Check(JxlEncoderFrameSettingsSetOption(settings, JXL_ENC_FRAME_SETTING_EFFORT,
                                           lossless ? kJxlLosslessEffort : kJxlEffort));
    if (lossless)
        Check(JxlEncoderSetFrameLossless(settings, JXL_TRUE));
    else
        Check(JxlEncoderSetFrameDistance(settings, JxlDistance(quality)));
    // The frame is read from picture.rgb, which must hold width*height*3 bytes.
    Check(JxlEncoderAddImageFrame(settings, &kRgb, picture.rgb,
                                  std::size_t(picture.width) * std::size_t(picture.height) * 3));
    // Closing input first lets ProcessOutput finish the stream.
    JxlEncoderCloseInput(encoder.get());

    // The buffer starts at 64 KiB and doubles on each NEED_MORE_OUTPUT; next is advanced by
    // libjxl, so used is taken from it before a resize can move the data.
    std::vector<std::uint8_t> out(64 * 1024);
    std::size_t used = 0;
    for (;;) {
        std::uint8_t* next = out.data() + used;
        std::size_t room = out.size() - used;
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &room);
        used = std::size_t(next - out.data());
        if (status == JXL_ENC_SUCCESS) break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT) Fail(msg::kEncodeFailed);
        out.resize(out.size() * 2);
    }
    // Trimmed to what was written: a 100 KiB stream leaves a 128 KiB buffer cut to 100 KiB.
    out.resize(used);
    return out;
}

// Decodes straight into the destination's buffer; the destination is only sized once the basic
// info gives the dimensions.
void DecodeJxl(std::span<const std::uint8_t> jxl, RgbDestination& picture) {
    const JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder ||
        JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) !=
            JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(decoder.get(), jxl.data(), jxl.size()) != JXL_DEC_SUCCESS)
        Fail(msg::kDecodeFailed);
    JxlDecoderCloseInput(decoder.get());
    JxlBasicInfo info{};
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
        if (status == JXL_DEC_SUCCESS) break;
        if (status == JXL_DEC_BASIC_INFO) {
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                Fail(msg::kDecodeFailed);
        } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
            // BASIC_INFO always comes before this event, so info already holds the dimensions
            // checked below.
            std::size_t size = 0;
            if (JxlDecoderImageOutBufferSize(decoder.get(), &kRgb, &size) != JXL_DEC_SUCCESS)
                Fail(msg::kDecodeFailed);
            // The pixels go straight into the program's buffer, which is exactly that size.
            if (info.xsize > 0x7FFFFFFF || info.ysize > 0x7FFFFFFF ||
                size != std::size_t(info.xsize) * info.ysize * 3)
                Fail(msg::kDecodeFailed);
            // Pixels sizes the destination to the stream's dimensions; libjxl writes into it
            // directly, so it must stay in place until decoding ends.
            std::uint8_t* rgb = picture.Pixels(std::int32_t(info.xsize), std::int32_t(info.ysize));
            if (JxlDecoderSetImageOutBuffer(decoder.get(), &kRgb, rgb, size) != JXL_DEC_SUCCESS)
                Fail(msg::kDecodeFailed);
        } else if (status != JXL_DEC_FULL_IMAGE) {
            Fail(msg::kDecodeFailed);  // an error, or a stream that ends early
        }
    }
    if (picture.Width() == 0) Fail(msg::kDecodeFailed);  // no pixels came
}

}  // namespace kav::techniques::modern
