// The RLE decoders. They read on through the packet file (a line may be of any length) and
// trust nothing in it: counts are clipped to the line, and the file's end stops the decoding.
#include <algorithm>
#include <vector>

#include "image/bgr_pixels.h"
#include "platform/binary_file.h"
#include "platform/read_window.h"
#include "rle/column_block.h"
#include "rle/messages.h"
#include "rle/rle.h"

namespace kav {
namespace {

// The most pixels one byte of packets can stand for: a 6-byte long run of 65535 pixels. A
// record whose picture is larger than its packets can cover is refused before allocating.
constexpr std::int64_t kMaxPixelsPerPacketByte = 10923;

// The packet file is read through a window with a look-ahead of one whole packet.
constexpr std::size_t kPacketWindowBytes = 1 << 16;  // far above a packet's 767 bytes

TColor PixelAt(const std::uint8_t* p) {
    return RGB(p[2], p[1], p[0]);
}

// Stores `count` pixels of `colour` from `pos`, none past the end of the line.
void Fill(TColor* line, std::int64_t n, std::int64_t pos, std::int64_t count, TColor colour) {
    if (pos < n) std::fill_n(line + pos, std::min(count, n - pos), colour);
}

// Decodes the packets of one line of n pixels (n >= 1), from its first pixel to pos. True when
// the line is complete, that is once its pixels reach n - 1 or more; false when the packets end
// first.
template <typename Window>
bool DecodePackets(Window& in, TColor* line, std::int64_t n, std::int64_t& pos) {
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
            BgrToColours(pixel, line + pos, std::size_t(stored));
            pos += stored;
            if (!whole) return false;
            in.Skip(2 + 3 * std::size_t(stored));
        } else if (first == 1) {
            if (!in.Need(6)) return false;
            const std::uint8_t* p = in.Data();
            const std::int64_t count = p[1] | p[2] << 8;
            Fill(line, n, pos, count, PixelAt(p + 3));
            in.Skip(6);
            pos += count;
        } else {
            if (!in.Need(4)) return false;
            Fill(line, n, pos, first, PixelAt(in.Data() + 1));
            in.Skip(4);
            pos += first;
        }
    } while (pos < n - 1);
    return true;
}

// The same, leaving no pixel of the line as it was: those that no packet reached (the last one
// of a complete line, the rest of an incomplete one) are black, so that a line needs no
// clearing before.
template <typename Window>
bool DecodeLine(Window& in, TColor* line, std::int64_t n) {
    std::int64_t pos = 0;
    const bool complete = DecodePackets(in, line, n, pos);
    if (pos < n) std::fill(line + pos, line + n, TColor(0));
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
    if (!DimensionsJustified(width, height, packetBytes, kMaxPixelsPerPacketByte))
        return Status::Failure(StatusKind::Damaged, tooLarge);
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

template <typename Window>
Status DecodeRows(const TRLE& R, Window& packets, PixGrid& Grid, LineProgress& progress) {
    for (std::int32_t y = 0; y < R.Height; ++y) {
        if (!DecodeLine(packets, Grid.Row(y).data(), R.Width)) return Status::EndedEarly();
        progress.LineDone(y + 1);
    }
    return {};
}

template <typename Window>
Status DecodeColumns(const TRLE& R, Window& packets, PixGrid& Grid, LineProgress& progress) {
    rle::ColumnBlock block(R.Height);
    for (std::int32_t x0 = 0; x0 < R.Width; x0 += rle::ColumnBlock::kColumns) {
        const std::int32_t count = std::min(rle::ColumnBlock::kColumns, R.Width - x0);
        for (std::int32_t j = 0; j < count; ++j) {
            if (!DecodeLine(packets, block.Line(j), R.Height)) {
                for (std::int32_t rest = j + 1; rest < count; ++rest) block.ClearLine(rest);
                block.Scatter(Grid, x0, count);
                return Status::EndedEarly();
            }
            progress.LineDone(x0 + j + 1);
        }
        block.Scatter(Grid, x0, count);
    }
    return {};
}

}  // namespace

Status ELRHorz(const TRLE& R, PixGrid& Grid, const ProgressProc& Progress) {
    LineProgress progress(R.Height, Progress);
    platform::InputFile in(R.TempName);
    if (Status prepared = PrepareFile(R, Grid, in, rle::msg::kHorzTooLarge);
        !prepared || Empty(Grid))
        return prepared;
    platform::ReadWindow packets(in, kPacketWindowBytes);
    return DecodeRows(R, packets, Grid, progress);
}

Status ELRVert(const TRLE& R, PixGrid& Grid, const ProgressProc& Progress) {
    LineProgress progress(R.Width, Progress);
    platform::InputFile in(R.TempName);
    if (Status prepared = PrepareFile(R, Grid, in, rle::msg::kVertTooLarge);
        !prepared || Empty(Grid))
        return prepared;
    platform::ReadWindow packets(in, kPacketWindowBytes);
    return DecodeColumns(R, packets, Grid, progress);
}

Status ELRFromFile(const TRLE& R, platform::InputFile& Packets, bool Vertical, PixGrid& Grid,
                   const ProgressProc& Progress) {
    LineProgress progress(Vertical ? R.Width : R.Height, Progress);
    const char* tooLarge = Vertical ? rle::msg::kVertTooLarge : rle::msg::kHorzTooLarge;
    if (Status prepared = Prepare(R, Grid, Packets.Size() - Packets.Tell(), tooLarge);
        !prepared || Empty(Grid))
        return prepared;
    platform::ReadWindow packets(Packets, kPacketWindowBytes);
    return Vertical ? DecodeColumns(R, packets, Grid, progress)
                    : DecodeRows(R, packets, Grid, progress);
}

}  // namespace kav
