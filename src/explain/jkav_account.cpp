// The JKAV account: pieces in the decoder's order, each symbol's bits charged to its
// component's kind, each piece's bits to the pixels it codes.
#include <algorithm>
#include <cstring>

#include "coding/bitstream.h"
#include "coding/huffman.h"
#include "explain/analysers.h"
#include "explain/messages.h"
#include "explain/picture_header.h"
#include "image/byte_order.h"
#include "image/messages.h"
#include "jkav/codec.h"
#include "jkav/tables.h"

namespace kav::explain {
namespace {

using namespace jkav;

// The kinds of symbols of one component, in the order of the parts.
enum Kind { kValues, kZeros, kZeroRuns, kEscapes, kKindCount };
constexpr const char* kComponentKeys[3] = {"Y", "Cb", "Cr"};
constexpr const char* kKindKeys[kKindCount] = {"values", "zeros", "zero_runs", "escapes"};

// The same limit as the decoder's: a 16x16 macroblock takes at least 42 bits.
constexpr std::int64_t kMaxPixelsPerFileByte = 49;

// ReadValues' symbol source, charging each symbol and its extra bits to the piece's kinds.
class CountingSource {
  public:
    explicit CountingSource(std::span<const std::uint8_t> stream) : in_(stream) {}

    void StartPiece(Part* parts) {
        parts_ = parts;
        pieceBits_ = {};
    }
    std::int32_t Symbol() {
        const std::uint64_t before = in_.Position();
        const std::int32_t symbol = coder_.Decode(in_);
        kind_ = symbol == kEscapeSymbol  ? kEscapes
                : symbol == kRunSymbol   ? kZeroRuns
                : symbol == kValueOffset ? kZeros
                                         : kValues;
        Charge(in_.Position() - before);
        return symbol;
    }
    std::uint32_t Bits(std::int32_t width) {
        Charge(std::uint64_t(width));
        return in_.Read(width);
    }
    // The piece's bits of each kind.
    const std::array<std::uint64_t, kKindCount>& PieceBits() const { return pieceBits_; }
    sHuffman& Coder() { return coder_; }
    const BitReader& In() const { return in_; }

  private:
    void Charge(std::uint64_t bits) {
        parts_[kind_].bits += double(bits);
        pieceBits_[kind_] += bits;
    }
    sHuffman coder_{kSymbolCount};
    BitReader in_;
    Part* parts_ = nullptr;
    Kind kind_ = kValues;
    std::array<std::uint64_t, kKindCount> pieceBits_{};
};

class JkavWalk {
  public:
    JkavWalk(std::span<const std::uint8_t> stream, Account& account)
        : source_(stream), account_(account) {}

    // The macroblock with corners (left, top) and (right, bottom), inclusive.
    void Macroblock(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
        const std::int32_t dx = right - left, dy = bottom - top;
        for (const std::int32_t component : {kBlueChroma, kRedChroma})
            Block(dy / 2 + 1, dx / 2 + 1, component, [&](const Piece& p) {
                // A chroma sample stands for the 2x2 pixels it averages, inside the macroblock.
                AddPixels(left + 2 * p.X, top + 2 * p.Y,
                          std::min(left + 2 * (p.X + p.Columns), right + 1),
                          std::min(top + 2 * (p.Y + p.Rows), bottom + 1));
            });
        for (std::int32_t f = 0; f <= dy / 8; ++f)
            for (std::int32_t l = 0; l <= dx / 8; ++l)
                Block(std::min(8, dy + 1 - 8 * f), std::min(8, dx + 1 - 8 * l), kLuminance,
                      [&](const Piece& p) {
                          const std::int32_t x = left + 8 * l + p.X, y = top + 8 * f + p.Y;
                          AddPixels(x, y, x + p.Columns, y + p.Rows);
                      });
    }
    bool PastEnd() const { return source_.In().PastEnd(); }
    std::uint64_t Position() const { return source_.In().Position(); }

  private:
    template <typename Place>
    void Block(std::int32_t rows, std::int32_t columns, std::int32_t component, Place place) {
        for (const Piece& piece : SplitIntoPieces(rows, columns)) {
            const Selection& selection = SelectionFor(piece.Rows, piece.Columns);
            source_.Coder().BuildTree();
            source_.StartPiece(&account_.parts[std::size_t(component) * kKindCount]);
            std::span<std::int32_t> values = std::span(values_).first(std::size_t(selection.Count));
            ReadValues(values, source_);
            component_ = component;
            zeros_ = double(std::count(values.begin(), values.end(), 0));
            coded_ = double(selection.Count);
            account_.jkav.coded[std::size_t(component)] += selection.Count;
            account_.jkav.zeros[std::size_t(component)] += std::int64_t(zeros_);
            place(piece);
        }
    }
    // The piece's bits and coefficients go to the pixels it codes.
    void AddPixels(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        const auto& bits = source_.PieceBits();
        for (std::int32_t kind = 0; kind < kKindCount; ++kind)
            if (bits[std::size_t(kind)] > 0)
                account_.grid.AddRect(component_ * kKindCount + kind, x0, y0, x1, y1,
                                      double(bits[std::size_t(kind)]));
        account_.jkav.zeroGrid.AddRect(JkavFigures::kZeros, x0, y0, x1, y1, zeros_);
        account_.jkav.zeroGrid.AddRect(JkavFigures::kCoded, x0, y0, x1, y1, coded_);
    }

    CountingSource source_;
    Account& account_;
    std::array<std::int32_t, 64> values_{};
    // The piece being placed: its component, its zero values and all its coded values.
    std::int32_t component_ = 0;
    double zeros_ = 0, coded_ = 0;
};

}  // namespace

Status AccountJkav(std::span<const std::uint8_t> file, std::int32_t block, Account& account) {
    std::int32_t width = 0, height = 0;
    if (Status header = ReadPictureHeader(file, kMagic, std::size_t(kHeaderSize),
                                          kMaxPixelsPerFileByte, width, height);
        !header)
        return header;
    std::vector<std::string> keys;
    for (const char* component : kComponentKeys)
        for (const char* kind : kKindKeys) keys.push_back(std::string(component) + "." + kind);
    if (Status started = account.Start(width, height, std::int64_t(file.size()), block, keys);
        !started)
        return started;
    account.jkav.zeroGrid = BlockGrid(width, height, block, 2);

    JkavWalk walk(file.subspan(std::size_t(kHeaderSize)), account);
    for (std::int32_t top = 0; top < height; top += 16)
        for (std::int32_t left = 0; left < width; left += 16) {
            walk.Macroblock(left, top, std::min(left + 15, width - 1),
                            std::min(top + 15, height - 1));
            if (walk.PastEnd()) return Status::Failure(StatusKind::Damaged, msg::kDamaged);
        }
    // The filler bits of the last byte join the header's.
    const std::uint64_t streamBits = 8 * (file.size() - std::size_t(kHeaderSize));
    account.headerBits = 8.0 * kHeaderSize + double(streamBits - walk.Position());
    return {};
}

}  // namespace kav::explain
