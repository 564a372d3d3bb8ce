// AVIF through libavif, its AV1 encoder libaom and whichever decoder it prefers: 8 bits, 4:4:4,
// full range, BT.601 matrix (avifenc's defaults), one thread each way as every other technique.
#include <avif/avif.h>

#include <algorithm>
#include <string>

#include "techniques/messages.h"
#include "techniques/modern/rgb_coders.h"
#include "techniques/owned_handle.h"
#include "techniques/quality_settings.h"
#include "techniques/technique_failure.h"

namespace kav::techniques::modern {
namespace {

// libavif 0.11 writes a picture 65536 pixels wide that it cannot read back.
constexpr std::int32_t kAvifMaxSide = 65535;

using Image = OwnedHandle<avifImage, avifImageDestroy>;

// Turns a libavif result other than OK into a row message carrying libavif's own text.
void Check(avifResult result) {
    if (result != AVIF_RESULT_OK)
        throw TechniqueFailure(msg::kAvifPrefix + std::string(avifResultToString(result)));
}

// A null object from libavif is reported as lack of memory.
void Require(bool made) {
    if (!made) throw TechniqueFailure(msg::kOutOfMemory);
}

}  // namespace

// Sides above 65535 are refused before any work, and a missing libaom encoder is reported before
// an image is made.
std::vector<std::uint8_t> EncodeAvif(const RgbPicture& picture, std::int32_t quality) {
    if (picture.width > kAvifMaxSide || picture.height > kAvifMaxSide)
        throw TechniqueFailure(msg::kTooLargeForAvif);
    if (!avifCodecName(AVIF_CODEC_CHOICE_AOM, AVIF_CODEC_FLAG_CAN_ENCODE))
        throw TechniqueFailure(msg::kNoAv1Encoder);
    // An 8-bit 4:4:4 image; matrix and range must be set before RGBToYUV, which converts by them.
    const Image image(avifImageCreate(std::uint32_t(picture.width), std::uint32_t(picture.height),
                                      8, AVIF_PIXEL_FORMAT_YUV444));
    Require(image.ptr);
    image->colorPrimaries = AVIF_COLOR_PRIMARIES_BT709;
    image->transferCharacteristics = AVIF_TRANSFER_CHARACTERISTICS_SRGB;
    image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_BT601;
    image->yuvRange = AVIF_RANGE_FULL;
    avifRGBImage source;
    avifRGBImageSetDefaults(&source, image.ptr);
    source.format = AVIF_RGB_FORMAT_RGB;
    source.depth = 8;
    // libavif's field is not const, but the source pixels are only read.
    source.pixels = const_cast<std::uint8_t*>(picture.rgb);  // only read
    // Source rows are packed tightly at width*3 bytes.
    source.rowBytes = std::uint32_t(picture.width) * 3;
    Check(avifImageRGBToYUV(image.ptr, &source));

    const OwnedHandle<avifEncoder, avifEncoderDestroy> encoder(avifEncoderCreate());
    Require(encoder.ptr);
    encoder->codecChoice = AVIF_CODEC_CHOICE_AOM;
    encoder->maxThreads = 1;
    encoder->speed = kAvifSpeed;
    // Equal minimum and maximum quantizers pin the whole picture to the one quantizer the quality
    // gives.
    encoder->minQuantizer = encoder->maxQuantizer = AvifQuantizer(quality);
    avifRWData output = AVIF_DATA_EMPTY;
    const avifResult result = avifEncoderWrite(encoder.ptr, image.ptr, &output);
    // Ownership is taken before the result is checked, so the output is freed even when Check
    // throws.
    const OwnedHandle<avifRWData, avifRWDataFree> owned(&output);
    Check(result);
    // The bytes are copied out before the handle frees them.
    return {output.data, output.data + output.size};
}

// Decodes the whole file, converts it to 8-bit RGB and copies it into the destination without
// libavif's row padding.
void DecodeAvif(std::span<const std::uint8_t> file, RgbDestination& out) {
    const OwnedHandle<avifDecoder, avifDecoderDestroy> decoder(avifDecoderCreate());
    const Image image(avifImageCreateEmpty());
    Require(decoder.ptr && image.ptr);
    decoder->maxThreads = 1;
    Check(avifDecoderReadMemory(decoder.ptr, image.ptr, file.data(), file.size()));
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image.ptr);
    rgb.format = AVIF_RGB_FORMAT_RGB;
    rgb.depth = 8;
    avifRGBImageAllocatePixels(&rgb);
    const OwnedHandle<avifRGBImage, avifRGBImageFreePixels> pixels(&rgb);
    Require(rgb.pixels);
    Check(avifImageYUVToRGB(image.ptr, &rgb));
    std::uint8_t* packed = out.Pixels(std::int32_t(rgb.width), std::int32_t(rgb.height));
    const std::size_t rowSize = std::size_t(rgb.width) * 3;
    // rowBytes may exceed width*3, so rows are copied one by one: at width 10 each copy takes 30
    // bytes.
    for (std::uint32_t y = 0; y < rgb.height; ++y)
        std::copy_n(rgb.pixels + std::size_t(y) * rgb.rowBytes, rowSize, packed + y * rowSize);
}

}  // namespace kav::techniques::modern
