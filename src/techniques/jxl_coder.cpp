// JPEG XL through libjxl 0.7: a bare codestream of 8-bit sRGB, lossy (VarDCT at cjxl's distance
// for the quality) or lossless (modular), single-threaded as every other technique.
#include <jxl/decode_cxx.h>
#include <jxl/encode_cxx.h>

#include "techniques/messages.h"
#include "techniques/modern_coders.h"
#include "techniques/picture_bytes.h"
#include "techniques/quality_settings.h"

namespace kav::techniques {
namespace {

// Three interleaved 8-bit channels in native byte order with no row alignment: the layout of both
// the encoder's input and the decoder's output here.
constexpr JxlPixelFormat kRgb = {3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};

// Every failure becomes a TechniqueFailure under the JPEG XL prefix, so the row names the format.
[[noreturn]] void Fail(const char* what) {
    throw TechniqueFailure(msg::kJxlPrefix + std::string(what));
}

// Any encoder call short of success is reported as a plain encoding failure; libjxl's own reason
// is not kept.
void Check(JxlEncoderStatus status) {
    if (status != JXL_ENC_SUCCESS) Fail(msg::kEncodeFailed);
}

// Keeps the picture as a packed RGB byte buffer and writes or reads the compressed file whole;
// quality_ only counts when lossless_ is false.
class JxlCoder : public Coder {
  public:
    JxlCoder(const std::string& path, std::int32_t quality, bool lossless)
        : Coder(path), quality_(quality), lossless_(lossless) {}

    void Encode(const sImage& picture) override {
        const JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
        if (!encoder) Fail(msg::kOutOfMemory);
        JxlBasicInfo info;
        JxlEncoderInitBasicInfo(&info);
        info.xsize = std::uint32_t(picture.Width);
        info.ysize = std::uint32_t(picture.Height);
        info.bits_per_sample = 8;
        info.num_color_channels = 3;
        // Lossless keeps the pixels' own colour space; lossy codes in XYB.
        info.uses_original_profile = lossless_ ? JXL_TRUE : JXL_FALSE;
        Check(JxlEncoderSetBasicInfo(encoder.get(), &info));
        JxlColorEncoding colour;
        JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
        Check(JxlEncoderSetColorEncoding(encoder.get(), &colour));
        JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
        if (!settings) Fail(msg::kOutOfMemory);
        Check(JxlEncoderFrameSettingsSetOption(settings, JXL_ENC_FRAME_SETTING_EFFORT,
                                               lossless_ ? kJxlLosslessEffort : kJxlEffort));
        // Lossless ignores quality; lossy turns quality into a distance through JxlDistance.
        if (lossless_)
            Check(JxlEncoderSetFrameLossless(settings, JXL_TRUE));
        else
            Check(JxlEncoderSetFrameDistance(settings, JxlDistance(quality_)));
        // The frame must be width*height*3 bytes in the kRgb layout.
        const std::vector<std::uint8_t> rgb = RgbFromPicture(picture);
        Check(JxlEncoderAddImageFrame(settings, &kRgb, rgb.data(), rgb.size()));
        // Closing input before draining tells libjxl no further frame follows, so ProcessOutput
        // can finish the stream.
        JxlEncoderCloseInput(encoder.get());

        // Output starts at 64 KiB and doubles on each NEED_MORE_OUTPUT: a 150 KiB stream goes
        // through 64, 128 and 256 KiB buffers.
        std::vector<std::uint8_t> out(64 * 1024);
        std::size_t used = 0;
        for (;;) {
            std::uint8_t* next = out.data() + used;
            std::size_t room = out.size() - used;
            const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &room);
            // libjxl moves next past what it wrote, so used is taken from it before resize may
            // move the buffer.
            used = std::size_t(next - out.data());
            if (status == JXL_ENC_SUCCESS) break;
            if (status != JXL_ENC_NEED_MORE_OUTPUT) Fail(msg::kEncodeFailed);
            out.resize(out.size() * 2);
        }
        // Only the used bytes are written, not the spare room of the last buffer.
        WriteWholeFile(CompressedPath(), {out.data(), used});
    }

    void Decode(sImage& picture) override {
        const std::vector<std::uint8_t> jxl = ReadWholeFile(CompressedPath());
        const JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
        // Only basic info and the full image are subscribed to, so the loop sees no other events.
        if (!decoder ||
            JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) !=
                JXL_DEC_SUCCESS ||
            JxlDecoderSetInput(decoder.get(), jxl.data(), jxl.size()) != JXL_DEC_SUCCESS)
            Fail(msg::kDecodeFailed);
        // With input closed, a truncated stream ends in an error instead of waiting for more
        // bytes.
        JxlDecoderCloseInput(decoder.get());
        JxlBasicInfo info{};
        std::vector<std::uint8_t> rgb;
        for (;;) {
            const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
            if (status == JXL_DEC_SUCCESS) break;
            if (status == JXL_DEC_BASIC_INFO) {
                if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                    Fail(msg::kDecodeFailed);
            } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
                // BASIC_INFO comes before this event, so info already holds the size; libjxl gives
                // the buffer size for kRgb, and rgb must not be resized again once handed over.
                std::size_t size = 0;
                if (JxlDecoderImageOutBufferSize(decoder.get(), &kRgb, &size) != JXL_DEC_SUCCESS)
                    Fail(msg::kDecodeFailed);
                rgb.resize(size);
                if (JxlDecoderSetImageOutBuffer(decoder.get(), &kRgb, rgb.data(), rgb.size()) !=
                    JXL_DEC_SUCCESS)
                    Fail(msg::kDecodeFailed);
            } else if (status != JXL_DEC_FULL_IMAGE) {
                Fail(msg::kDecodeFailed);  // an error, or a stream that ends early
            }
        }
        // The picture is built from the decoded bytes and the dimensions in the basic info.
        picture = PictureFromRgb(rgb, std::int32_t(info.xsize), std::int32_t(info.ysize));
    }

  private:
    std::int32_t quality_;
    bool lossless_;
};

}  // namespace

std::unique_ptr<Coder> MakeJxlCoder(const std::string& path, std::int32_t quality, bool lossless) {
    return std::make_unique<JxlCoder>(path, quality, lossless);
}

}  // namespace kav::techniques
