// WebP through libwebp: lossy and lossless stills, alpha over white; animations refused.
// Written lossless.
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstring>
#include <new>

#include "imageio/picture_format.h"
#include "imageio/pixel_conversion.h"

namespace kav::imageio {

// Needs at least 12 bytes, with "RIFF" at offset 0 and "WEBP" at offset 8; the four size bytes
// between them are not checked.
bool RecognisesWebp(Bytes bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WEBP", 4) == 0;
}

ReadReport ReadWebp(Bytes bytes, const ReadLimits& limits, sImage& image) {
    WebPBitstreamFeatures features;
    // Only the headers are read here, and any status other than VP8_STATUS_OK counts as damaged.
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK)
        return ReadReport::Failed(ReadOutcome::Damaged);
    if (features.has_animation) return ReadReport::Failed(ReadOutcome::Unsupported, "WebP animée");
    ReadReport report;
    sImage picture;
    // When MakeRoom refuses the declared size, its report is returned and nothing is decoded.
    if (!MakeRoom(picture, features.width, features.height, limits, report)) return report;
    // The decoder writes R, G, B, A bytes: the grid's own colours with an alpha on top.
    auto* out = reinterpret_cast<std::uint8_t*>(picture.Pixels.Row(0).data());
    // Four bytes a pixel, rows packed end to end: a width of 100 gives 400 bytes a row.
    const std::size_t stride = std::size_t(picture.Width) * 4;
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), out, stride * std::size_t(picture.Height),
                            int(stride)))
        return ReadReport::Failed(ReadOutcome::Damaged);
    // Alpha is flattened over white, so the stored colours carry no alpha.
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (TColor& c : picture.Pixels.Row(y)) {
            const std::uint32_t a = c >> 24;
            c = PackColour(OverWhite8(c & 0xFF, a), OverWhite8((c >> 8) & 0xFF, a),
                           OverWhite8((c >> 16) & 0xFF, a));
        }
    image = std::move(picture);
    return report;
}

bool WriteWebp(const sImage& image, int, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> rgb;
    if (!ToRgbBytes(image, rgb)) return false;
    std::uint8_t* encoded = nullptr;
    const std::size_t size =
        WebPEncodeLosslessRGB(rgb.data(), image.Width, image.Height, image.Width * 3, &encoded);
    bool written = size > 0;
    if (written) {
        try {
            out.assign(encoded, encoded + size);
        } catch (const std::bad_alloc&) {
            written = false;
        }
    }
    WebPFree(encoded);
    return written;
}

}  // namespace kav::imageio
