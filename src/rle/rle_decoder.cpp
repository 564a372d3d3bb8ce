// The RLE decoders. They read on through the packet file (a line may be of any length) and
// trust nothing in it: counts are clipped to the line, and the file's end stops the decoding.
#include <algorithm>
#include <cstring>
#include <vector>

#include "image/bgr_pixels.h"
#include "platform/binary_file.h"
#include "platform/read_window.h"
#include "rle/bgr_column_strip.h"
#include "rle/column_block.h"
#include "rle/messages.h"
#include "rle/rle.h"

namespace kav {
namespace {

// The most pixels one byte of packets can stand for: a 6-byte long run of 65535 pixels. A
// record whose picture is larger than its packets can cover is refused before allocating.
constexpr std::int64_t kMaxPixelsPerPacketByte = 10923;

// A bitmap's rows are decoded a band of about this many bytes at a time.
constexpr std::int64_t kBandBytes = 1 << 18;

// The packet file is read through a window with a look-ahead of one whole packet.
constexpr std::size_t kPacketWindowBytes = 1 << 16;  // far above a packet's 767 bytes

TColor PixelAt(const std::uint8_t* p) {
    return RGB(p[2], p[1], p[0]);
}

// A line of colours (a grid's row, a column block's line).
struct ColourLine {
    TColor* p;
    void Copy(std::int64_t pos, const std::uint8_t* bgr, std::int64_t n) const {
        BgrToColours(bgr, p + pos, std::size_t(n));
    }
    void Fill(std::int64_t pos, std::int64_t n, const std::uint8_t* bgr) const {
        std::fill_n(p + pos, n, PixelAt(bgr));
    }
    void Clear(std::int64_t pos, std::int64_t end) const { std::fill(p + pos, p + end, TColor(0)); }
};

// A line of a 24-bit bitmap's row: the packets' own bytes.
struct BgrLine {
    std::uint8_t* p;
    void Copy(std::int64_t pos, const std::uint8_t* bgr, std::int64_t n) const {
        std::memcpy(p + 3 * pos, bgr, 3 * std::size_t(n));
    }
    // Sixteen pixels (48 bytes) at a time from a pattern, then one at a time: copies of fixed
    // sizes, which the compiler makes plain stores.
    void Fill(std::int64_t pos, std::int64_t n, const std::uint8_t* bgr) const {
        std::uint8_t* at = p + 3 * pos;
        std::int64_t i = 0;
        if (n >= 16) {
            std::uint8_t pattern[48];
            for (std::int32_t k = 0; k < 16; ++k) std::memcpy(pattern + 3 * k, bgr, 3);
            for (; i + 16 <= n; i += 16) std::memcpy(at + 3 * i, pattern, 48);  // i < n - 15
        }
        for (; i < n; ++i) std::memcpy(at + 3 * i, bgr, 3);  // at most 15 when n >= 16
    }
    void Clear(std::int64_t pos, std::int64_t end) const {
        std::memset(p + 3 * pos, 0, 3 * std::size_t(end - pos));
    }
};

// Decodes the packets of one line of n pixels (n >= 1), from its first pixel to pos. True when
// the line is complete, that is once its pixels reach n - 1 or more; false when the packets end
// first.
template <typename Window, typename Line>
bool DecodePackets(Window& in, const Line& line, std::int64_t n, std::int64_t& pos) {
    pos = 0;  // < n - 1 before each packet but a line's first (pos 0)
    do {
        if (!in.Need(1)) return false;
        const std::uint8_t first = in.Data()[0];
        if (first == 0) {
            // Literal: only the pixels that fit the line are taken, and the reading goes on
            // right behind them, as the format's decoder always did.
            if (!in.Need(2)) return false;
            const std::int64_t wanted = std::min<std::int64_t>(in.Data()[1], n - pos);
            const bool whole = in.Need(2 + 3 * std::size_t(wanted));
            const std::int64_t stored = whole ? wanted : std::int64_t(in.Available() - 2) / 3;
            const std::uint8_t* pixel = in.Data() + 2;
            line.Copy(pos, pixel, stored);
            pos += stored;
            if (!whole) return false;
            in.Skip(2 + 3 * std::size_t(stored));
        } else if (first == 1) {
            if (!in.Need(6)) return false;
            const std::uint8_t* p = in.Data();
            const std::int64_t count = p[1] | p[2] << 8;
            if (pos < n) line.Fill(pos, std::min(count, n - pos), p + 3);
            in.Skip(6);
            pos += count;
        } else {
            if (!in.Need(4)) return false;
            if (pos < n) line.Fill(pos, std::min<std::int64_t>(first, n - pos), in.Data() + 1);
            in.Skip(4);
            pos += first;
        }
    } while (pos < n - 1);
    return true;
}

// The same, leaving no pixel of the line as it was: those that no packet reached (the last one
// of a complete line, the rest of an incomplete one) are black, so that a line needs no
// clearing before.
template <typename Window, typename Line>
bool DecodeLine(Window& in, const Line& line, std::int64_t n) {
    std::int64_t pos = 0;
    const bool complete = DecodePackets(in, line, n, pos);
    if (pos < n) line.Clear(pos, n);
    return complete;
}

// Reports p = done * 100 / lines after each completed line, when p ends in 9.
class LineProgress {
  public:
    LineProgress(std::int32_t lines, const ProgressProc& progress)
        : lines_(lines), progress_(progress) {
        ReportProgress(progress_, 0);
    }
    void LineDone(std::int32_t done) {
        const auto p = std::int32_t(std::int64_t(done) * 100 / lines_);
        if (p % 10 == 9 && p != reported_) ReportProgress(progress_, reported_ = p);
    }

  private:
    std::int32_t lines_;
    const ProgressProc& progress_;
    std::int32_t reported_ = -1;
};

// The refusal of a picture that packetBytes bytes of packets cannot justify.
Status Justified(const TRLE& R, std::int64_t packetBytes, const char* tooLarge) {
    if (DimensionsJustified(std::max(R.Width, 0), std::max(R.Height, 0), packetBytes,
                            kMaxPixelsPerPacketByte))
        return {};
    return Status::Failure(StatusKind::Damaged, tooLarge);
}

const char* TooLarge(bool vertical) {
    return vertical ? rle::msg::kVertTooLarge : rle::msg::kHorzTooLarge;
}

// Sizes Grid for R's picture from packets of packetBytes bytes. Decoding goes on only when
// Prepare leaves the status Ok and the grid with pixels: an empty picture is Ok with nothing to
// decode; packets that cannot justify the picture are refused, Grid empty.
Status Prepare(const TRLE& R, PixGrid& Grid, std::int64_t packetBytes, const char* tooLarge) {
    const std::int32_t width = std::max(R.Width, 0), height = std::max(R.Height, 0);
    if (width == 0 || height == 0) {
        Grid = PixGrid(width, height);
        return {};
    }
    Grid.Clear();
    if (Status justified = Justified(R, packetBytes, tooLarge); !justified) return justified;
    Grid = PixGrid(width, height);
    return {};
}

// The packet file opened, then Prepare; a file that cannot be opened is refused, Grid empty.
Status PrepareFile(const TRLE& R, PixGrid& Grid, platform::InputFile& in, const char* tooLarge) {
    if (R.Width > 0 && R.Height > 0 && !in.IsOpen()) {
        Grid.Clear();
        return Status::CannotOpen(R.TempName, in.Error(), {});
    }
    return Prepare(R, Grid, in.Size(), tooLarge);
}

bool Empty(const PixGrid& grid) {
    return grid.Columns() == 0 || grid.Rows() == 0;
}

// Decodes the rows in order into lineOf(y).
template <typename Window, typename LineOf>
Status DecodeRows(const TRLE& R, Window& packets, LineProgress& progress, LineOf&& lineOf) {
    for (std::int32_t y = 0; y < R.Height; ++y) {
        if (!DecodeLine(packets, lineOf(y), R.Width)) return Status::EndedEarly();
        progress.LineDone(y + 1);
    }
    return {};
}

// Decodes the columns in order, 16 at a time, handing each block to scatter(block, x0, count).
template <typename Window, typename Scatter>
Status DecodeColumns(const TRLE& R, Window& packets, LineProgress& progress, Scatter&& scatter) {
    rle::ColumnBlock block(R.Height);
    for (std::int32_t x0 = 0; x0 < R.Width; x0 += rle::ColumnBlock::kColumns) {
        const std::int32_t count = std::min(rle::ColumnBlock::kColumns, R.Width - x0);
        for (std::int32_t j = 0; j < count; ++j) {
            if (!DecodeLine(packets, ColourLine{block.Line(j)}, R.Height)) {
                for (std::int32_t rest = j + 1; rest < count; ++rest) block.ClearLine(rest);
                scatter(block, x0, count);
                return Status::EndedEarly();
            }
            progress.LineDone(x0 + j + 1);
        }
        scatter(block, x0, count);
    }
    return {};
}

template <typename Window>
Status DecodeGrid(const TRLE& R, Window& packets, bool vertical, PixGrid& Grid,
                  LineProgress& progress) {
    if (vertical)
        return DecodeColumns(R, packets, progress,
                             [&](const rle::ColumnBlock& block, std::int32_t x0,
                                 std::int32_t count) { block.Scatter(Grid, x0, count); });
    return DecodeRows(R, packets, progress,
                      [&](std::int32_t y) { return ColourLine{Grid.Row(y).data()}; });
}

}  // namespace

Status ELRHorz(const TRLE& R, PixGrid& Grid, const ProgressProc& Progress) {
    LineProgress progress(R.Height, Progress);
    platform::InputFile in(R.TempName);
    if (Status prepared = PrepareFile(R, Grid, in, rle::msg::kHorzTooLarge);
        !prepared || Empty(Grid))
        return prepared;
    platform::ReadWindow packets(in, kPacketWindowBytes);
    return DecodeGrid(R, packets, false, Grid, progress);
}

Status ELRVert(const TRLE& R, PixGrid& Grid, const ProgressProc& Progress) {
    LineProgress progress(R.Width, Progress);
    platform::InputFile in(R.TempName);
    if (Status prepared = PrepareFile(R, Grid, in, rle::msg::kVertTooLarge);
        !prepared || Empty(Grid))
        return prepared;
    platform::ReadWindow packets(in, kPacketWindowBytes);
    return DecodeGrid(R, packets, true, Grid, progress);
}

Status ELRFromFile(const TRLE& R, platform::InputFile& Packets, bool Vertical, PixGrid& Grid,
                   const ProgressProc& Progress) {
    LineProgress progress(Vertical ? R.Width : R.Height, Progress);
    if (Status prepared = Prepare(R, Grid, Packets.Size() - Packets.Tell(), TooLarge(Vertical));
        !prepared || Empty(Grid))
        return prepared;
    platform::ReadWindow packets(Packets, kPacketWindowBytes);
    return DecodeGrid(R, packets, Vertical, Grid, progress);
}

Status ELRJustified(const TRLE& R, const platform::InputFile& Packets, bool Vertical) {
    if (R.Width <= 0 || R.Height <= 0) return {};
    return Justified(R, Packets.Size() - Packets.Tell(), TooLarge(Vertical));
}

Status ELRToBitmapRows(const TRLE& R, platform::InputFile& Packets, bool Vertical,
                       std::int64_t Stride, const BitmapBandSink& Band) {
    const std::int32_t width = std::max(R.Width, 0), height = std::max(R.Height, 0);
    if (width == 0 || height == 0) return {};
    if (Status justified = ELRJustified(R, Packets, Vertical); !justified) return justified;
    platform::ReadWindow packets(Packets, kPacketWindowBytes);
    if (Vertical) {
        BitmapRows rows(std::size_t(Stride * height));            // zeros: the padding stays so
        std::uint8_t* top = rows.data() + (height - 1) * Stride;  // the picture's top row
        rle::BgrColumnStrip strip(height);
        Status status;
        for (std::int32_t x0 = 0; x0 < width && !status.Truncated();
             x0 += rle::BgrColumnStrip::kColumns) {
            const std::int32_t count = std::min(rle::BgrColumnStrip::kColumns, width - x0);
            for (std::int32_t j = 0; j < count; ++j)
                if (status.Truncated())
                    BgrLine{strip.Line(j)}.Clear(0, height);
                else if (!DecodeLine(packets, BgrLine{strip.Line(j)}, height))
                    status = Status::EndedEarly();  // the columns after stay black
            strip.MoveInto(top, Stride, x0, count);
        }
        Band(rows, 0, height);
        return status;
    }
    // Rows a band at a time; once the packets end, the rows after are black.
    const auto bandRows = std::int32_t(std::clamp<std::int64_t>(kBandBytes / Stride, 1, height));
    BitmapRows band(std::size_t(Stride * bandRows));  // zeros: the padding stays so
    Status status;
    for (std::int32_t first = 0; first < height; first += bandRows) {
        const std::int32_t count = std::min(bandRows, height - first);
        std::uint8_t* top = band.data() + (count - 1) * Stride;  // the band's top row, stored last
        for (std::int32_t i = 0; i < count; ++i) {
            const BgrLine line{top - i * Stride};
            if (status.Truncated())
                line.Clear(0, width);
            else if (!DecodeLine(packets, line, width))
                status = Status::EndedEarly();
        }
        Band(std::span(band).first(std::size_t(Stride * count)), first, count);
    }
    return status;
}

}  // namespace kav
