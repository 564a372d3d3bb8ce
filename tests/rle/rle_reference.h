#pragma once
// Plain versions of the RLE coders, written straight from the format's description, for the
// tests to compare the codec against, and small helpers for packet files.
#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"
#include "rle/trle.h"

namespace kav::test {

using Bytes = std::vector<std::uint8_t>;

// The format's decoder, one packet at a time from a byte vector, storing pixel by pixel.
// Stops at the end of the data (a packet cut short stores only its whole pixels).
PixGrid ReferenceDecode(const Bytes& packets, std::int32_t width, std::int32_t height,
                        bool vertical);

// The original line encoder, with unbounded buffers. `faulty` is set when it writes what the
// format cannot read back: a run of one pixel, a line whose last pixel is left out, or a
// literal packet of more than 255 pixels.
Bytes OriginalEncodeLine(const std::vector<TColor>& line, std::uint8_t k, bool& faulty);

// The pixels of line i of an image: row i, or column i when vertical.
std::vector<TColor> LineOf(const sImage& image, std::int32_t i, bool vertical);

// A record over a packet file written from `packets` at `path`.
TRLE RecordOver(const std::string& path, const Bytes& packets, std::int32_t width,
                std::int32_t height, std::uint8_t direction);

// Short notations for the tables. Letters A to H are fixed colours.
//   Pixels("A*3 B") -> A A A B
//   Packets("2 A 0 1 B") -> bytes 2, A's blue, green, red, 0, 1, B's blue, green, red
TColor Letter(char c);
std::vector<TColor> Pixels(const std::string& notation);
Bytes Packets(const std::string& notation);

// Splits well-formed packets into the byte ranges of each line of n pixels, following the
// line end rule.
std::vector<Bytes> SplitLines(const Bytes& packets, std::int64_t n);

// Pixels in runs: run lengths mostly short, sometimes hundreds, colours from a small palette.
sImage MakeRunsImage(std::int32_t width, std::int32_t height, std::uint32_t seed);

}  // namespace kav::test
