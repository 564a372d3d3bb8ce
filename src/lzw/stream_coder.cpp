#include "lzw/stream_coder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "lzw/messages.h"

namespace kav::lzw {
namespace {

// Codes go out most significant bit first; the accumulator keeps the bits of the unfinished
// byte in its low `bits` bits (0 to 7 between codes).
struct CodeWriter {
    std::vector<std::uint8_t>& output;
    std::uint64_t accumulator;
    std::int32_t bits;

    void Put(std::uint32_t code, std::int32_t width) {
        accumulator = (accumulator << width) | code;
        bits += width;
        while (bits >= 8) {
            bits -= 8;
            output.push_back(std::uint8_t(accumulator >> bits));
        }
    }
    std::uint32_t Unfinished() const { return std::uint32_t(accumulator & ((1u << bits) - 1)); }
};

}  // namespace

LzwStream::LzwStream(LzwObserver* observer, bool showMessages)
    : errors_(observer), observer_(observer ? *observer : defaultObserver_),
      showMessages_(showMessages) {
    dictionary_.Errors = &errors_;
}

void LzwStream::Start(std::int32_t maxSize) {
    dictionary_.ResetDictionary();
    dictionary_.PendingBits = 0;
    dictionary_.PendingValue = 0;
    // Above 8192 the codes would outgrow both the table and the 14-bit width.
    dictionary_.MaxSize = std::min(maxSize, kEntryCount);
    prefixCode_ = 0;
    previousCode_ = 0;
    literalExpected_ = true;
}

void LzwStream::Widened(std::int32_t width) {
    if (showMessages_)
        observer_.AddMessage(msg::kWidening + std::to_string(width) + msg::kWideningEnd);
    observer_.ScrollAndRepaint();
}

void LzwStream::WasReset() {
    if (showMessages_) observer_.AddMessage(msg::kReset);
    observer_.ScrollAndRepaint();
}

std::int64_t LzwStream::CompressPacket(std::span<const std::uint8_t> input, std::uint8_t kind,
                                       std::vector<std::uint8_t>& output) {
    dicLZW& d = dictionary_;
    const std::size_t start = output.size();
    CodeWriter writer{output, d.PendingValue, d.PendingBits};
    d.PendingBits = 0;
    d.PendingValue = 0;

    std::size_t i = 0;
    if (IsFirstPacket(kind) && !input.empty()) {
        d.Current[0] = input[0];
        d.PrefixLen = 1;
        prefixCode_ = input[0];
        i = 1;
    }
    for (; i < input.size(); ++i) {
        const std::uint8_t c = input[i];
        if (d.PrefixLen == 0) {  // the table was reset on the previous byte
            d.Current[0] = c;
            d.PrefixLen = 1;
            prefixCode_ = c;
            continue;
        }
        d.Current[d.PrefixLen] = c;
        d.CurrentLen = d.PrefixLen + 1;
        const std::span<const std::uint8_t> current(d.Current.data(), std::size_t(d.CurrentLen));
        const std::int32_t newest = d.NextCode - 1;
        const std::int32_t found =
            d.FindExtension(prefixCode_, current, d.NextCode - kFirstEntryCode);
        if (found >= kFirstEntryCode && found != newest) {
            d.PrefixLen = d.CurrentLen;
            prefixCode_ = found;
            continue;
        }
        // A miss, or a hit on the newest entry, which the decoder cannot know yet: that code
        // number is left empty here while the decoder stores a copy of the newest entry in it.
        if (found != newest) d.SetExtension(prefixCode_, current, d.NextCode - kFirstEntryCode);
        writer.Put(std::uint32_t(prefixCode_), d.CodeWidth);
        if (d.NextCode >= (1 << d.CodeWidth) - 1) {
            Widened(d.CodeWidth + 1);
            writer.Put(kWidenCode, d.CodeWidth);
            ++d.CodeWidth;
        }
        if (d.NextCode < d.MaxSize) {
            ++d.NextCode;
            d.Current[0] = c;
            d.PrefixLen = 1;
            prefixCode_ = c;
        } else {
            writer.Put(c, d.CodeWidth);
            writer.Put(kResetCode, d.CodeWidth);
            d.CodeWidth = kFirstCodeWidth;
            WasReset();
            d.ResetDictionary();  // leaves no prefix: the next byte starts afresh
        }
    }

    if (IsLastPacket(kind)) {
        if (d.PrefixLen > 0) writer.Put(std::uint32_t(prefixCode_), d.CodeWidth);
        if (writer.bits > 0) writer.Put(0, 8 - writer.bits);  // zero filler
    } else {
        d.PendingBits = std::uint8_t(writer.bits);
        d.PendingValue = writer.Unfinished();
    }
    return std::int64_t(output.size() - start);
}

std::int64_t LzwStream::DecompressPacket(std::span<const std::uint8_t> input, std::uint8_t kind,
                                         std::vector<std::uint8_t>& output) {
    dicLZW& d = dictionary_;
    if (IsFirstPacket(kind)) literalExpected_ = true;
    // At most (8n + 13) / 9 codes end in this packet, each restoring at most 255 bytes.
    const std::size_t most = ((input.size() * 8 + 13) / 9 + 1) * 256 + kCopySlack;
    if (decoded_.size() < most) decoded_.resize(most);
    std::uint8_t* out = decoded_.data();
    // Fewer than CodeWidth bits are carried in, so the accumulator never holds more than 21.
    std::uint64_t accumulator = d.PendingValue;
    std::int32_t bits = d.PendingBits;
    for (const std::uint8_t byte : input) {
        accumulator = (accumulator << 8) | byte;
        bits += 8;
        while (bits >= d.CodeWidth) {
            bits -= d.CodeWidth;
            DecodeCode(std::uint32_t(accumulator >> bits) & ((1u << d.CodeWidth) - 1), out);
        }
        accumulator &= (std::uint64_t(1) << bits) - 1;
    }
    if (IsLastPacket(kind)) {  // what is left is the filler of the last byte
        d.PendingBits = 0;
        d.PendingValue = 0;
    } else {
        d.PendingBits = std::uint8_t(bits);
        d.PendingValue = std::uint32_t(accumulator);
    }
    output.insert(output.end(), decoded_.data(), out);
    return out - decoded_.data();
}

void LzwStream::DecodeCode(std::uint32_t code, std::uint8_t*& out) {
    dicLZW& d = dictionary_;
    if (literalExpected_) {
        *out++ = std::uint8_t(code);
        previousCode_ = code;
        literalExpected_ = false;
        return;
    }
    if (code == kWidenCode) {
        if (d.CodeWidth >= kMaxCodeWidth) {  // never written by the coder
            errors_.Report(msg::kWidthTooLarge);
            return;
        }
        Widened(d.CodeWidth + 1);
        ++d.CodeWidth;
        return;
    }
    if (code == kResetCode) {
        WasReset();
        d.ResetDictionary();
        literalExpected_ = true;
        return;
    }
    // The coder numbered an entry (or left one empty) for every code it wrote after the first;
    // the decoder advances NextCode with it, also when the code is damaged.
    const auto advance = [&d] {
        if (d.NextCode < std::numeric_limits<std::int32_t>::max()) ++d.NextCode;
    };
    const std::span<const std::uint8_t> string = d.CodeToBytes(std::uint16_t(code));
    if (string.empty()) {
        // Damaged stream: nothing to write and no first byte to complete the previous
        // string; the previous code stays, so the next entry still extends a real string.
        errors_.Report(msg::kEmptyString);
        advance();
        return;
    }
    CopyWithSlack(out, string.data(), string.size());
    out += string.size();
    const std::int32_t entry = d.NextCode - kFirstEntryCode;
    if (entry >= kEntryCount)
        errors_.Report(msg::kNewEntryImpossible);
    else
        d.SetEntry(d.CodeToBytes(std::uint16_t(previousCode_)), string[0], entry);
    advance();
    previousCode_ = code;
}

}  // namespace kav::lzw
