#pragma once
// The PKAV code stream as both its coder and anything that walks it see it: the alphabet of
// the Huffman coder and the segments at which its tree is rebuilt.
#include <cstdint>

#include "coding/huffman.h"

namespace kav::pkav {

// The coder's alphabet: symbols 0..255 are a channel residual r in -128..127 coded as r + 128;
// the three above are followed by extra bits.
constexpr std::int32_t kSymbolCount = 259;
constexpr std::int32_t kResidualBias = 128;  // symbol of a residual of 0
constexpr std::int32_t kEscape = 256;        // + 9 bits: r + 256, for r outside -128..127
constexpr std::int32_t kEscapeBits = 9;
constexpr std::int32_t kShortRun = 257;  // + 6 bits: length - 3, for 3..66 zero pixels
constexpr std::int32_t kShortRunBits = 6;
constexpr std::int32_t kShortRunMax = 66;
constexpr std::int32_t kLongRun = 258;  // + 12 bits: length - 3, for 67..4098 zero pixels
constexpr std::int32_t kLongRunBits = 12;
constexpr std::int32_t kLongRunMax = 4098;
constexpr std::int32_t kRunBias = 3;  // shorter runs are coded pixel by pixel

// Literal pixels per segment: 5, doubling while below 80.
constexpr std::int32_t kFirstCapacity = 5;
constexpr std::int32_t kFullCapacity = 80;

constexpr std::uint8_t kMagic[4] = {'P', 'K', 'A', 'V'};
constexpr std::int32_t kHeaderSize = 16;
constexpr std::int32_t kSizeOffset = 4;

// The densest stream codes 4098 pixels with one run symbol and its 12 extra bits, so a file
// byte stands for fewer than 4098 * 8 / 12 pixels; a header claiming more than that is not
// justified by the file's size.
constexpr std::int64_t kMaxPixelsPerFileByte = kLongRunMax * 8 / kLongRunBits;

// The segment rule both sides follow: the tree is rebuilt before the first pixel of each
// segment, and a segment ends after its capacity of literal pixels. A segment that would
// start after the last pixel never does, so it builds nothing.
//
// Each file that uses it instantiates it with a tag type of its own (declared in an unnamed
// namespace): its copy then stays private to that file, and the codec's coder compiles to the
// very instructions it had when the rule lived in its file alone.
template <typename FileTag>
class Segments {
  public:
    explicit Segments(sHuffman& coder) : coder_(coder) {}

    void StartPixel() {
        if (!startPending_) return;
        coder_.BuildTree();
        startPending_ = false;
    }
    void CountLiteral() {
        if (++literals_ < capacity_) return;
        literals_ = 0;
        startPending_ = true;
        if (capacity_ < kFullCapacity) capacity_ *= 2;
    }

  private:
    sHuffman& coder_;
    std::int32_t capacity_ = kFirstCapacity;
    std::int32_t literals_ = 0;  // literal pixels in the current segment, below capacity_
    bool startPending_ = true;
};

}  // namespace kav::pkav
