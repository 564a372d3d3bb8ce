#include "lzw/stream_coder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "lzw/messages.h"

namespace kav::lzw {
namespace {

// Codes go out most significant bit first; the accumulator keeps the bits of the unfinished
// byte in its low `bits` bits (0 to 7 between codes). Whole bytes go to `next`, in room the
// caller made for the most a packet can give.
struct CodeWriter {
    std::uint8_t* next;
    std::uint64_t accumulator;
    std::int32_t bits;

    void Put(std::uint32_t code, std::int32_t width) {
        accumulator = (accumulator << width) | code;
        bits += width;
        while (bits >= 8) {
            bits -= 8;
            *next++ = std::uint8_t(accumulator >> bits);
        }
    }
    std::uint32_t Unfinished() const { return std::uint32_t(accumulator & ((1u << bits) - 1)); }
};

// At most four codes follow one input byte (its prefix, a widening, itself and a reset), and
// the last packet adds its prefix and the filler of the last byte.
std::size_t MostCodedBytes(std::size_t inputBytes) {
    return ((inputBytes + 1) * 4 * std::size_t(kMaxCodeWidth) + 7) / 8 + 2;
}

}  // namespace

LzwStream::LzwStream(const LzwProgress& progress, bool showMessages)
    : errors_(progress.Error), line_(showMessages ? progress.Line : LzwTextProc()) {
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
    widenings_ = 0;
    resets_ = 0;
}

void LzwStream::Widened(std::int32_t width) {
    ++widenings_;
    if (line_) line_(msg::kWidening + std::to_string(width) + msg::kWideningEnd);
}

void LzwStream::WasReset() {
    ++resets_;
    if (line_) line_(msg::kReset);
}

std::int64_t LzwStream::CompressPacket(std::span<const std::uint8_t> input, std::uint8_t kind,
                                       std::vector<std::uint8_t>& output) {
    dicLZW& d = dictionary_;
    const std::size_t start = output.size();
    output.resize(start + MostCodedBytes(input.size()));
    CodeWriter writer{output.data() + start, d.PendingValue, d.PendingBits};
    d.PendingBits = 0;
    d.PendingValue = 0;

    // The prefix's length and code, the string's length, the next code and the code width
    // live in locals for the loop (the bytes it writes could otherwise alias the table's).
    std::int32_t prefixLen = d.PrefixLen, prefixCode = prefixCode_, currentLen = d.CurrentLen;
    std::int32_t nextCode = d.NextCode, codeWidth = d.CodeWidth;
    std::size_t i = 0;
    if (IsFirstPacket(kind) && !input.empty()) {
        d.Current[0] = input[0];
        prefixLen = 1;
        prefixCode = input[0];
        i = 1;
    }
    bool indexAnswers = d.IndexAnswers(nextCode - kFirstEntryCode);
    for (; i < input.size(); ++i) {
        const std::uint8_t c = input[i];
        if (prefixLen == 0) {  // the table was reset on the previous byte
            d.Current[0] = c;
            prefixLen = 1;
            prefixCode = c;
            continue;
        }
        d.Current[std::size_t(prefixLen)] = c;
        currentLen = prefixLen + 1;
        const std::span<const std::uint8_t> current(d.Current.data(), std::size_t(currentLen));
        const std::int32_t newest = nextCode - 1;
        std::int32_t found = 0;  // the code of the string, 0 when it is not in the table
        if (indexAnswers && currentLen <= 255) {
            found = d.FindIndexed((std::uint32_t(prefixCode) << 8) | c);
        } else {
            found = d.FindExtension(prefixCode, current, nextCode - kFirstEntryCode);
            if (found < kFirstEntryCode) found = 0;
        }
        if (found != 0 && found != newest) {
            prefixLen = currentLen;
            prefixCode = found;
            continue;
        }
        // A miss, or a hit on the newest entry, which the decoder cannot know yet: that code
        // number is left empty here while the decoder stores a copy of the newest entry in it.
        if (found != newest) d.SetExtension(prefixCode, current, nextCode - kFirstEntryCode);
        writer.Put(std::uint32_t(prefixCode), codeWidth);
        if (nextCode >= (1 << codeWidth) - 1) {
            Widened(codeWidth + 1);
            writer.Put(kWidenCode, codeWidth);
            ++codeWidth;
        }
        if (nextCode < d.MaxSize) {
            ++nextCode;
            d.Current[0] = c;
            prefixLen = 1;
            prefixCode = c;
        } else {
            writer.Put(c, codeWidth);
            writer.Put(kResetCode, codeWidth);
            WasReset();
            d.ResetDictionary();  // leaves no prefix: the next byte starts afresh
            nextCode = d.NextCode;
            codeWidth = d.CodeWidth;
            prefixLen = currentLen = 0;
        }
        indexAnswers = d.IndexAnswers(nextCode - kFirstEntryCode);
    }
    d.PrefixLen = prefixLen;
    d.CurrentLen = currentLen;
    d.NextCode = nextCode;
    d.CodeWidth = codeWidth;
    prefixCode_ = prefixCode;

    if (IsLastPacket(kind)) {
        if (d.PrefixLen > 0) writer.Put(std::uint32_t(prefixCode_), d.CodeWidth);
        if (writer.bits > 0) writer.Put(0, 8 - writer.bits);  // zero filler
    } else {
        d.PendingBits = std::uint8_t(writer.bits);
        d.PendingValue = writer.Unfinished();
    }
    output.resize(std::size_t(writer.next - output.data()));
    return std::int64_t(output.size() - start);
}

std::int64_t LzwStream::DecompressPacket(std::span<const std::uint8_t> input, std::uint8_t kind,
                                         std::vector<std::uint8_t>& output) {
    dicLZW& d = dictionary_;
    if (IsFirstPacket(kind)) literalExpected_ = true;
    const std::size_t start = output.size();
    // Fewer than CodeWidth bits are carried in, so the accumulator never holds more than 21.
    std::uint64_t accumulator = d.PendingValue;
    std::int32_t bits = d.PendingBits;
    for (const std::uint8_t byte : input) {
        accumulator = (accumulator << 8) | byte;
        bits += 8;
        while (bits >= d.CodeWidth) {
            bits -= d.CodeWidth;
            DecodeCode(std::uint32_t(accumulator >> bits) & ((1u << d.CodeWidth) - 1), output);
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
    d.TakeRestored(output);
    return std::int64_t(output.size() - start);
}

// Inlined into the packet loop: the call was a fifth of the time of a short code.
[[gnu::always_inline]] inline void LzwStream::DecodeCode(std::uint32_t code,
                                                         std::vector<std::uint8_t>& out) {
    dicLZW& d = dictionary_;
    if (literalExpected_ || code == kWidenCode || code == kResetCode)
        return DecodeControl(code, out);
    // The coder numbered an entry (or left one empty) for every code it wrote after the first;
    // the decoder advances NextCode with it, also when the code is damaged.
    const auto advance = [&d] {
        if (d.NextCode < std::numeric_limits<std::int32_t>::max()) ++d.NextCode;
    };
    std::size_t at = d.RestoreEnd();
    bool kept = false;
    const std::span<const std::uint8_t> string = d.Restore(std::uint16_t(code), kept);
    const std::int32_t entry = d.NextCode - kFirstEntryCode;
    if (kept && !string.empty() && entry < kEntryCount && previousStart_ != kNotKept &&
        previousStart_ + previousLength_ == at) {
        // The previous code's bytes, then this one's first: already side by side.
        d.SetEntryAt(previousStart_, previousLength_ + 1, entry);
    } else {
        if (!kept) {
            at = kNotKept;
            d.TakeRestored(out);
            out.insert(out.end(), string.begin(), string.end());
        }
        if (string.empty()) {
            // Damaged stream: nothing to write and no first byte to complete the previous
            // string; the previous code stays, so the next entry still extends a real string.
            errors_.Report(msg::kEmptyString);
            advance();
            return;
        }
        if (entry >= kEntryCount) {
            errors_.Report(msg::kNewEntryImpossible);
        } else {  // after a damaged code, or with the table's memory full
            const std::uint8_t first = string[0];
            d.TakeRestored(out);
            d.SetEntry(d.CodeToBytes(std::uint16_t(previousCode_)), first, entry);
            d.SkipRestored();
        }
    }
    advance();
    previousCode_ = code;
    previousStart_ = at;
    previousLength_ = string.size();
}

void LzwStream::DecodeControl(std::uint32_t code, std::vector<std::uint8_t>& out) {
    dicLZW& d = dictionary_;
    if (literalExpected_) {
        previousStart_ = d.RestoreEnd();
        bool kept = false;
        const std::span<const std::uint8_t> byte = d.Restore(std::uint8_t(code), kept);
        if (!kept) {
            d.TakeRestored(out);
            out.insert(out.end(), byte.begin(), byte.end());
        }
        // A damaged stream's "literal" above 255 writes its low byte, but the next entry starts
        // with what the code itself names.
        if (!kept || code > 255) previousStart_ = kNotKept;
        previousLength_ = 1;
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
    WasReset();
    d.TakeRestored(out);
    d.ResetDictionary();
    literalExpected_ = true;
}

}  // namespace kav::lzw
