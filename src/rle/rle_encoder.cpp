// The RLE encoders: one pass over the pixels, one write of the temporary file per line (or one
// hand-over to the caller).
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "image/bgr_pixels.h"
#include "platform/temp_files.h"
#include "rle/bgr_column_strip.h"
#include "rle/column_block.h"
#include "rle/messages.h"
#include "rle/rle.h"
#include "rle/run_length.h"

namespace kav {
namespace {

constexpr std::int32_t kMaxLiteral = 255;    // the count byte of a literal packet
constexpr std::int32_t kMaxLongRun = 65535;  // the 16-bit count of a long run
constexpr std::int32_t kMaxShortRun = 255;   // a short run's count is its first byte

// Codes one line into packets. Each packet is written so that the decoder's line end rule
// (a line ends once its pixels reach the length minus one) never cuts the line short: no
// packet but the last ends on the second-to-last pixel, and the last pixel is always coded.
// The packets go through a local pointer: stores of bytes through a member would make the
// compiler reload the member after each of them.
class LineCoder {
  public:
    // Room for the worst line of n pixels (every pixel a 6-byte run of one), plus the byte
    // past the last pixel that its 4-byte store touches.
    explicit LineCoder(std::int32_t n) : bytes_(6 * std::size_t(n) + 16) {}

    std::span<const std::uint8_t> Code(const TColor* p, std::int32_t n, std::uint8_t k) {
        std::uint8_t* out = bytes_.data();
        std::int32_t pos = 0;
        std::int32_t literal = -1;  // first pixel of the pending literal stretch, -1 when none
        while (pos < n) {
            const TColor colour = p[pos];
            const std::int32_t d = rle::RunLength(p, pos, n);
            if (d >= k) {
                if (literal >= 0) {
                    out = Literal(out, p + literal, pos - literal, false);
                    literal = -1;
                }
                if (pos + d == n - 1) {
                    // The run stops on the second-to-last pixel: shorten it by one and end the
                    // line with a literal of its last pixel and the line's last pixel.
                    out = Run(out, colour, d - 1, false);
                    out = Literal(out, p + n - 2, 2, true);
                    return Bytes(out);
                }
                out = Run(out, colour, d, pos + d == n);
            } else if (literal < 0) {
                literal = pos;
            }
            pos += d;
        }
        if (literal >= 0) out = Literal(out, p + literal, n - literal, true);
        return Bytes(out);
    }

  private:
    std::span<const std::uint8_t> Bytes(const std::uint8_t* end) const {
        return {bytes_.data(), std::size_t(end - bytes_.data())};
    }

    // Blue, green, red; the fourth byte stored is overwritten by whatever follows.
    static std::uint8_t* PutPixel(std::uint8_t* out, TColor c) {
        const std::uint32_t bgr = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        std::memcpy(out, &bgr, 4);
        return out + 3;
    }

    // Splits `count` into chunks of at most `limit`; a stretch that ends the line never leaves
    // a last chunk of one pixel, whose predecessor would end on the second-to-last pixel.
    static std::int32_t Chunk(std::int32_t count, std::int32_t limit, bool endsLine) {
        std::int32_t chunk = std::min(count, limit);
        if (endsLine && count - chunk == 1) --chunk;
        return chunk;
    }

    // A run of `count` pixels (none when 0). A run of one is a long run of count 1, since a
    // first byte of 1 always announces a long run.
    static std::uint8_t* Run(std::uint8_t* out, TColor colour, std::int32_t count, bool endsLine) {
        while (count > 0) {
            const std::int32_t chunk = Chunk(count, kMaxLongRun, endsLine);
            if (chunk >= 2 && chunk <= kMaxShortRun) {
                *out++ = std::uint8_t(chunk);
            } else {
                *out++ = 1;
                *out++ = std::uint8_t(chunk & 0xFF);
                *out++ = std::uint8_t(chunk >> 8);
            }
            out = PutPixel(out, colour);
            count -= chunk;
        }
        return out;
    }

    // Literal packets of at most 255 pixels.
    static std::uint8_t* Literal(std::uint8_t* out, const TColor* p, std::int32_t count,
                                 bool endsLine) {
        while (count > 0) {
            const std::int32_t chunk = Chunk(count, kMaxLiteral, endsLine);
            *out++ = 0;
            *out++ = std::uint8_t(chunk);
            ColoursToBgr(p, out, std::size_t(chunk));
            out += 3 * chunk;
            p += chunk;
            count -= chunk;
        }
        return out;
    }

    std::vector<std::uint8_t> bytes_;
};

// Where the lines come from: the first H rows and W columns of a grid, or a 24-bit bitmap's
// stored rows (bottom row first). Each calls code(line) with the rows top down, or the columns
// left to right, until it returns false.
struct GridLines {
    const PixGrid& grid;
    std::int32_t H, W;

    template <typename Code>
    void ForEachRow(Code&& code) const {
        for (std::int32_t y = 0; y < H; ++y)
            if (!code(grid.Row(y).data())) return;
    }

    template <typename Code>
    void ForEachColumn(Code&& code) const {
        rle::ColumnBlock block(H);
        for (std::int32_t x0 = 0; x0 < W; x0 += rle::ColumnBlock::kColumns) {
            const std::int32_t count = std::min(rle::ColumnBlock::kColumns, W - x0);
            block.Gather(grid, x0, count);
            for (std::int32_t j = 0; j < count; ++j)
                if (!code(block.Line(j))) return;
        }
    }
};

// Each row is turned into colours as it is coded; the columns go a strip at a time through
// contiguous lines of their stored bytes, each line then turned into colours as a row is.
struct StoredRowLines {
    const std::uint8_t* rows;
    std::int64_t stride;
    std::int32_t H, W;

    const std::uint8_t* Top() const { return rows + (H - 1) * stride; }

    template <typename Code>
    void ForEachRow(Code&& code) const {
        std::vector<TColor> line{std::vector<TColor>(std::size_t(W))};
        for (std::int32_t y = 0; y < H; ++y) {
            BgrToColours(Top() - y * stride, line.data(), std::size_t(W));
            if (!code(line.data())) return;
        }
    }

    template <typename Code>
    void ForEachColumn(Code&& code) const {
        rle::BgrColumnStrip strip(H);
        std::vector<TColor> line{std::vector<TColor>(std::size_t(H))};
        for (std::int32_t x0 = 0; x0 < W; x0 += rle::BgrColumnStrip::kColumns) {
            const std::int32_t count = std::min(rle::BgrColumnStrip::kColumns, W - x0);
            strip.Gather(Top(), stride, x0, count);
            for (std::int32_t j = 0; j < count; ++j) {
                BgrToColours(strip.Line(j), line.data(), std::size_t(H));
                if (!code(line.data())) return;
            }
        }
    }
};

template <typename Lines, typename Code>
void ForEachLine(const Lines& lines, bool vertical, Code&& code) {
    if (vertical)
        lines.ForEachColumn(code);
    else
        lines.ForEachRow(code);
}

// Reports line * 100 / lines before each line, when that value changes.
class LineProgress {
  public:
    LineProgress(std::int32_t lines, const ProgressProc& progress)
        : lines_(lines), progress_(progress) {}

    void Before(std::int32_t i) {
        const auto percent = std::int32_t(std::int64_t(i) * 100 / lines_);
        if (percent != reported_) ReportProgress(progress_, reported_ = percent);
    }

  private:
    std::int32_t lines_;
    const ProgressProc& progress_;
    std::int32_t reported_ = -1;
};

struct Pass {
    std::uint8_t direction;
    const char* prefix;
    const char* createError;
    const char* writeError;
};

constexpr Pass kHorizontal = {1, "rlH", rle::msg::kHorzCreateError, rle::msg::kHorzWriteError};
constexpr Pass kVertical = {2, "rlV", rle::msg::kVertCreateError, rle::msg::kVertWriteError};

// Writes the lines to the temporary file in order and keeps the progress and the total.
class PassWriter {
  public:
    PassWriter(const Pass& pass, std::int32_t lines, const ProgressProc& progress)
        : pass_(pass), writer_(pass.prefix), progress_(lines, progress) {}

    bool IsOpen() const { return writer_.IsOpen(); }
    const platform::TempFileWriter& Writer() const { return writer_; }
    std::int64_t Total() const { return total_; }

    // Before line i.
    void Progress(std::int32_t i) { progress_.Before(i); }

    // The pass's write message when the line could not be stored whole.
    Status WriteLine(std::span<const std::uint8_t> bytes) {
        const std::size_t written = writer_.Write(bytes);
        if (written != bytes.size())
            return Status::CannotWrite(
                writer_.Path(), writer_.Error(),
                rle::msg::WriteError(pass_.writeError, writer_.Path(), bytes.size(), written));
        total_ += std::int64_t(bytes.size());
        return {};
    }

    bool Close() { return writer_.Close(); }

  private:
    const Pass& pass_;
    platform::TempFileWriter writer_;
    LineProgress progress_;
    std::int64_t total_ = 0;
};

// Codes the lines of the pass into its temporary file and fills R.
Status RunPass(const Pass& pass, const PixGrid& Grid, TRLE& R, std::int32_t H, std::int32_t W,
               std::uint8_t K, const ProgressProc& Progress) {
    const bool vertical = pass.direction == kVertical.direction;
    const std::int32_t lines = vertical ? W : H, lineLength = vertical ? H : W;
    PassWriter out(pass, lines, Progress);
    if (!out.IsOpen()) {
        R.Direction = 0;
        return Status::CannotWrite(out.Writer().Folder(), out.Writer().Error(), pass.createError);
    }
    LineCoder coder(lineLength);
    std::int32_t i = 0;
    Status written;
    ForEachLine(GridLines{Grid, H, W}, vertical, [&](const TColor* line) {
        out.Progress(i++);
        written = out.WriteLine(coder.Code(line, lineLength, K));
        return written.Ok();
    });
    // A packet file that was not written whole, or that the record cannot count, is no result.
    if (!written) {
        R.Direction = 0;
        return written;
    }
    if (!out.Close()) {
        R.Direction = 0;
        return Status::CannotWrite(out.Writer().Path(), out.Writer().Error());
    }
    if (out.Total() > std::numeric_limits<std::int32_t>::max()) {
        R.Direction = 0;
        return Status::Failure(StatusKind::Unsupported, {});
    }
    ReportProgress(Progress, 100);
    R.Height = H;
    R.Width = W;
    R.Direction = pass.direction;
    R.DataSize = std::int32_t(out.Total());
    R.ColorBits = 24;
    R.TempName = out.Writer().Path();
    R.Temp = out.Writer().File();
    return {};
}

bool GridHolds(const PixGrid& Grid, std::int32_t H, std::int32_t W) {
    return H >= 0 && W >= 0 && Grid.Columns() >= W && Grid.Rows() >= H;
}

// Sizes the grid does not hold: nothing to code, and nothing to say.
Status NoPicture(TRLE& R) {
    R.Direction = 0;
    return Status::Failure(StatusKind::Unsupported, {});
}

}  // namespace

Status RLEHorz(const PixGrid& Grid, TRLE& R, std::int32_t H, std::int32_t W, std::uint8_t K,
               const ProgressProc& Progress) {
    if (!GridHolds(Grid, H, W)) return NoPicture(R);
    return RunPass(kHorizontal, Grid, R, H, W, K, Progress);
}

Status RLEVert(const PixGrid& Grid, TRLE& R, std::int32_t H, std::int32_t W, std::uint8_t K,
               const ProgressProc& Progress) {
    if (!GridHolds(Grid, H, W)) return NoPicture(R);
    return RunPass(kVertical, Grid, R, H, W, K, Progress);
}

namespace {

template <typename Lines>
Status LinesToSink(const Lines& lines, bool Vertical, std::uint8_t K, const PacketSink& Put,
                   const ProgressProc& Progress) {
    const std::int32_t count = Vertical ? lines.W : lines.H,
                       lineLength = Vertical ? lines.H : lines.W;
    LineProgress progress(count, Progress);
    LineCoder coder(lineLength);
    std::int32_t i = 0;
    bool taken = true;
    ForEachLine(lines, Vertical, [&](const TColor* line) {
        progress.Before(i++);
        return taken = Put(coder.Code(line, lineLength, K));
    });
    if (!taken) return Status::Failure(StatusKind::Unsupported, {});
    ReportProgress(Progress, 100);
    return {};
}

}  // namespace

Status RLEToSink(const PixGrid& Grid, std::int32_t H, std::int32_t W, bool Vertical, std::uint8_t K,
                 const PacketSink& Put, const ProgressProc& Progress) {
    if (!GridHolds(Grid, H, W)) return Status::Failure(StatusKind::Unsupported, {});
    return LinesToSink(GridLines{Grid, H, W}, Vertical, K, Put, Progress);
}

Status RLEStoredRowsToSink(std::span<const std::uint8_t> Rows, std::int64_t Stride, std::int32_t H,
                           std::int32_t W, bool Vertical, std::uint8_t K, const PacketSink& Put) {
    if (H < 0 || W < 0 || Stride < 3 * std::int64_t(W) || std::int64_t(Rows.size()) < Stride * H)
        return Status::Failure(StatusKind::Unsupported, {});
    return LinesToSink(StoredRowLines{Rows.data(), Stride, H, W}, Vertical, K, Put, {});
}

}  // namespace kav
