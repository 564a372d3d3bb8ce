// WebP through libwebp's advanced interface, lossy and lossless, with cwebp's default settings.
#include <webp/decode.h>
#include <webp/encode.h>

#include "techniques/messages.h"
#include "techniques/modern_coders.h"
#include "techniques/picture_bytes.h"
#include "techniques/quality_settings.h"

namespace kav::techniques {
namespace {

// The encoder's picture and its memory output, freed with their owner.
struct WebpOutput {
    // The memory writer becomes the picture's output, so WebPEncode appends the bitstream to
    // memory.mem.
    WebpOutput() {
        WebPPictureInit(&picture);
        WebPMemoryWriterInit(&memory);
        picture.writer = WebPMemoryWrite;
        picture.custom_ptr = &memory;
    }
    // Both are freed on every path, including the throw after a failed import or encode.
    ~WebpOutput() {
        WebPPictureFree(&picture);
        WebPMemoryWriterClear(&memory);
    }
    WebpOutput(const WebpOutput&) = delete;
    WebpOutput& operator=(const WebpOutput&) = delete;
    WebPPicture picture;
    WebPMemoryWriter memory;
};

// libwebp's error codes become the row's text; a code not listed here gives the generic encoding
// failure.
std::string EncodingError(WebPEncodingError error) {
    switch (error) {
        case VP8_ENC_ERROR_OUT_OF_MEMORY:
        case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY:
            return msg::kOutOfMemory;
        case VP8_ENC_ERROR_BAD_DIMENSION:
            return "image trop grande (plus de 16383 pixels de côté)";
        case VP8_ENC_ERROR_PARTITION0_OVERFLOW:
        case VP8_ENC_ERROR_PARTITION_OVERFLOW:
            return "partition trop grande";
        case VP8_ENC_ERROR_FILE_TOO_BIG:
            return "fichier trop grand";
        default:
            return msg::kEncodeFailed;
    }
}

class WebpCoder : public Coder {
  public:
    WebpCoder(const std::string& path, std::int32_t quality, bool lossless)
        : Coder(path), quality_(quality), lossless_(lossless) {}

    // In lossless mode, config.quality sets the effort rather than the fidelity, hence
    // kWebpLosslessEffort. use_argb follows the mode so that the import stores the picture in the
    // form that mode encodes. The sides are set before the import, which uses them.
    void Encode(const sImage& picture) override {
        WebPConfig config;
        if (!WebPConfigInit(&config))
            throw TechniqueFailure(msg::kWebpPrefix + std::string(msg::kEncodeFailed));
        config.method = kWebpMethod;
        config.lossless = lossless_ ? 1 : 0;
        config.quality = lossless_ ? kWebpLosslessEffort : WebpQuality(quality_);
        WebpOutput output;
        output.picture.use_argb = config.lossless;
        output.picture.width = picture.Width;
        output.picture.height = picture.Height;
        const std::vector<std::uint8_t> rgb = RgbFromPicture(picture);
        if (!WebPPictureImportRGB(&output.picture, rgb.data(), picture.Width * 3) ||
            !WebPEncode(&config, &output.picture))
            throw TechniqueFailure(msg::kWebpPrefix + EncodingError(output.picture.error_code));
        WriteWholeFile(CompressedPath(), {output.memory.mem, output.memory.size});
    }

    // WebPDecodeRGB allocates the pixels itself. The unique_ptr hands them back to WebPFree even
    // if PictureFromRgb throws, and their length is computed in size_t.
    void Decode(sImage& picture) override {
        const std::vector<std::uint8_t> webp = ReadWholeFile(CompressedPath());
        int width = 0, height = 0;
        std::uint8_t* rgb = WebPDecodeRGB(webp.data(), webp.size(), &width, &height);
        if (!rgb) throw TechniqueFailure(msg::kWebpPrefix + std::string(msg::kDecodeFailed));
        const std::unique_ptr<std::uint8_t, void (*)(void*)> owned(rgb, WebPFree);
        picture =
            PictureFromRgb({rgb, std::size_t(width) * std::size_t(height) * 3}, width, height);
    }

  private:
    std::int32_t quality_;
    bool lossless_;
};

}  // namespace

// Both lossy and lossless WebP come from this one coder; lossless ignores quality and uses the
// fixed effort instead.
std::unique_ptr<Coder> MakeWebpCoder(const std::string& path, std::int32_t quality, bool lossless) {
    return std::make_unique<WebpCoder>(path, quality, lossless);
}

}  // namespace kav::techniques
