// Every kind of Windows and OS/2 bitmap: core (OS/2 1.x) and OS/2 2.x headers, info headers up
// to v5, 1/2/4/8-bit palettes, RLE4 and RLE8, 16 and 32 bits with or without bit fields, 24
// bits, top-down rows, and JPEG or PNG inside. Channels narrower than 8 bits are widened by
// repeating their bits (5-bit 31 is 255). Kept apart from the codecs' own narrow bitmap reader.
#include <algorithm>
#include <array>
#include <bit>

#include "image/byte_order.h"
#include "imageio/picture_format.h"
#include "imageio/pixel_conversion.h"

namespace kav::imageio {
namespace {

// The length of the file header; the data offset sits at byte 10 inside it, and the info header's
// size field starts right after it.
constexpr std::size_t kFileHeader = 14;
// The values of the info header's compression field.
enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
};

// Little-endian; the caller keeps at + 4 within b.
std::uint32_t Read32(Bytes b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint32_t Read16(Bytes b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}

// One channel of a bit-field pixel, brought to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // The shift is the lowest set bit and the width runs up to the highest: mask 0x03E0 gives
    // shift 5, bits 5.
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (!m) return;
        // A mask with holes is read from its lowest bit to its highest, as one field.
        shift = std::countr_zero(m);
        bits = 32 - std::countl_zero(m) - shift;
    }
    std::uint32_t Of(std::uint32_t pixel) const {
        if (!mask) return 0;
        const std::uint32_t v = (pixel & mask) >> shift;
        if (bits >= 8) {
            if (bits == 8) return v;
            const std::uint64_t top = (std::uint64_t(1) << bits) - 1;  // odd: no ties
            // This rounds v * 255 / top to the nearest integer: 10-bit 512 gives (512 * 510 +
            // 1023) / 2046 = 128, and 1023 gives 255.
            return std::uint32_t((std::uint64_t(v) * 255 * 2 + top) / (2 * top));
        }
        // The field's bits repeated downwards until the eight bits are full: 5-bit 31 is 255.
        int at = 8 - bits;
        std::uint32_t wide = v << at;
        while (at > 0) {
            at -= bits;
            wide |= at >= 0 ? v << at : v >> -at;
        }
        return wide;
    }
};

struct Header {
    std::int64_t width = 0, height = 0;
    bool topDown = false;
    std::uint32_t bits = 0, compression = kRgb, colours = 0, headerSize = 0, dataOffset = 0;
    std::uint32_t imageSize = 0;
    bool core = false;                     // OS/2 1.x: 16-bit sizes, three-byte palette entries
    std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha; zero when absent
    bool hasMasks = false;
};

// Fills h from the file and info headers. It fails only when the bytes are too short for the
// fields it reads, or when a non-core header is under 16 bytes. A negative height is made positive
// and marks the rows as top-down.
bool ReadHeader(Bytes b, Header& h) {
    if (b.size() < kFileHeader + 12) return false;
    h.dataOffset = Read32(b, 10);
    h.headerSize = Read32(b, kFileHeader);
    const std::size_t at = kFileHeader + 4;
    if (h.headerSize == 12) {
        h.core = true;
        h.width = Read16(b, at);
        // The core height is read as signed, so a value above 32767 is also taken as top-down.
        h.height = std::int16_t(Read16(b, at + 2));
        h.bits = Read16(b, at + 6);
    } else {
        // 16 bytes hold width, height and bit count. Because the first 40 bytes (or the whole
        // header, when it is shorter) must be present, the fields read below stay in range.
        if (h.headerSize < 16 || b.size() < kFileHeader + std::min<std::uint32_t>(h.headerSize, 40))
            return false;
        h.width = std::int32_t(Read32(b, at));
        h.height = std::int32_t(Read32(b, at + 4));
        h.bits = Read16(b, at + 10);
        // A field past the header's end reads as 0, so a 16-byte OS/2 2.x header counts as
        // uncompressed and states no colour count.
        const auto field = [&](std::size_t offset) {  // a field the shorter OS/2 headers omit
            return kFileHeader + offset + 4 <= kFileHeader + h.headerSize
                       ? Read32(b, kFileHeader + offset)
                       : 0;
        };
        h.compression = field(16);
        h.imageSize = field(20);
        h.colours = field(32);
        // Headers of 52 bytes or more carry the masks (56 adds alpha). They are read whatever the
        // compression, but they are marked for use only with bit-field compression.
        if (h.headerSize >= 52 && b.size() >= kFileHeader + 52) {
            for (int i = 0; i < 3; ++i)
                h.masks[std::size_t(i)] = Read32(b, kFileHeader + 40 + 4 * std::size_t(i));
            if (h.headerSize >= 56 && b.size() >= kFileHeader + 56)
                h.masks[3] = Read32(b, kFileHeader + 52);
            h.hasMasks = h.compression == kBitFields || h.compression == kAlphaBitFields;
        } else if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
            const std::size_t count = h.compression == kAlphaBitFields ? 4 : 3;
            const std::size_t start = kFileHeader + h.headerSize;
            if (b.size() < start + 4 * count) return false;
            for (std::size_t i = 0; i < count; ++i) h.masks[i] = Read32(b, start + 4 * i);
            h.hasMasks = true;
        }
    }
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    return true;
}

// The palette: 2^bits entries at most, as many as the file says and holds.
std::vector<TColor> ReadPalette(Bytes b, const Header& h) {
    // Depths above 8 bits have no palette, and ReadBmp treats an empty palette at 8 bits or less
    // as damaged.
    std::vector<TColor> palette;
    if (h.bits > 8) return palette;
    const std::size_t entry = h.core ? 3 : 4;
    const std::size_t start = kFileHeader + h.headerSize;
    std::size_t count = std::size_t(1) << h.bits;
    if (h.colours > 0 && h.colours < count) count = h.colours;
    // The palette never runs into the pixels.
    const std::size_t end =
        h.dataOffset > start ? std::min<std::size_t>(h.dataOffset, b.size()) : b.size();
    for (std::size_t i = 0; i < count && start + (i + 1) * entry <= end; ++i) {
        const std::size_t at = start + i * entry;
        // Entries are stored blue first, so their bytes are passed in reverse.
        palette.push_back(PackColour(b[at + 2], b[at + 1], b[at]));
    }
    return palette;
}

TColor FromPalette(const std::vector<TColor>& palette, std::uint32_t index) {
    return index < palette.size() ? palette[index] : 0;  // an index past the palette is black
}

// Decodes RLE8 or RLE4 code pairs into picture, which must already be width x height. A nonzero
// count repeats the value; a zero count escapes to end of line, end of picture, a move, or a
// literal run. Pixels that fall outside the grid are dropped, but they still advance x.
ReadReport ReadRle(Bytes data, const Header& h, const std::vector<TColor>& palette,
                   sImage& picture) {
    const std::int64_t width = h.width, height = h.height;
    const TColor fill = FromPalette(palette, 0);  // pixels the codes never reach
    // Pixels that no code reaches show palette entry 0.
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (TColor& c : picture.Pixels.Row(y)) c = fill;
    const bool four = h.compression == kRle4;
    std::int64_t x = 0, line = 0;  // line counts from the bottom, unless top-down
    const auto put = [&](std::uint32_t index) {
        if (x < width && line < height)
            picture.Pixels.Row(std::int32_t(h.topDown ? line : height - 1 - line))[std::size_t(x)] =
                FromPalette(palette, index);
        ++x;
    };
    const auto nibble = [](std::uint32_t byte, std::uint32_t i) {
        return i % 2 ? byte & 0x0F : byte >> 4;
    };
    std::size_t at = 0;
    while (line < height) {
        if (at + 2 > data.size()) {
            // Codes that stop after the last line's end need no end-of-picture code.
            return line >= height - 1 && x == 0 ? ReadReport{}
                                                : ReadReport::Failed(ReadOutcome::Damaged);
        }
        const std::uint32_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // In RLE4 a run alternates the value's two nibbles, high first: count 5 and value 0x12
            // give 1, 2, 1, 2, 1.
            for (std::uint32_t i = 0; i < count; ++i) put(four ? nibble(value, i) : value);
        } else if (value == 0) {  // end of line
            x = 0;
            ++line;
        } else if (value == 1) {  // end of picture
            return {};
        } else if (value == 2) {  // move right and up
            if (at + 2 > data.size()) return ReadReport::Failed(ReadOutcome::Damaged);
            // x is not reset, so the move is relative to the current pixel.
            x += data[at];
            line += data[at + 1];
            at += 2;
        } else {  // value pixels as they are, padded to a whole word
            // An absolute run of 5 RLE4 pixels uses 3 bytes, padded to 4; 3 RLE8 pixels likewise
            // use 3 bytes, padded to 4.
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > data.size()) return ReadReport::Failed(ReadOutcome::Damaged);
            for (std::uint32_t i = 0; i < value; ++i)  // i < value <= 255
                put(four ? nibble(data[at + i / 2], i) : data[at + i]);
            at += (bytes + 1) & ~std::size_t(1);
        }
    }
    // Reached when an end of line or a move passes the last line.
    return {};
}

// Decodes uncompressed and bit-field rows into picture, which must already be width x height. It
// needs every row in full; a file that is short by even one byte is damaged, with no partial
// picture.
ReadReport ReadRows(Bytes data, const Header& h, const std::vector<TColor>& palette,
                    sImage& picture) {
    const auto width = std::int32_t(h.width), height = std::int32_t(h.height);
    // Rows are padded to 4 bytes: 3 pixels of 24 bits take (72 + 31) / 32 * 4 = 12 bytes.
    const std::uint64_t stride = (std::uint64_t(h.width) * h.bits + 31) / 32 * 4;
    if (stride * std::uint64_t(height) > data.size())
        return ReadReport::Failed(ReadOutcome::Damaged);
    std::array<Channel, 4> channels;
    if (h.bits == 16 || h.bits == 32) {
        std::array<std::uint32_t, 4> masks = h.masks;
        // Without bit fields, 16 bits are read as 5-5-5 and 32 bits as 8-8-8. The alpha mask is 0,
        // so the top byte is ignored even when a longer header gave an alpha mask.
        if (!h.hasMasks)
            masks = h.bits == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                 : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
        for (std::size_t i = 0; i < 4; ++i) channels[i] = Channel(masks[i]);
    }
    for (std::int32_t row = 0; row < height; ++row) {
        const std::uint8_t* in = data.data() + stride * std::uint64_t(row);
        // Rows are stored bottom-up unless the height was negative.
        const auto out = picture.Pixels.Row(h.topDown ? row : height - 1 - row);
        for (std::int32_t x = 0; x < width; ++x) {  // x < width: one row
            TColor& c = out[std::size_t(x)];
            switch (h.bits) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    const std::size_t bit = std::size_t(x) * h.bits;
                    const std::uint32_t byte = in[bit / 8];
                    // Pixels are packed from each byte's high bits: at 4 bits, x = 3 is bit 12,
                    // the low nibble of in[1].
                    const std::uint32_t index =
                        (byte >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
                    c = FromPalette(palette, index);
                    break;
                }
                case 24:
                    c = PackColour(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                    break;
                default: {
                    // The offset is taken from the start of data, because Read16 and Read32 index
                    // a span.
                    const std::size_t at =
                        std::size_t(in - data.data()) + std::size_t(x) * h.bits / 8;
                    const std::uint32_t pixel = h.bits == 16 ? Read16(data, at) : Read32(data, at);
                    const std::uint32_t r = channels[0].Of(pixel), g = channels[1].Of(pixel),
                                        b = channels[2].Of(pixel);
                    // With an alpha mask, each colour goes through OverWhite8 with the alpha
                    // value; without one, the channels are packed as they are.
                    c = channels[3].mask ? PackColour(OverWhite8(r, channels[3].Of(pixel)),
                                                      OverWhite8(g, channels[3].Of(pixel)),
                                                      OverWhite8(b, channels[3].Of(pixel)))
                                         : PackColour(r, g, b);
                }
            }
        }
    }
    return {};
}

}  // namespace

// Needs the "BM" signature and enough bytes for the file header and the info header's size field.
bool RecognisesBmp(Bytes bytes) {
    return bytes.size() >= kFileHeader + 4 && bytes[0] == 'B' && bytes[1] == 'M';
}

// Reads the header and checks its pixel count against the limit before doing anything else. It
// hands an embedded JPEG or PNG to its own reader, checks the depth and compression, allocates,
// and then decodes. image changes only on success.
ReadReport ReadBmp(Bytes bytes, const ReadLimits& limits, sImage& image) {
    Header h;
    if (!ReadHeader(bytes, h)) return ReadReport::Failed(ReadOutcome::Damaged);
    ReadReport report;
    // The report gets the header's size clamped into int32 range, including for refusals.
    report.width = std::int32_t(std::clamp<std::int64_t>(h.width, 0, INT32_MAX));
    report.height = std::int32_t(std::clamp<std::int64_t>(h.height, 0, INT32_MAX));
    // Each length fits in 32 bits, so the 64-bit product cannot overflow; a zero length skips the
    // check.
    if (h.width > 0 && h.height > 0 && h.width * h.height > limits.maxPixels) {
        report.outcome = ReadOutcome::TooLarge;  // from the header, before anything else
        return report;
    }
    const std::size_t offset = h.dataOffset;
    // The offset must lie inside the file, so data is never empty.
    if (offset >= bytes.size()) return ReadReport::Failed(ReadOutcome::Damaged);
    const Bytes data = bytes.subspan(offset);
    // A JPEG or PNG inside is read by its own reader.
    if (h.compression == kJpeg || h.compression == kPng) {
        const bool png = h.compression == kPng;
        if (!(png ? RecognisesPng(data) : RecognisesJpeg(data)))
            return ReadReport::Failed(ReadOutcome::Damaged);
        // The embedded reader fills image itself, and its report replaces the one begun here.
        return png ? ReadPng(data, limits, image) : ReadJpeg(data, limits, image);
    }
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    const bool validBits = h.bits == 1 || h.bits == 2 || h.bits == 4 || h.bits == 8 ||
                           h.bits == 16 || h.bits == 24 || h.bits == 32;
    // RLE8 is accepted only at 8 bits, RLE4 only at 4, and bit fields only at 16 or 32 bits;
    // uncompressed data takes any valid depth.
    const bool validCompression =
        h.compression == kRgb || (h.compression == kRle8 && h.bits == 8) ||
        (h.compression == kRle4 && h.bits == 4) ||
        ((h.compression == kBitFields || h.compression == kAlphaBitFields) &&
         (h.bits == 16 || h.bits == 32));
    if (!validBits || !validCompression) return ReadReport::Failed(ReadOutcome::Damaged);
    sImage picture;
    // When MakeRoom refuses, the report is returned as MakeRoom left it.
    if (!MakeRoom(picture, h.width, h.height, limits, report)) return report;
    const std::vector<TColor> palette = ReadPalette(bytes, h);
    if (h.bits <= 8 && palette.empty()) return ReadReport::Failed(ReadOutcome::Damaged);
    // The decoder's report replaces the whole report, so the size is set again from the picture.
    report = rle ? ReadRle(data, h, palette, picture) : ReadRows(data, h, palette, picture);
    report.width = picture.Width;
    report.height = picture.Height;
    // A failed decode leaves image as it was.
    if (report.outcome == ReadOutcome::Ok) image = std::move(picture);
    return report;
}

}  // namespace kav::imageio
