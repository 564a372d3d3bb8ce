// The WKAV account: codes in the decoder's order, each code's bits shared among the bytes it
// restores, and through them charged to the bitmap's pixels (or to no pixel).
#include <array>
#include <cstring>

#include "coding/bitstream.h"
#include "explain/analysers.h"
#include "explain/messages.h"
#include "image/byte_order.h"
#include "image/messages.h"
#include "lzw/dictionary.h"
#include "lzw/wkav.h"

namespace kav::explain {
namespace {

using lzw::kEntryCount;
using lzw::kFirstCodeWidth;
using lzw::kFirstEntryCode;
using lzw::kMaxCodeWidth;
using lzw::kResetCode;
using lzw::kWidenCode;

// Only the length of each entry matters here, stored as the dictionary stores it: modulo 256,
// a stored 0 reading back as 1.
class EntryLengths {
  public:
    void Reset() { next_ = kFirstEntryCode; }
    std::int32_t Next() const { return next_; }
    // The length of code's string; 0 for a code that names no entry.
    std::int32_t LengthOf(std::uint32_t code) const {
        if (code < 256) return 1;
        if (code < std::uint32_t(kFirstEntryCode) || code >= std::uint32_t(next_)) return 0;
        const std::uint8_t stored = stored_[code - kFirstEntryCode];
        return stored == 0 ? 1 : stored;
    }
    void Add(std::int32_t length) {
        if (next_ - kFirstEntryCode < kEntryCount)
            stored_[std::size_t(next_ - kFirstEntryCode)] = std::uint8_t(length % 256);
        ++next_;
    }

  private:
    std::array<std::uint8_t, kEntryCount> stored_{};
    std::int32_t next_ = kFirstEntryCode;
};

class WkavWalk {
  public:
    WkavWalk(const BitmapLayout& bitmap, Account& account) : bitmap_(bitmap), account_(account) {}

    // Charges `bits` to the `count` restored bytes from `first`, and to that part for the
    // pixels' shares.
    void Charge(std::size_t part, double bits, std::int64_t first, std::int64_t count) {
        if (count <= 0) {
            account_.headerBits += bits;
            return;
        }
        const double share = bits / double(count);
        for (std::int64_t at = first; at < first + count; ++at) {
            std::int32_t x = 0, y = 0;
            if (PixelOf(at, x, y)) {
                account_.grid.AddPixel(std::int32_t(part), x, y, share);
                account_.parts[part].bits += share;
            } else {
                account_.headerBits += share;
            }
        }
    }

  private:
    bool PixelOf(std::int64_t at, std::int32_t& x, std::int32_t& y) const {
        const std::int64_t offset = at - bitmap_.pixelOffset;
        if (offset < 0) return false;
        const std::int64_t row = offset / bitmap_.stride, inRow = offset % bitmap_.stride;
        if (row >= bitmap_.height || inRow >= 3 * std::int64_t(bitmap_.width)) return false;
        x = std::int32_t(inRow / 3);
        y = std::int32_t(bitmap_.topDown ? row : bitmap_.height - 1 - row);
        return true;
    }

    const BitmapLayout& bitmap_;
    Account& account_;
};

void RecordStep(Account& account, std::uint8_t width, const EntryLengths& entries) {
    account.wkav.steps.push_back({width, std::uint16_t(entries.Next() - kFirstEntryCode)});
}

}  // namespace

bool ReadBitmapLayout(std::span<const std::uint8_t> bitmap, BitmapLayout& layout) {
    if (bitmap.size() < 54 || bitmap[0] != 'B' || bitmap[1] != 'M') return false;
    if (ReadLittleEndian(bitmap, 28, 2) != 24 || ReadLittleEndian(bitmap, 30, 4) != 0) return false;
    const auto width = std::int32_t(ReadLittleEndian(bitmap, 18, 4));
    const auto height = std::int32_t(ReadLittleEndian(bitmap, 22, 4));
    if (width <= 0 || height == 0 || height == INT32_MIN) return false;
    layout.width = width;
    layout.height = height < 0 ? -height : height;
    layout.topDown = height < 0;
    layout.pixelOffset = ReadLittleEndian(bitmap, 10, 4);
    layout.stride = (3 * std::int64_t(width) + 3) / 4 * 4;
    return true;
}

Status AccountWkav(std::span<const std::uint8_t> file, const BitmapLayout& bitmap,
                   std::int32_t block, Account& account) {
    if (file.size() < lzw::kHeaderSize || std::memcmp(file.data(), "WKAV", 4) != 0)
        return Status::Failure(StatusKind::WrongType, kav::msg::kWrongFileType);
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.stride < 3 * std::int64_t(bitmap.width))
        return Status::Failure(StatusKind::Damaged, msg::kDamaged);

    // The codes of each width from 9 bits, then the widenings and the resets.
    std::vector<std::string> keys;
    for (std::int32_t w = kFirstCodeWidth; w <= kMaxCodeWidth; ++w)
        keys.push_back("codes_" + std::to_string(w));
    const std::size_t widenings = keys.size(), resets = widenings + 1;
    keys.push_back("widenings");
    keys.push_back("resets");
    if (Status started =
            account.Start(bitmap.width, bitmap.height, std::int64_t(file.size()), block, keys);
        !started)
        return started;
    account.headerBits = 8.0 * double(lzw::kHeaderSize);

    WkavWalk walk(bitmap, account);
    EntryLengths entries;
    BitReader in(file.subspan(lzw::kHeaderSize));
    const std::uint64_t streamBits = 8 * std::uint64_t(in.Size());
    std::int32_t width = kFirstCodeWidth;
    bool literalExpected = true;
    std::int32_t previousLength = 0;
    std::int64_t restored = 0;  // bytes restored so far
    // As the decoder: codes while a whole one is left; the rest is the last byte's filler.
    while (in.Position() + std::uint64_t(width) <= streamBits) {
        const std::uint32_t code = in.Read(width);
        ++account.wkav.codes;
        account.wkav.codeBits += width;
        const auto codeWidth = std::uint8_t(width);
        if (literalExpected || (code != kWidenCode && code != kResetCode)) {
            const std::int32_t length = literalExpected ? 1 : entries.LengthOf(code);
            if (length == 0 || (literalExpected && code > 255))
                return Status::Failure(StatusKind::Damaged, msg::kDamaged);
            if (!literalExpected) entries.Add(previousLength + 1);
            walk.Charge(std::size_t(width - kFirstCodeWidth), width, restored, length);
            restored += length;
            previousLength = length;
            literalExpected = false;
            RecordStep(account, codeWidth, entries);
            continue;
        }
        // A widening or a reset is charged to the last byte restored before it.
        const bool widening = code == kWidenCode;
        walk.Charge(widening ? widenings : resets, width, restored - 1, restored > 0 ? 1 : 0);
        if (widening) {
            ++account.wkav.widenings;
            if (++width > kMaxCodeWidth) return Status::Failure(StatusKind::Damaged, msg::kDamaged);
        } else {
            ++account.wkav.resets;
            width = kFirstCodeWidth;
            entries.Reset();
            literalExpected = true;
        }
        RecordStep(account, codeWidth, entries);
    }
    account.headerBits += double(streamBits - in.Position());
    return {};
}

}  // namespace kav::explain
