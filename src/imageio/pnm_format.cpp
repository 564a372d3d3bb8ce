// The portable any-maps: PBM, PGM and PPM, plain (text) or raw, with any maximum value up to
// 65535. Samples are brought to 8 bits by the nearest value (ties to even).
#include <cctype>
#include <string>

#include "imageio/picture_format.h"
#include "imageio/pixel_conversion.h"

namespace kav::imageio {
namespace {

// Walks the header fields; at starts at 2, past the 'P' and the kind digit.
struct Scanner {
    Bytes bytes;
    std::size_t at = 2;

    // A comment runs from '#' to the end of its line; the line break itself is then skipped as
    // space.
    void SkipSpaceAndComments() {
        while (at < bytes.size()) {
            if (bytes[at] == '#')
                while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r') ++at;
            else if (std::isspace(bytes[at]))
                ++at;
            else
                break;
        }
    }
    // A decimal number, or -1 when there is none (or it is above max).
    std::int64_t Number(std::int64_t max) {
        SkipSpaceAndComments();
        if (at >= bytes.size() || !std::isdigit(bytes[at])) return -1;
        std::int64_t value = 0;
        while (at < bytes.size() && std::isdigit(bytes[at])) {
            value = value * 10 + (bytes[at++] - '0');
            // Checking after each digit keeps value at most max * 10 + 9, so a long run of digits
            // cannot overflow.
            if (value > max) return -1;
        }
        return value;
    }
    // A plain PBM's digit: its pixels may follow each other without spaces.
    int Bit() {
        SkipSpaceAndComments();
        if (at >= bytes.size() || (bytes[at] != '0' && bytes[at] != '1')) return -1;
        return bytes[at++] - '0';
    }
};

// sample (0..maxval) to 0..255, the nearest with ties to even.
std::uint32_t Scale(std::uint32_t sample, std::uint32_t maxval) {
    // A maximum of 255 needs no scaling.
    if (maxval == 255) return sample;
    // twice / denominator is sample * 255 / maxval + 1/2, floored. E.g. maxval 6, sample 1 gives
    // exactly 42.5: twice 516, denominator 12, q 43 with no remainder, and 43 is odd, so the
    // result is 42.
    const std::uint64_t twice = std::uint64_t(sample) * 510 + maxval,
                        denominator = 2 * std::uint64_t(maxval);
    std::uint64_t q = twice / denominator;
    if (twice % denominator == 0 && q % 2 == 1) --q;  // exactly halfway: to even
    return std::uint32_t(q);
}

}  // namespace

// "P1" to "P6", then a whitespace.
bool RecognisesPnm(Bytes bytes) {
    return bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' &&
           std::isspace(bytes[2]);
}

ReadReport ReadPnm(Bytes bytes, const ReadLimits& limits, sImage& image) {
    // kind is the digit after 'P': 1 to 3 are plain and 4 to 6 raw, each trio being bitmap, grey
    // and colour in turn.
    const int kind = bytes[1] - '0';
    const bool bitmap = kind == 1 || kind == 4, grey = kind == 2 || kind == 5, raw = kind >= 4;
    Scanner in{bytes};
    // Declarators are initialised in order, so width is read before height, and maxval after both.
    const std::int64_t width = in.Number(INT32_MAX), height = in.Number(INT32_MAX);
    // PBM has no maximum-value field.
    const std::int64_t maxval = bitmap ? 1 : in.Number(65535);
    ReadReport report;
    report.format = bitmap ? "pbm" : grey ? "pgm" : "ppm";
    // A missing or zero field makes the header damaged.
    if (width <= 0 || height <= 0 || maxval <= 0) return ReadReport::Failed(ReadOutcome::Damaged);
    // Only one byte is skipped, not SkipSpaceAndComments, because the first raw sample may itself
    // be a space or '#' byte. at may now pass the end; left clamps it.
    if (raw) ++in.at;  // the one whitespace before the samples
    const int channels = grey || bitmap ? 1 : 3;
    // Samples above 255 take two bytes, most significant first.
    const std::int64_t sampleBytes = maxval > 255 ? 2 : 1;
    // The file must hold the samples it declares before their room is taken.
    const std::int64_t rowBytes =
        bitmap && raw ? (width + 7) / 8 : width * channels * (raw ? sampleBytes : 1);
    const std::int64_t left =
        std::int64_t(bytes.size()) - std::int64_t(std::min(in.at, bytes.size()));
    // The check is skipped above the cap, so that MakeRoom reports TooLarge with the size rather
    // than Damaged.
    if (width <= INT32_MAX && height <= INT32_MAX && width * height <= limits.maxPixels &&
        rowBytes * height > left)
        return ReadReport::Failed(ReadOutcome::Damaged);
    sImage picture;
    if (!MakeRoom(picture, width, height, limits, report)) return report;
    const auto sample = [&](std::size_t at) {
        return sampleBytes == 2 ? std::uint32_t(bytes[at] << 8 | bytes[at + 1])
                                : std::uint32_t(bytes[at]);
    };
    for (std::int32_t y = 0; y < picture.Height; ++y) {
        const auto out = picture.Pixels.Row(y);
        // Only the raw kinds read through rowStart; the plain ones read on through the scanner.
        const std::size_t rowStart = in.at + std::size_t(y) * std::size_t(rowBytes);
        for (std::int32_t x = 0; x < picture.Width; ++x) {  // x < width: one row
            std::uint32_t v[3] = {0, 0, 0};
            if (bitmap) {
                // The most significant bit comes first: x 9 is bit 6 of the row's second byte.
                const int bit =
                    raw ? (bytes[rowStart + std::size_t(x) / 8] >> (7 - x % 8)) & 1 : in.Bit();
                if (bit < 0) return ReadReport::Failed(ReadOutcome::Damaged);
                v[0] = bit ? 0 : 255;  // 1 is black
            } else {
                for (int c = 0; c < channels; ++c) {
                    const std::int64_t s =
                        raw ? sample(rowStart + (std::size_t(x) * channels + c) * sampleBytes)
                            : in.Number(maxval);
                    // A raw sample can exceed maxval (byte 200 with maxval 100); Number already
                    // refuses plain ones.
                    if (s < 0 || s > maxval) return ReadReport::Failed(ReadOutcome::Damaged);
                    // Narrow16 gives the same nearest value, as s * 255 / 65535 is s / 257.
                    v[c] = maxval == 65535 ? Narrow16(std::uint32_t(s))
                                           : Scale(std::uint32_t(s), std::uint32_t(maxval));
                }
            }
            // A single channel is grey, repeated in red, green and blue.
            out[std::size_t(x)] =
                channels == 1 ? PackColour(v[0], v[0], v[0]) : PackColour(v[0], v[1], v[2]);
        }
    }
    // image is replaced only when every pixel was read.
    image = std::move(picture);
    return report;
}

bool WritePnm(const sImage& image, int, std::vector<std::uint8_t>& out) {
    // Colour only, with maxval 255: a 2 x 1 picture starts "P6\n2 1\n255\n".
    const std::string header =
        "P6\n" + std::to_string(image.Width) + " " + std::to_string(image.Height) + "\n255\n";
    out.assign(header.begin(), header.end());
    out.reserve(header.size() + std::size_t(image.Width) * std::size_t(image.Height) * 3);
    for (const TColor c : image.Pixels.AllPixels()) {
        out.push_back(GetRValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetBValue(c));
    }
    return true;
}

}  // namespace kav::imageio
