#include "jkav/codec.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "image/simd.h"
#include "jkav/fast_round.h"
#include "jkav/two_stages.h"
#include "jkav/ycbcr.h"

#if defined(KAV_USE_SSE2)
#include <emmintrin.h>
#endif

namespace kav::jkav {
namespace {

// A coded piece holds at most 64 symbols; no code of a 130-leaf tree is longer than 129
// bits, and a symbol brings at most 12 extra bits. One more byte for the carried bits.
constexpr std::size_t kMaxPieceBytes = (64 * (kSymbolCount - 1 + kEscapeBits) + 7) / 8 + 1;
constexpr std::size_t kWindowBytes = std::size_t(1) << 20;

// A corrupt stream can drift the DC predictor without bound (every piece may add 2047);
// real files keep it within -2048..2048. This bound keeps the dequantised coefficients
// (at most 100 times the DC) and the inverse transform well inside 32 bits.
constexpr std::int32_t kMaxDecodedDc = 1 << 20;

struct Span {
    std::int32_t Offset = 0;
    std::int32_t Count = 0;
};

// Splits n valid entries into parts of 4, 2 and 1 (8 stays whole).
std::int32_t Parts(std::int32_t n, std::array<Span, 3>& parts) {
    if (n == 8) {
        parts[0] = {0, 8};
        return 1;
    }
    std::int32_t count = 0, offset = 0;
    for (const std::int32_t size : {4, 2, 1})
        if (n & size) {
            parts[count++] = {offset, size};
            offset += size;
        }
    return count;
}

std::int32_t SizeIndex(std::int32_t count) {
    return count == 8 ? 3 : count / 2;
}

std::uint8_t ClampByte(std::int32_t value) {
    return std::uint8_t(std::clamp(value, 0, 255));
}

// The chroma part of each channel (red, green, blue) for every pixel column of a macroblock,
// per chroma row.
using ChromaParts = std::int16_t[3][8][16];

#if defined(KAV_USE_SSE2)
// A whole 8x8 luminance block to pixels: each channel is Clamp(ClampByte(luma) + part), eight
// pixels of a row at a time; right for every pixel whose chroma sample has no halfway part.
void WriteFullBlock(const DctBlock& luma, const ChromaParts& parts, std::int32_t f, std::int32_t l,
                    TColor* const (&rows)[8]) {
    const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi16(255);
    __m128i c[8];  // column x, rows 0..7, clamped to bytes
    for (std::int32_t x = 0; x < 8; ++x) {
        const __m128i* at = reinterpret_cast<const __m128i*>(luma.data() + 8 * x);
        const __m128i packed = _mm_packs_epi32(_mm_loadu_si128(at), _mm_loadu_si128(at + 1));
        c[x] = _mm_min_epi16(_mm_max_epi16(packed, zero), top);
    }
    const __m128i t0 = _mm_unpacklo_epi16(c[0], c[1]), t1 = _mm_unpackhi_epi16(c[0], c[1]);
    const __m128i t2 = _mm_unpacklo_epi16(c[2], c[3]), t3 = _mm_unpackhi_epi16(c[2], c[3]);
    const __m128i t4 = _mm_unpacklo_epi16(c[4], c[5]), t5 = _mm_unpackhi_epi16(c[4], c[5]);
    const __m128i t6 = _mm_unpacklo_epi16(c[6], c[7]), t7 = _mm_unpackhi_epi16(c[6], c[7]);
    const __m128i u0 = _mm_unpacklo_epi32(t0, t2), u1 = _mm_unpackhi_epi32(t0, t2);
    const __m128i u2 = _mm_unpacklo_epi32(t1, t3), u3 = _mm_unpackhi_epi32(t1, t3);
    const __m128i u4 = _mm_unpacklo_epi32(t4, t6), u5 = _mm_unpackhi_epi32(t4, t6);
    const __m128i u6 = _mm_unpacklo_epi32(t5, t7), u7 = _mm_unpackhi_epi32(t5, t7);
    const __m128i r[8] = {_mm_unpacklo_epi64(u0, u4), _mm_unpackhi_epi64(u0, u4),
                          _mm_unpacklo_epi64(u1, u5), _mm_unpackhi_epi64(u1, u5),
                          _mm_unpacklo_epi64(u2, u6), _mm_unpackhi_epi64(u2, u6),
                          _mm_unpacklo_epi64(u3, u7), _mm_unpackhi_epi64(u3, u7)};
    for (std::int32_t y = 0; y < 8; ++y) {
        const std::int32_t cy = 4 * f + y / 2;
        auto channel = [&](std::int32_t k) {
            const __m128i part =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(&parts[k][cy][8 * l]));
            const __m128i sum = _mm_add_epi16(r[y], part);
            return _mm_packus_epi16(sum, sum);
        };
        const __m128i rg = _mm_unpacklo_epi8(channel(0), channel(1));
        const __m128i b0 = _mm_unpacklo_epi8(channel(2), zero);
        __m128i* out = reinterpret_cast<__m128i*>(rows[y]);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(rg, b0));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(rg, b0));
    }
}
#endif

}  // namespace

PieceList SplitIntoPieces(std::int32_t rows, std::int32_t columns) {
    std::array<Span, 3> columnParts, rowParts;
    const std::int32_t nc = Parts(columns, columnParts), nr = Parts(rows, rowParts);
    PieceList pieces;
    for (std::int32_t c = 0; c < nc; ++c)
        for (std::int32_t r = 0; r < nr; ++r)
            pieces.Items[pieces.Count++] = {columnParts[c].Offset, rowParts[r].Offset,
                                            columnParts[c].Count, rowParts[r].Count};
    return pieces;
}

DctBlock PadPiece(const DctBlock& block, const Piece& piece) {
    const auto& columns = kPadding[piece.Columns];
    const auto& rows = kPadding[piece.Rows];
    DctBlock padded;
    for (std::int32_t x = 0; x < 8; ++x) {
        const std::int32_t* source = block.data() + 8 * (piece.X + columns[x]) + piece.Y;
        for (std::int32_t y = 0; y < 8; ++y) padded[8 * x + y] = source[rows[y]];
    }
    return padded;
}

const Selection& SelectionFor(std::int32_t rows, std::int32_t columns) {
    static const auto table = [] {
        std::array<std::array<Selection, 4>, 4> all{};
        for (const std::int32_t r : {1, 2, 4, 8})
            for (const std::int32_t c : {1, 2, 4, 8}) {
                Selection& s = all[SizeIndex(r)][SizeIndex(c)];
                for (const std::uint8_t position : kZigZag)
                    if (FrequencySelected(position / 8, c) && FrequencySelected(position % 8, r))
                        s.Positions[s.Count++] = position;
            }
        return all;
    }();
    return table[SizeIndex(rows)][SizeIndex(columns)];
}

// ---- Pictures in batches of macroblocks

namespace {

// Macroblocks per batch handed between the stages: enough to make the hand-over cheap, few
// enough to keep the stages close together (and the batches small).
constexpr std::int32_t kBatchMacroblocks = 32;

struct Batch {
    std::vector<PieceValues> pieces;
    std::vector<std::uint32_t> ends;  // per macroblock of the batch, the end of its pieces
};

// The macroblocks of a width x height picture, in coding order.
struct MacroblockGrid {
    std::int32_t width, height, columns, count;
    MacroblockGrid(std::int32_t w, std::int32_t h)
        : width(w), height(h), columns((w + 15) / 16), count(((h + 15) / 16) * ((w + 15) / 16)) {}
    std::size_t Batches() const {
        return std::size_t((count + kBatchMacroblocks - 1) / kBatchMacroblocks);
    }
    // Calls visit(r, c, left, top, right, bottom) for the macroblocks of batch i.
    template <typename Visit>
    void ForEachIn(std::size_t i, Visit visit) const {
        const std::int32_t first = std::int32_t(i) * kBatchMacroblocks;
        for (std::int32_t m = first; m < std::min(count, first + kBatchMacroblocks); ++m) {
            const std::int32_t r = m / columns, c = m % columns;
            visit(r, c, 16 * c, 16 * r, std::min(16 * c + 15, width - 1),
                  std::min(16 * r + 15, height - 1));
        }
    }
};

}  // namespace

// ---- Encoder

Encoder::Encoder(std::int32_t quality) {
    const QuantTables tables = MakeQuantTables(quality);
    std::copy(tables.Luminance.begin(), tables.Luminance.end(), divisors_[0].begin());
    std::copy(tables.Chrominance.begin(), tables.Chrominance.end(), divisors_[1].begin());
}

bool Encoder::EncodePicture(const sImage& image, const MacroblockHook& before, bool threaded) {
    const MacroblockGrid grid(image.Width, image.Height);
    auto transform = [&](std::size_t i, Batch& batch) {
        batch.pieces.clear();
        batch.ends.clear();
        grid.ForEachIn(i, [&](std::int32_t, std::int32_t, auto... corners) {
            TransformMacroblock(image, corners..., batch.pieces);
            batch.ends.push_back(std::uint32_t(batch.pieces.size()));
        });
        return true;
    };
    auto code = [&](std::size_t i, Batch& batch) {
        std::size_t m = 0, piece = 0;
        bool go = true;
        grid.ForEachIn(i, [&](std::int32_t r, std::int32_t c, auto...) {
            if (go && !(go = before(r, c))) return;
            for (; go && piece < batch.ends[m]; ++piece) CodePiece(batch.pieces[piece]);
            ++m;
        });
        return go;
    };
    TwoStages<Batch> stages;
    return stages.Run(grid.Batches(), transform, code, threaded, WorkerRuns::First);
}

void Encoder::EncodeMacroblock(const sImage& image, std::int32_t left, std::int32_t top,
                               std::int32_t right, std::int32_t bottom) {
    pieces_.clear();
    TransformMacroblock(image, left, top, right, bottom, pieces_);
    for (const PieceValues& piece : pieces_) CodePiece(piece);
}

void Encoder::TransformMacroblock(const sImage& image, std::int32_t left, std::int32_t top,
                                  std::int32_t right, std::int32_t bottom,
                                  std::vector<PieceValues>& out) {
    const std::int32_t dx = right - left, dy = bottom - top;
    std::array<TColor, 256> pixels{};  // the macroblock, entry 16 * y + x
    for (std::int32_t y = 0; y <= dy; ++y) {
        const auto row = image.Pixels.Row(top + y).subspan(std::size_t(left), std::size_t(dx + 1));
        std::copy(row.begin(), row.end(), pixels.begin() + 16 * y);
    }
    std::array<std::int32_t, 256> luminance;
    DctBlock cb{}, cr{};
    EncoderColours(pixels, dx + 1, dy + 1, luminance, cb, cr);

    TransformBlock(cb, dy / 2 + 1, dx / 2 + 1, kBlueChroma, out);
    TransformBlock(cr, dy / 2 + 1, dx / 2 + 1, kRedChroma, out);
    for (std::int32_t f = 0; f <= dy / 8; ++f)
        for (std::int32_t l = 0; l <= dx / 8; ++l) {
            const std::int32_t rows = std::min(8, dy + 1 - 8 * f);
            const std::int32_t columns = std::min(8, dx + 1 - 8 * l);
            DctBlock luma{};
            for (std::int32_t y = 0; y < rows; ++y)
                for (std::int32_t x = 0; x < columns; ++x)
                    luma[8 * x + y] = luminance[std::size_t(16 * (8 * f + y) + 8 * l + x)];
            TransformBlock(luma, rows, columns, kLuminance, out);
        }
}

void Encoder::TransformBlock(const DctBlock& block, std::int32_t rows, std::int32_t columns,
                             std::int32_t component, std::vector<PieceValues>& out) {
    if (rows == 8 && columns == 8) {  // one piece, nothing to pad
        TransformPiece(block, SelectionFor(8, 8), component, out.emplace_back());
        return;
    }
    for (const Piece& piece : SplitIntoPieces(rows, columns))
        TransformPiece(PadPiece(block, piece), SelectionFor(piece.Rows, piece.Columns), component,
                       out.emplace_back());
}

void Encoder::TransformPiece(const DctBlock& padded, const Selection& selection,
                             std::int32_t component, PieceValues& out) {
    DctBlock coefficients;
    ForwardDCT(padded, coefficients);
    // Round(coefficient / divisor), all 64 at once: the double quotient rounds to the same
    // integer as the extended one (the tests check every divisor against every coefficient).
    const std::array<double, 64>& divisors = divisors_[component == kLuminance ? 0 : 1];
    alignas(16) double quotients[64];
    for (std::int32_t i = 0; i < 64; ++i)
        quotients[i] = RoundHalfEvenFast(double(coefficients[i]) / divisors[i]);
    std::array<std::int32_t, 64>& values = out.Values;
    out.Count = selection.Count;
    // Every value written is clamped to what an escape holds. The DC position comes first;
    // its difference is clamped too, and the predictor follows what the decoder rebuilds.
    std::int32_t& predictor = predictors_[component];
    values[0] = std::clamp(std::int32_t(quotients[selection.Positions[0]]) - predictor,
                           kMinCodedValue, kMaxCodedValue);
    predictor += values[0];
    for (std::int32_t k = 1; k < selection.Count; ++k)  // k < 64
        values[k] = std::clamp(std::int32_t(quotients[selection.Positions[k]]), kMinCodedValue,
                               kMaxCodedValue);
}

void Encoder::CodePiece(const PieceValues& piece) {
    coder_.BuildTree();
    WriteValues(std::span(piece.Values).first(std::size_t(piece.Count)), *this);
}

// ---- Code source

CodeSource::CodeSource(platform::InputFile& file) : window_(file, kWindowBytes, kMaxPieceBytes) {}

CodeSource::CodeSource(std::span<const std::uint8_t> bytes) : window_(bytes) {}

// ---- Decoder

Decoder::Decoder(std::int32_t quality, CodeSource& source)
    : tables_(MakeQuantTables(quality)), source_(source) {}

bool Decoder::DecodePicture(sImage& image, const MacroblockHook& before, bool threaded) {
    const MacroblockGrid grid(image.Width, image.Height);
    auto read = [&](std::size_t i, Batch& batch) {
        batch.pieces.clear();
        bool go = true;
        grid.ForEachIn(i, [&](std::int32_t r, std::int32_t c, std::int32_t left, std::int32_t top,
                              std::int32_t right, std::int32_t bottom) {
            if (go && (go = before(r, c))) ReadMacroblock(right - left, bottom - top, batch.pieces);
        });
        return go;
    };
    auto place = [&](std::size_t i, Batch& batch) {
        const PieceValues* next = batch.pieces.data();
        grid.ForEachIn(i, [&](std::int32_t, std::int32_t, auto... corners) {
            PlaceMacroblock(image, corners..., next);
        });
        return true;
    };
    TwoStages<Batch> stages;
    return stages.Run(grid.Batches(), read, place, threaded, WorkerRuns::Second);
}

void Decoder::DecodeMacroblock(sImage& image, std::int32_t left, std::int32_t top,
                               std::int32_t right, std::int32_t bottom) {
    pieces_.clear();
    ReadMacroblock(right - left, bottom - top, pieces_);
    const PieceValues* next = pieces_.data();
    PlaceMacroblock(image, left, top, right, bottom, next);
}

void Decoder::DecodeBlock(DctBlock& result, std::int32_t rows, std::int32_t columns,
                          std::int32_t component) {
    pieces_.clear();
    ReadBlock(rows, columns, component, pieces_);
    const PieceValues* next = pieces_.data();
    AssembleBlock(result, rows, columns, component, next);
}

void Decoder::ReadMacroblock(std::int32_t dx, std::int32_t dy, std::vector<PieceValues>& out) {
    ReadBlock(dy / 2 + 1, dx / 2 + 1, kBlueChroma, out);
    ReadBlock(dy / 2 + 1, dx / 2 + 1, kRedChroma, out);
    for (std::int32_t f = 0; f <= dy / 8; ++f)
        for (std::int32_t l = 0; l <= dx / 8; ++l)
            ReadBlock(std::min(8, dy + 1 - 8 * f), std::min(8, dx + 1 - 8 * l), kLuminance, out);
}

void Decoder::ReadBlock(std::int32_t rows, std::int32_t columns, std::int32_t component,
                        std::vector<PieceValues>& out) {
    if (rows == 8 && columns == 8) {  // one piece, the whole block
        ReadPiece(SelectionFor(8, 8), component, out.emplace_back());
        return;
    }
    for (const Piece& piece : SplitIntoPieces(rows, columns))
        ReadPiece(SelectionFor(piece.Rows, piece.Columns), component, out.emplace_back());
}

void Decoder::ReadPiece(const Selection& selection, std::int32_t component, PieceValues& out) {
    source_.PreparePiece();
    coder_.BuildTree();
    out.Count = selection.Count;
    std::span<std::int32_t> values = std::span(out.Values).first(std::size_t(selection.Count));
    ReadValues(values, *this);
    std::int32_t& predictor = predictors_[component];
    predictor = std::clamp(predictor + values[0], -kMaxDecodedDc, kMaxDecodedDc);
    values[0] = predictor;
}

void Decoder::PlaceMacroblock(sImage& image, std::int32_t left, std::int32_t top,
                              std::int32_t right, std::int32_t bottom,
                              const PieceValues*& next) const {
    const std::int32_t dx = right - left, dy = bottom - top;
    DctBlock cb, cr;
    AssembleBlock(cb, dy / 2 + 1, dx / 2 + 1, kBlueChroma, next);
    AssembleBlock(cr, dy / 2 + 1, dx / 2 + 1, kRedChroma, next);
    std::array<ChromaToRGB, 64> toRGB;  // per chroma sample, entry 8 * cx + cy
    alignas(16) ChromaParts parts;
    bool halfway = false;
    for (std::int32_t cx = 0; cx <= dx / 2; ++cx)
        for (std::int32_t cy = 0; cy <= dy / 2; ++cy) {
            // Made in place: a copy of the returned object read it back wider than it was
            // written, a stalled load per sample.
            const ChromaToRGB& c = *std::construct_at(
                &toRGB[8 * cx + cy], ClampByte(cb[8 * cx + cy]), ClampByte(cr[8 * cx + cy]));
            halfway |= c.Halfway();
            const std::int32_t channel[3] = {c.RedPart(), c.GreenPart(), c.BluePart()};
            for (std::int32_t k = 0; k < 3; ++k)
                parts[k][cy][2 * cx] = parts[k][cy][2 * cx + 1] = std::int16_t(channel[k]);
        }

    for (std::int32_t f = 0; f <= dy / 8; ++f)
        for (std::int32_t l = 0; l <= dx / 8; ++l) {
            const std::int32_t rows = std::min(8, dy + 1 - 8 * f);
            const std::int32_t columns = std::min(8, dx + 1 - 8 * l);
            DctBlock luma;
            AssembleBlock(luma, rows, columns, kLuminance, next);
            // Each pixel from its clamped luminance and its group's chroma, for the pixels
            // whose chroma sample passes `convert`.
            auto convert = [&](auto samplePasses) {
                for (std::int32_t y = 0; y < rows; ++y) {
                    const std::int32_t cy = (8 * f + y) / 2;
                    TColor* row = image.Pixels.Row(top + 8 * f + y).data() + left + 8 * l;
                    for (std::int32_t x = 0; x < columns; ++x) {
                        const ChromaToRGB& sample = toRGB[8 * ((8 * l + x) / 2) + cy];
                        if (samplePasses(sample)) row[x] = sample(ClampByte(luma[8 * x + y]));
                    }
                }
            };
#if defined(KAV_USE_SSE2)
            if (rows == 8 && columns == 8) {
                TColor* out[8];
                for (std::int32_t y = 0; y < 8; ++y)
                    out[y] = image.Pixels.Row(top + 8 * f + y).data() + left + 8 * l;
                WriteFullBlock(luma, parts, f, l, out);
                // The samples with a halfway part: their pixels again, the exact way.
                if (halfway) convert([](const ChromaToRGB& sample) { return sample.Halfway(); });
                continue;
            }
#endif
            convert([](const ChromaToRGB&) { return true; });
        }
}

void Decoder::AssembleBlock(DctBlock& result, std::int32_t rows, std::int32_t columns,
                            std::int32_t component, const PieceValues*& next) const {
    if (rows == 8 && columns == 8) {  // one piece, the whole block
        InversePiece(*next++, SelectionFor(8, 8), component, result);
        return;
    }
    result.fill(0);
    for (const Piece& piece : SplitIntoPieces(rows, columns)) {
        DctBlock padded;
        InversePiece(*next++, SelectionFor(piece.Rows, piece.Columns), component, padded);
        for (std::int32_t x = 0; x < piece.Columns; ++x)
            for (std::int32_t y = 0; y < piece.Rows; ++y)
                result[8 * (piece.X + x) + piece.Y + y] = padded[8 * x + y];
    }
}

void Decoder::InversePiece(const PieceValues& piece, const Selection& selection,
                           std::int32_t component, DctBlock& padded) const {
    // Round(w * divisor): the product of a value of at most 21 bits and a single-precision
    // divisor is exact in double, as it is in extended precision.
    // Every divisor is finite, so the positions left at zero give zero, as if left alone;
    // the plain loop over all 64 runs on vectors.
    const std::array<float, 64>& table = tables_.For(component);
    alignas(16) std::int32_t quantised[64] = {};
    for (std::int32_t k = 0; k < selection.Count; ++k)
        quantised[selection.Positions[k]] = piece.Values[k];
    DctBlock coefficients;
    for (std::int32_t i = 0; i < 64; ++i)
        coefficients[i] = std::int32_t(RoundHalfEvenFast(double(quantised[i]) * double(table[i])));
    InverseDCT(coefficients, padded);
}

}  // namespace kav::jkav
