/*
 * Gives the RLE tests reference code to check against: a packet decoder, a line coder that reports
 * when its bytes would not read back, and builders for lines, packet streams, records and test
 * pictures. A packet is a literal (0, count, then count pixels), a long run (1, two little-endian
 * count bytes, pixel) or a short run (a count byte of 2 to 255, pixel), and each pixel is stored
 * as blue, green, red. ReferenceDecode and SplitLines end a line by the same rule: once the
 * position reaches one less than the line length. That keeps the split lines in step with the
 * decoder. Pictures are indexed [x][y] throughout.
 */
#include "rle/rle_reference.h"

#include <random>
#include <sstream>

#include "support/test_support.h"

namespace kav::test {

// Fills a width by height grid from the packets, following columns when vertical. It stops without
// error when the packets run out or a packet is cut short, and lines it never reaches keep the
// values PixGrid starts with.
PixGrid ReferenceDecode(const Bytes& packets, std::int32_t width, std::int32_t height,
                        bool vertical) {
    PixGrid grid(width, height);
    if (width == 0 || height == 0) return grid;
    const std::int64_t lines = vertical ? width : height;
    const std::int64_t n = vertical ? height : width;
    const std::size_t size = packets.size();
    std::size_t offset = 0;
    std::int64_t line = 0, pos = 0;
    auto pixel = [&](std::size_t at) { return RGB(packets[at + 2], packets[at + 1], packets[at]); };
    auto store = [&](std::int64_t position, TColor colour) {
        if (vertical)
            grid[std::int32_t(line)][std::int32_t(position)] = colour;
        else
            grid[std::int32_t(position)][std::int32_t(line)] = colour;
    };
    while (line < lines && offset < size) {
        const std::uint8_t b0 = packets[offset];
        if (b0 == 0) {
            if (offset + 2 > size) break;
            const int count = packets[offset + 1];
            std::int64_t stored = 0;
            bool cut = false;
            // Literal pixels are stored one at a time until the line is full or the bytes end; a
            // pixel cut short stops the whole decode.
            for (int i = 0; i < count; ++i) {
                if (pos + stored >= n) break;
                const std::size_t at = offset + 2 + 3 * std::size_t(stored);
                if (at + 3 > size) {
                    cut = true;
                    break;
                }
                store(pos + stored, pixel(at));
                ++stored;
            }
            if (cut) break;
            // The offset moves past the stored pixels only, so any remaining pixels of a literal
            // that overran the line are read next as packet bytes.
            pos += stored;
            offset += 2 + 3 * std::size_t(stored);
        } else {
            const bool longRun = b0 == 1;
            const std::size_t length = longRun ? 6 : 4;
            if (offset + length > size) break;
            const std::int64_t count =
                longRun ? packets[offset + 1] + 256 * packets[offset + 2] : b0;
            const TColor colour = pixel(offset + length - 3);
            // A run longer than the rest of the line stores only what fits, but pos still advances
            // by the full count, which ends the line.
            for (std::int64_t i = 0; i < count && pos + i < n; ++i) store(pos + i, colour);
            pos += count;
            offset += length;
        }
        // With n = 5, a run of 4 leaves pos at 4 and ends the line, so the fifth pixel is never
        // written; with n = 1, every packet ends a line.
        if (pos >= n - 1) {
            ++line;
            pos = 0;
        }
    }
    return grid;
}

// Codes one line as the original coder did. It sets faulty, and never clears it, whenever the
// bytes would not read back whole: a literal over 255 pixels whose count byte wraps, a run of one,
// a run over 65535, or a last pixel left out.
Bytes OriginalEncodeLine(const std::vector<TColor>& p, std::uint8_t k, bool& faulty) {
    const std::int64_t n = std::int64_t(p.size());
    Bytes out, pending;
    std::int64_t pendingPixels = 0, pos = 0;
    auto putPixel = [](Bytes& to, TColor c) {
        to.push_back(GetBValue(c));
        to.push_back(GetGValue(c));
        to.push_back(GetRValue(c));
    };
    auto closeLiteral = [&] {
        if (pendingPixels > 255) faulty = true;
        out.push_back(0);
        out.push_back(std::uint8_t(pendingPixels));
        out.insert(out.end(), pending.begin(), pending.end());
        pending.clear();
        pendingPixels = 0;
    };
    do {
        std::int64_t d = 1;
        while (pos + d <= n - 1 && p[pos + d] == p[pos]) ++d;
        // Runs of at least k pixels become run packets and first close any pending literal;
        // shorter runs join the literal. With k = 1, a lone pixel gives the byte 1, which the
        // decoder reads as the start of a long run.
        if (d >= k) {
            if (pendingPixels > 0) closeLiteral();
            if (d == 1 || d > 65535) faulty = true;
            if (d > 255) {
                out.push_back(1);
                out.push_back(std::uint8_t(d % 256));
                out.push_back(std::uint8_t(d / 256));
            } else {
                out.push_back(std::uint8_t(d));
            }
            putPixel(out, p[pos]);
        } else {
            for (std::int64_t i = 0; i < d; ++i) putPixel(pending, p[pos]);
            pendingPixels += d;
        }
        pos += d;
    } while ((pendingPixels > 0 && pos < n) || (pendingPixels == 0 && pos < n - 1));
    if (pendingPixels > 0) closeLiteral();
    if (pos == n - 1) faulty = true;  // the last pixel was left out
    return out;
}

// Line i is column i read downwards when vertical, otherwise row i read left to right.
std::vector<TColor> LineOf(const sImage& image, std::int32_t i, bool vertical) {
    std::vector<TColor> line;
    const std::int32_t n = vertical ? image.Height : image.Width;
    for (std::int32_t j = 0; j < n; ++j)
        line.push_back(vertical ? image.Pixels[i][j] : image.Pixels[j][i]);
    return line;
}

// Writes the packets to path and returns a 24-bit record that takes their size and the given
// dimensions as they are, for the decoders to read.
TRLE RecordOver(const std::string& path, const Bytes& packets, std::int32_t width,
                std::int32_t height, std::uint8_t direction) {
    WriteFileBytes(path, packets);
    TRLE r;
    r.TempName = path;
    r.DataSize = std::int32_t(packets.size());
    r.Width = width;
    r.Height = height;
    r.ColorBits = 24;
    r.Direction = direction;
    return r;
}

// 'A' gives i = 1 and RGB(11, 12, 13), which Packets writes as 13 12 11.
TColor Letter(char c) {
    const int i = c - 'A' + 1;  // distinct, with distinct blue, green and red bytes
    return RGB(std::uint8_t(10 * i + 1), std::uint8_t(10 * i + 2), std::uint8_t(10 * i + 3));
}

// Expands notation such as "A*3 B" into A, A, A, B; a token without a star counts once.
std::vector<TColor> Pixels(const std::string& notation) {
    std::vector<TColor> pixels;
    std::istringstream in(notation);
    std::string token;
    while (in >> token) {
        const auto star = token.find('*');
        const int count = star == std::string::npos ? 1 : std::stoi(token.substr(star + 1));
        pixels.insert(pixels.end(), count, Letter(token[0]));
    }
    return pixels;
}

Bytes Packets(const std::string& notation) {
    Bytes bytes;
    std::istringstream in(notation);
    std::string token;
    while (in >> token) {
        // A token starting with a letter becomes that letter's three pixel bytes; any other token
        // is a number kept as one byte.
        if (std::isalpha(static_cast<unsigned char>(token[0]))) {
            const TColor c = Letter(token[0]);
            bytes.insert(bytes.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
        } else {
            bytes.push_back(std::uint8_t(std::stoi(token)));
        }
    }
    return bytes;
}

// Cuts a packet stream into the bytes of each line of n pixels; any bytes after the last completed
// line are not returned.
std::vector<Bytes> SplitLines(const Bytes& packets, std::int64_t n) {
    std::vector<Bytes> lines;
    std::size_t offset = 0, start = 0;
    std::int64_t pos = 0;
    while (offset < packets.size()) {
        const std::uint8_t b0 = packets[offset];
        if (b0 == 0) {
            // Literal pixels past the end of the line are not counted, as in ReferenceDecode.
            const std::int64_t stored = std::min<std::int64_t>(packets[offset + 1], n - pos);
            offset += 2 + 3 * std::size_t(stored);
            pos += stored;
        } else {
            pos += b0 == 1 ? packets[offset + 1] + 256 * packets[offset + 2] : b0;
            offset += b0 == 1 ? 6 : 4;
        }
        if (pos >= n - 1) {
            lines.emplace_back(packets.begin() + std::ptrdiff_t(start),
                               packets.begin() + std::ptrdiff_t(offset));
            start = offset;
            pos = 0;
        }
    }
    return lines;
}

// Paints runs of six colours that carry over from one row to the next. One run in twenty is 200 to
// 700 pixels long, and the rest are 1 to 6.
sImage MakeRunsImage(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    std::mt19937 random(seed);
    const TColor palette[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(1, 0, 0),
                              RGB(0, 1, 0), RGB(12, 34, 56),    RGB(200, 100, 50)};
    std::uniform_int_distribution<int> colour(0, 5), shortRun(1, 6), chance(0, 19),
        longRun(200, 700), copyRow(0, 2);
    sImage image = MakeImage(width, height, [](std::int32_t, std::int32_t) { return TColor(0); });
    TColor current = 0;
    std::int64_t left = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        // A third of the rows repeat the one above, so that columns have runs too.
        const bool copy = y > 0 && copyRow(random) == 0;
        for (std::int32_t x = 0; x < width; ++x) {
            if (left == 0) {
                current = palette[colour(random)];
                left = chance(random) == 0 ? longRun(random) : shortRun(random);
            }
            // The run counter keeps counting down on copied rows, so the next fresh row picks up
            // part-way through a run.
            --left;
            image.Pixels[x][y] = copy ? image.Pixels[x][y - 1] : current;
        }
    }
    return image;
}

}  // namespace kav::test
