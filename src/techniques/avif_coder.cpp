// AVIF through libavif, its AV1 encoder libaom and whichever decoder it prefers: 8 bits, 4:4:4,
// full range, BT.601 matrix (avifenc's defaults), one thread each way as every other technique.
#include <avif/avif.h>

#include "techniques/messages.h"
#include "techniques/modern_coders.h"
#include "techniques/owned_handle.h"
#include "techniques/picture_bytes.h"
#include "techniques/quality_settings.h"

namespace kav::techniques {
namespace {

// libavif 0.11 writes a picture 65536 pixels wide that it cannot read back.
constexpr std::int32_t kAvifMaxSide = 65535;

using Image = OwnedHandle<avifImage, avifImageDestroy>;

// Turns any libavif result other than AVIF_RESULT_OK into a TechniqueFailure whose message is the
// AVIF prefix followed by libavif's own text for that result.
void Check(avifResult result) {
    if (result != AVIF_RESULT_OK)
        throw TechniqueFailure(msg::kAvifPrefix + std::string(avifResultToString(result)));
}

// Used after each libavif allocation: a null image, encoder, decoder or pixel buffer becomes the
// out-of-memory failure.
void Require(bool made) {
    if (!made) throw TechniqueFailure(msg::kOutOfMemory);
}

class AvifCoder : public Coder {
  public:
    AvifCoder(const std::string& path, std::int32_t quality) : Coder(path), quality_(quality) {}

    void Encode(const sImage& picture) override {
        // Checked before anything is allocated or written, so an oversized picture fails without
        // touching the compressed file.
        if (picture.Width > kAvifMaxSide || picture.Height > kAvifMaxSide)
            throw TechniqueFailure(msg::kTooLargeForAvif);
        // avifCodecName gives null when libavif has no AOM codec able to encode, which is the only
        // encoder this coder asks for.
        if (!avifCodecName(AVIF_CODEC_CHOICE_AOM, AVIF_CODEC_FLAG_CAN_ENCODE))
            throw TechniqueFailure(msg::kNoAv1Encoder);
        const Image image(avifImageCreate(std::uint32_t(picture.Width),
                                          std::uint32_t(picture.Height), 8,
                                          AVIF_PIXEL_FORMAT_YUV444));
        Require(image.ptr);
        // The colour fields are set before avifImageRGBToYUV, because the conversion reads the
        // matrix coefficients and the range from the image.
        image->colorPrimaries = AVIF_COLOR_PRIMARIES_BT709;
        image->transferCharacteristics = AVIF_TRANSFER_CHARACTERISTICS_SRGB;
        image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_BT601;
        image->yuvRange = AVIF_RANGE_FULL;
        std::vector<std::uint8_t> rgb = RgbFromPicture(picture);
        avifRGBImage source;
        avifRGBImageSetDefaults(&source, image.ptr);
        source.format = AVIF_RGB_FORMAT_RGB;
        source.depth = 8;
        // The source borrows rgb's buffer, which must outlive the conversion; rowBytes is width
        // times 3 because RgbFromPicture's bytes are packed with no row padding.
        source.pixels = rgb.data();
        source.rowBytes = std::uint32_t(picture.Width) * 3;
        Check(avifImageRGBToYUV(image.ptr, &source));

        const OwnedHandle<avifEncoder, avifEncoderDestroy> encoder(avifEncoderCreate());
        Require(encoder.ptr);
        encoder->codecChoice = AVIF_CODEC_CHOICE_AOM;
        encoder->maxThreads = 1;
        encoder->speed = kAvifSpeed;
        // Equal minimum and maximum pin the quantizer to the single value AvifQuantizer derives
        // from the quality.
        encoder->minQuantizer = encoder->maxQuantizer = AvifQuantizer(quality_);
        avifRWData output = AVIF_DATA_EMPTY;
        const avifResult result = avifEncoderWrite(encoder.ptr, image.ptr, &output);
        // Output is taken into ownership before Check can throw, so its buffer is freed whether
        // the encode succeeded or failed.
        const OwnedHandle<avifRWData, avifRWDataFree> owned(&output);
        Check(result);
        WriteWholeFile(CompressedPath(), {output.data, output.size});
    }

    void Decode(sImage& picture) override {
        const std::vector<std::uint8_t> avif = ReadWholeFile(CompressedPath());
        const OwnedHandle<avifDecoder, avifDecoderDestroy> decoder(avifDecoderCreate());
        const Image image(avifImageCreateEmpty());
        Require(decoder.ptr && image.ptr);
        decoder->maxThreads = 1;
        Check(avifDecoderReadMemory(decoder.ptr, image.ptr, avif.data(), avif.size()));
        avifRGBImage rgb;
        avifRGBImageSetDefaults(&rgb, image.ptr);
        rgb.format = AVIF_RGB_FORMAT_RGB;
        rgb.depth = 8;
        avifRGBImageAllocatePixels(&rgb);
        // Ownership is taken before Require and the conversion, so the allocated pixels are freed
        // even when either throws.
        const OwnedHandle<avifRGBImage, avifRGBImageFreePixels> pixels(&rgb);
        Require(rgb.pixels);
        Check(avifImageYUVToRGB(image.ptr, &rgb));
        std::vector<std::uint8_t> packed;
        packed.reserve(std::size_t(rgb.width) * rgb.height * 3);
        // Only width times 3 bytes of each row are copied, so the packed buffer has no gaps
        // whatever stride rowBytes holds.
        for (std::uint32_t y = 0; y < rgb.height; ++y) {
            const std::uint8_t* row = rgb.pixels + std::size_t(y) * rgb.rowBytes;
            packed.insert(packed.end(), row, row + std::size_t(rgb.width) * 3);
        }
        // The picture takes the decoded file's size, not the size of the picture that was encoded.
        picture = PictureFromRgb(packed, std::int32_t(rgb.width), std::int32_t(rgb.height));
    }

  private:
    std::int32_t quality_;
};

}  // namespace

std::unique_ptr<Coder> MakeAvifCoder(const std::string& path, std::int32_t quality) {
    return std::make_unique<AvifCoder>(path, quality);
}

}  // namespace kav::techniques
