// The RKAV account: packets in the decoder's order, each packet's bits charged to its kind
// and spread over the pixels it stores.
#include <algorithm>
#include <cstring>

#include "explain/analysers.h"
#include "explain/messages.h"
#include "image/byte_order.h"
#include "image/image.h"
#include "image/messages.h"
#include "rle/trle.h"

namespace kav::explain {
namespace {

// The parts in the order of kKindKeys, so a Kind is also an index into account.parts.
enum Kind { kShortRuns, kLongRuns, kLiteralHeaders, kLiteralPixels, kKindCount };
constexpr const char* kKindKeys[kKindCount] = {"runs", "long_runs", "literal_headers",
                                               "literal_pixels"};

// The decoders' limit: a 6-byte long run stands for at most 65535 pixels.
constexpr std::int64_t kMaxPixelsPerPacketByte = 10923;

// Reads packets from one offset, at_, that carries over between calls to Line, so lines must be
// walked in order from 0. Each packet's bits go to the pixels it stores, through the parts and the
// grid.
class RkavWalk {
  public:
    RkavWalk(std::span<const std::uint8_t> packets, bool vertical, Account& account)
        : packets_(packets), vertical_(vertical), account_(account) {}

    // Walks the packets of one line of n pixels, the line-th; false when they end first.
    bool Line(std::int32_t line, std::int64_t n) {
        std::int64_t pos = 0;
        do {
            const std::size_t left = packets_.size() - at_;
            if (left < 1) return false;
            const std::uint8_t* p = packets_.data() + at_;
            // A literal packet is a 0 byte, a count byte and then 3 bytes per stored pixel. Its
            // count is clipped to the pixels left in the line: a count of 5 with 3 pixels left
            // stores 3 and takes 2 + 9 = 11 bytes.
            if (p[0] == 0) {
                if (left < 2) return false;
                const std::int64_t stored = std::min<std::int64_t>(p[1], n - pos);
                const std::size_t bytes = 2 + 3 * std::size_t(stored);
                if (left < bytes) return false;
                // The packet's 2-byte header is charged to literal_headers, and 24 bits per stored
                // pixel to literal_pixels.
                Charge(kLiteralHeaders, 16, line, pos, stored, 24.0 * double(stored));
                ++account_.rkav.literalPackets;
                account_.rkav.literalPixels += stored;
                at_ += bytes;
                pos += stored;
            } else {
                // A first byte of 1 marks a 6-byte long run whose count is the little-endian pair
                // p[1], p[2]. Any other byte is a 4-byte short run whose count is that byte.
                const bool isLong = p[0] == 1;
                const std::size_t bytes = isLong ? 6 : 4;
                if (left < bytes) return false;
                const std::int64_t count = isLong ? p[1] | p[2] << 8 : p[0];
                // Only the run's pixels inside this line are charged; a count of 0 stores none,
                // and its bits go to the header.
                const std::int64_t stored = std::max<std::int64_t>(0, std::min(count, n - pos));
                Charge(isLong ? kLongRuns : kShortRuns, 8.0 * double(bytes), line, pos, stored, 0);
                MarkRun(line, pos, stored, count);
                // The histogram records the run's full count, not the clipped one.
                ++account_.rkav.runLengths[std::int32_t(count)];
                at_ += bytes;
                // pos moves by the full count, so it can pass n.
                pos += count;
            }
        } while (pos < n - 1);
        account_.rkav.unstoredPixels += pos == n - 1;
        return true;
    }
    std::size_t Offset() const { return at_; }

  private:
    void MarkRun(std::int32_t line, std::int64_t pos, std::int64_t stored, std::int64_t count) {
        // Lengths are capped to 65535 so they fit runAt's uint16_t entries.
        const auto length = std::uint16_t(std::min<std::int64_t>(count, 65535));
        for (std::int64_t i = pos; i < pos + stored; ++i) {
            // In vertical mode a line is a column, so the line number is x and the position along
            // it is y.
            const std::int64_t x = vertical_ ? line : i, y = vertical_ ? i : line;
            account_.rkav.runAt[std::size_t(y * account_.width + x)] = length;
        }
    }
    // Charges a packet's bits (its first `own` to kind, pixelBits to the literal pixels) to the
    // `stored` pixels from pos of the line; a packet that stores none is tied to no pixel.
    void Charge(Kind kind, double own, std::int32_t line, std::int64_t pos, std::int64_t stored,
                double pixelBits) {
        // A packet that stores no pixel is tied to none, so all its bits go to the header.
        if (stored <= 0) {
            account_.headerBits += own + pixelBits;
            return;
        }
        account_.parts[kind].bits += own;
        account_.parts[kLiteralPixels].bits += pixelBits;
        AddLine(kind, line, pos, stored, own);
        if (pixelBits > 0) AddLine(kLiteralPixels, line, pos, stored, pixelBits);
    }
    void AddLine(Kind kind, std::int32_t line, std::int64_t pos, std::int64_t stored, double bits) {
        const auto from = std::int32_t(pos), to = std::int32_t(pos + stored);
        // A vertical stretch is a rectangle one column wide; a horizontal one is one row high.
        if (vertical_)
            account_.grid.AddRect(kind, line, from, line + 1, to, bits);
        else
            account_.grid.AddRect(kind, from, line, to, line + 1, bits);
    }

    std::span<const std::uint8_t> packets_;
    std::size_t at_ = 0;
    bool vertical_;
    Account& account_;
};

}  // namespace

Status AccountRkav(std::span<const std::uint8_t> file, std::int32_t block, Account& account) {
    // The header holds the magic "RKAV", a 3-byte data size at byte 4, a 2-byte width at 7, a
    // 2-byte height at 9 and the direction at 11.
    if (file.size() < std::size_t(kRkavHeaderSize) || std::memcmp(file.data(), "RKAV", 4) != 0)
        return Status::Failure(StatusKind::WrongType, kav::msg::kWrongFileType);
    const auto dataSize = std::int64_t(ReadLittleEndian(file, 4, 3));
    const auto width = std::int32_t(ReadLittleEndian(file, 7, 2));
    const auto height = std::int32_t(ReadLittleEndian(file, 9, 2));
    const std::uint8_t direction = file[11];
    const std::span<const std::uint8_t> packets = file.subspan(std::size_t(kRkavHeaderSize));
    // The stated data size must match the packet bytes exactly, and the direction must be 1 (rows)
    // or 2 (columns).
    if (width == 0 || height == 0 || (direction != 1 && direction != 2) ||
        dataSize != std::int64_t(packets.size()) ||
        !DimensionsJustified(width, height, dataSize, kMaxPixelsPerPacketByte))
        return Status::Failure(StatusKind::Damaged, msg::kDamaged);

    if (Status started = account.Start(width, height, std::int64_t(file.size()), block,
                                       {std::begin(kKindKeys), std::end(kKindKeys)});
        !started)
        return started;
    // The header's bits come first; Charge adds packets that store no pixel, and the bytes after
    // the last line are added at the end.
    account.headerBits = 8.0 * kRkavHeaderSize;
    // runAt holds one entry per pixel in row order; 0 marks a pixel covered by no run.
    account.rkav.runAt.assign(std::size_t(width) * std::size_t(height), 0);

    const bool vertical = direction == 2;
    RkavWalk walk(packets, vertical, account);
    // Vertically, the lines are the width columns, each height pixels long; otherwise the height
    // rows, each width pixels long.
    const std::int32_t lines = vertical ? width : height, length = vertical ? height : width;
    for (std::int32_t line = 0; line < lines; ++line)
        if (!walk.Line(line, length)) return Status::Failure(StatusKind::Damaged, msg::kDamaged);
    // Bytes behind the last line stand for no pixel.
    account.headerBits += 8.0 * double(packets.size() - walk.Offset());
    return {};
}

}  // namespace kav::explain
