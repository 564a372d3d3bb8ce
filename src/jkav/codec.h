#pragma once
// The JKAV codec below SaveJKAV and LoadJKAV: macroblocks, blocks, pieces, symbols.
//
// A macroblock of up to 16x16 pixels gives a blue and a red chrominance block (2x2 averaged)
// and up to four luminance blocks. A block whose valid rows or columns are not 1, 2, 4 or 8
// is split into pieces of 4, 2 and 1 columns (left first), each split the same way by rows
// (top first); every piece is padded to 8x8, transformed, quantised and coded in zig-zag
// order as values, zero runs and escapes with the adaptive Huffman coder, whose tree is
// rebuilt before each piece. The code stream is one continuous bit stream.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "coding/bit_window.h"
#include "coding/bitstream.h"
#include "coding/huffman.h"
#include "image/image.h"
#include "jkav/dct.h"
#include "jkav/tables.h"
#include "platform/binary_file.h"

namespace kav::jkav {

// A rectangle of a block coded as one padded piece; Columns and Rows are 1, 2, 4 or 8.
struct Piece {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
};

struct PieceList {
    std::array<Piece, 16> Items{};
    std::int32_t Count = 0;
    const Piece* begin() const { return Items.data(); }
    const Piece* end() const { return Items.data() + Count; }
};

// The pieces of a block of rows x columns valid entries (0 to 8 each), in coding order.
PieceList SplitIntoPieces(std::int32_t rows, std::int32_t columns);

// The piece's entries of block, padded to 8x8 by repetition or mirroring.
DctBlock PadPiece(const DctBlock& block, const Piece& piece);

// The coefficients coded for a piece of rows x columns: entries 8 * u + v in zig-zag order.
struct Selection {
    std::array<std::uint8_t, 64> Positions{};
    std::int32_t Count = 0;
};
const Selection& SelectionFor(std::int32_t rows, std::int32_t columns);

// Writes the selected values of one piece (zig-zag order, DC already a difference, every
// value within kMinCodedValue..kMaxCodedValue) as symbols: sink.Symbol(s) and
// sink.Bits(value, width).
template <typename Sink>
void WriteValues(std::span<const std::int32_t> values, Sink& sink) {
    std::int32_t run = 0;
    auto flushRun = [&] {
        if (run >= kMinRun) {
            sink.Symbol(kRunSymbol);
            sink.Bits(std::uint32_t(run - 1), kRunBits);
        } else {
            for (std::int32_t i = 0; i < run; ++i) sink.Symbol(kValueOffset);
        }
        run = 0;
    };
    for (const std::int32_t w : values) {
        if (w == 0) {
            ++run;
            continue;
        }
        flushRun();
        if (w >= kMinPlainValue && w <= kMaxPlainValue) {
            sink.Symbol(w + kValueOffset);
        } else {
            sink.Symbol(kEscapeSymbol);
            sink.Bits(std::uint32_t(w + kEscapeOffset), kEscapeBits);
        }
    }
    flushRun();
}

// Reads the selected values of one piece: source.Symbol() and source.Bits(width). A run
// longer than the positions left simply ends with the piece.
template <typename Source>
void ReadValues(std::span<std::int32_t> values, Source& source) {
    std::size_t i = 0;
    while (i < values.size()) {
        const std::int32_t symbol = source.Symbol();
        if (symbol == kEscapeSymbol) {
            values[i++] = std::int32_t(source.Bits(kEscapeBits)) - kEscapeOffset;
        } else if (symbol == kRunSymbol) {
            // The run symbol's zero and the count after it, all at once.
            const std::size_t zeros =
                std::min<std::size_t>(std::size_t(source.Bits(kRunBits)) + 1, values.size() - i);
            std::fill_n(values.begin() + std::ptrdiff_t(i), zeros, 0);
            i += zeros;
        } else {
            values[i++] = symbol - kValueOffset;
        }
    }
}

// The quantised values of one coded piece, in the zig-zag order of its selection: what passes
// between the transform stage and the Huffman stage. The encoder's DC is the difference from
// its predictor, the decoder's the DC itself.
struct PieceValues {
    std::int32_t Count = 0;
    std::array<std::int32_t, 64> Values;
};

// Called before each macroblock (r, c) is coded or decoded, on the caller's thread; false stops.
using MacroblockHook = std::function<bool(std::int32_t r, std::int32_t c)>;

class Encoder {
  public:
    // quality: 0 for the default tables, otherwise 1..100.
    explicit Encoder(std::int32_t quality);

    // Codes every macroblock of the picture in order, calling before(r, c) ahead of each;
    // false when before stopped it. With threaded, the colour conversion, transform and
    // quantisation of the next macroblocks run ahead on a second thread; the bytes are the same.
    bool EncodePicture(const sImage& image, const MacroblockHook& before, bool threaded);
    // Codes the macroblock with corners (left, top) and (right, bottom), inclusive.
    void EncodeMacroblock(const sImage& image, std::int32_t left, std::int32_t top,
                          std::int32_t right, std::int32_t bottom);

    // The code stream so far (whole bytes can be taken out at any time).
    BitWriter& Stream() { return out_; }

    // The symbol sink of WriteValues.
    void Symbol(std::int32_t symbol) { coder_.Encode(symbol, out_); }
    void Bits(std::uint32_t value, std::int32_t width) { out_.Write(value, width); }

  private:
    // The transform stage: appends the pieces of a macroblock, of a block of rows x columns
    // valid entries of a component, or of one padded piece.
    void TransformMacroblock(const sImage& image, std::int32_t left, std::int32_t top,
                             std::int32_t right, std::int32_t bottom,
                             std::vector<PieceValues>& out);
    void TransformBlock(const DctBlock& block, std::int32_t rows, std::int32_t columns,
                        std::int32_t component, std::vector<PieceValues>& out);
    void TransformPiece(const DctBlock& padded, const Selection& selection, std::int32_t component,
                        PieceValues& out);
    // The Huffman stage: one piece into the code stream.
    void CodePiece(const PieceValues& piece);

    std::array<std::array<double, 64>, 2> divisors_;  // luminance, chrominance
    sHuffman coder_{kSymbolCount};
    std::array<std::int32_t, 3> predictors_{};  // last coded DC per component, as decoded
    BitWriter out_;
    std::vector<PieceValues> pieces_;  // EncodeMacroblock's
};

// The code stream as the decoder reads it: a window on the file that holds the next coded
// piece whole whenever the file does. Bits past the end of the file read as zeros.
class CodeSource {
  public:
    // Reads from the file's current position.
    explicit CodeSource(platform::InputFile& file);
    // A stream held in memory.
    explicit CodeSource(std::span<const std::uint8_t> bytes);

    BitReader& Bits() { return window_.Reader(); }
    // Called before each coded piece: refills the window when less than a piece is left.
    void PreparePiece() { window_.Prepare(); }
    // True once a bit past the end of the stream has been read (as a zero).
    bool ReadPastEnd() const { return window_.ReadPastEnd(); }

  private:
    BitWindow window_;
};

class Decoder {
  public:
    // quality: the header's byte, used as it stands.
    Decoder(std::int32_t quality, CodeSource& source);

    // Decodes every macroblock of the picture (already sized) in order, calling before(r, c)
    // ahead of each; false when before stopped it. With threaded, the dequantisation, inverse
    // transform and colour conversion run behind on a second thread; the pixels are the same.
    bool DecodePicture(sImage& image, const MacroblockHook& before, bool threaded);
    // Decodes the macroblock with corners (left, top) and (right, bottom) into image.
    void DecodeMacroblock(sImage& image, std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom);
    // Decodes every piece of a block of rows x columns valid entries into result.
    void DecodeBlock(DctBlock& result, std::int32_t rows, std::int32_t columns,
                     std::int32_t component);

    // The symbol source of ReadValues.
    std::int32_t Symbol() { return coder_.Decode(source_.Bits()); }
    std::uint32_t Bits(std::int32_t width) { return source_.Bits().Read(width); }

  private:
    // The Huffman stage: appends the pieces of a macroblock of extents dx, dy, of a block, or
    // one piece.
    void ReadMacroblock(std::int32_t dx, std::int32_t dy, std::vector<PieceValues>& out);
    void ReadBlock(std::int32_t rows, std::int32_t columns, std::int32_t component,
                   std::vector<PieceValues>& out);
    void ReadPiece(const Selection& selection, std::int32_t component, PieceValues& out);
    // The pixel stage, which only reads the tables: the pieces from `next` on, in the order
    // the Huffman stage made them, into the picture, into a block, or into one padded piece.
    void PlaceMacroblock(sImage& image, std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, const PieceValues*& next) const;
    void AssembleBlock(DctBlock& result, std::int32_t rows, std::int32_t columns,
                       std::int32_t component, const PieceValues*& next) const;
    void InversePiece(const PieceValues& piece, const Selection& selection, std::int32_t component,
                      DctBlock& padded) const;

    QuantTables tables_;
    sHuffman coder_{kSymbolCount};
    std::array<std::int32_t, 3> predictors_{};
    CodeSource& source_;
    std::vector<PieceValues> pieces_;  // DecodeMacroblock's and DecodeBlock's
};

}  // namespace kav::jkav
