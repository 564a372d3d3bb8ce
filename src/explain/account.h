#pragma once
// Where the bits of one technique's file go: the bits tied to no pixel, the bits of each kind
// of symbol of the format, and the bits of each block of the picture. headerBits plus the
// parts, and headerBits plus the blocks, both make 8 x fileBytes.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "explain/block_grid.h"
#include "image/status.h"

namespace kav::explain {

// One kind of symbol: a key for scripts ("Y.values") and its bits.
struct Part {
    std::string key;
    double bits = 0;
};

// JKAV: per component (Y, Cb, Cr) the coefficients coded and how many of them are zero, and
// over the blocks (every component together, a piece's shared by its pixels) the same two.
struct JkavFigures {
    static constexpr std::int32_t kZeros = 0, kCoded = 1;  // the parts of zeroGrid
    std::array<std::int64_t, 3> coded{};
    std::array<std::int64_t, 3> zeros{};
    BlockGrid zeroGrid;
};

// PKAV: each channel's residuals (value - prediction, -255..255) over every pixel.
struct PkavFigures {
    std::array<std::array<std::int64_t, 511>, 3> residuals{};
    std::int64_t zeroPixels = 0;  // pixels equal to their prediction
};

// RKAV: how many packets of each kind, and the run lengths.
struct RkavFigures {
    std::map<std::int32_t, std::int64_t> runLengths;  // length -> runs
    std::int64_t literalPackets = 0;
    std::int64_t literalPixels = 0;
    std::int64_t unstoredPixels = 0;  // last pixels of lines the line end rule leaves out
    // Per pixel, rows from the top: the length of the run that stores it (at most 65535), 0
    // for a literal pixel or one left out.
    std::vector<std::uint16_t> runAt;
};

// WKAV: the codes read, their widths, the widenings and the resets of the dictionary.
struct WkavFigures {
    std::int64_t codes = 0;
    std::int64_t codeBits = 0;  // every code, widenings and resets included
    std::int64_t widenings = 0;
    std::int64_t resets = 0;
    // Each code read, in order: its width and the entries of the dictionary after it.
    struct Step {
        std::uint8_t width = 0;
        std::uint16_t entries = 0;
    };
    std::vector<Step> steps;
};

// 128 MiB of numbers at the most.
constexpr std::int64_t kMaxGridValues = std::int64_t(1) << 24;

struct Account {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int64_t fileBytes = 0;
    double headerBits = 0;  // headers, filler bits, and what no pixel stands for
    std::vector<Part> parts;
    BlockGrid grid;
    JkavFigures jkav;
    PkavFigures pkav;
    RkavFigures rkav;
    WkavFigures wkav;

    // Starts afresh: a picture of width x height in a grid of `block`, a file of fileBytes,
    // the parts of those keys at 0 bits. Refused, with a message, when the blocks are so small
    // that the grid's numbers (a block's bits part by part) would pass kMaxGridValues.
    Status Start(std::int32_t width, std::int32_t height, std::int64_t fileBytes,
                 std::int32_t block, const std::vector<std::string>& keys);
    double PartsTotal() const;
};

}  // namespace kav::explain
