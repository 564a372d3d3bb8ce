/*
 * A plain LZW coder that the real one is held against. ReferenceTable keeps each entry as a length
 * byte followed by the bytes and searches by linear scan, newest first. ReferenceDecompress reads
 * codes whose width starts at 9, grows on code 256 and resets on 257, and ReferenceCompress codes
 * packet by packet with the same codes. ListCodes splits a stream into its codes without decoding
 * them.
 */
#include "reference_coder.h"

#include <algorithm>

#include "coding/bitstream.h"
#include "lzw/messages.h"

namespace kav::lzw::lzwtest {

void ReferenceTable::Reset() {
    for (auto& entry : entries_) entry.clear();
}

void ReferenceTable::Set(std::span<const std::uint8_t> bytes, std::int32_t entry) {
    auto& stored = entries_[std::size_t(entry)];
    // The length is kept in one byte, so a 256-byte string stores 0, which is read back as length
    // 1.
    stored.assign(1, std::uint8_t(bytes.size() % 256));
    stored.insert(stored.end(), bytes.begin(), bytes.end());
}

std::uint16_t ReferenceTable::Find(std::span<const std::uint8_t> bytes, std::int32_t count) const {
    if (bytes.size() == 1) return bytes[0];
    // Scanning from the newest live entry makes a later duplicate win; entries at count and above
    // are never seen.
    for (std::int32_t k = count - 1; k >= 0; --k) {
        const auto& stored = entries_[std::size_t(k)];
        if (stored.empty()) continue;
        const std::size_t length = stored[0] == 0 ? 1 : stored[0];
        if (length == bytes.size() && std::equal(bytes.begin(), bytes.end(), stored.begin() + 1))
            return std::uint16_t(260 + k);
    }
    // A miss, like a one-byte string, answers with the first byte, so bytes must not be empty.
    return bytes[0];
}

std::vector<std::uint8_t> ReferenceTable::Get(std::uint16_t code) const {
    if (code < 256) return {std::uint8_t(code)};
    const auto& stored = entries_[std::size_t(code - 260)];
    // An empty slot gives an empty string.
    if (stored.empty()) return {};
    const std::size_t length = stored[0] == 0 ? 1 : stored[0];
    return {stored.begin() + 1, stored.begin() + 1 + std::ptrdiff_t(length)};
}

Restored ReferenceDecompress(std::span<const std::uint8_t> stream) {
    ReferenceTable table;
    Restored restored;
    std::int32_t width = 9, nextCode = 260;
    std::uint32_t previous = 0;
    // The first code, and the first after a reset, is taken as a raw byte and adds no entry.
    bool literal = true;
    // A code's bytes; a code that names no entry is an error and gives nothing.
    auto bytesOf = [&](std::uint32_t code) -> std::vector<std::uint8_t> {
        // Valid codes are below 256 or from 260 to 8451; any other code is recorded as an error.
        if (code < 256 || (code >= 260 && code - 260 < 8192)) return table.Get(std::uint16_t(code));
        restored.errors.push_back(msg::kUnresolvedReferences);
        return {};
    };
    BitReader reader(stream);
    // Stops once fewer than width bits remain, so padding at the end of the last byte is never
    // read as a code.
    while (reader.Position() + std::uint64_t(width) <= stream.size() * 8) {
        const std::uint32_t code = reader.Read(width);
        if (literal) {
            restored.bytes.push_back(std::uint8_t(code));
            previous = code;
            literal = false;
        } else if (code == 256) {
            // The width never passes 14; a further 256 is reported and otherwise ignored.
            if (width == 14)
                restored.errors.push_back(msg::kWidthTooLarge);
            else
                ++width;
        } else if (code == 257) {
            table.Reset();
            width = 9;
            nextCode = 260;
            literal = true;
        } else {
            const std::vector<std::uint8_t> string = bytesOf(code);
            if (string.empty()) {
                restored.errors.push_back(msg::kEmptyString);
                // An unresolvable code still uses up a code number, and previous keeps its value.
                ++nextCode;
                continue;
            }
            restored.bytes.insert(restored.bytes.end(), string.begin(), string.end());
            // Once all 8192 entries are used, the bytes are still written but no entry is added.
            if (nextCode - 260 >= 8192) {
                restored.errors.push_back(msg::kNewEntryImpossible);
            } else {
                // The new entry is the previous code's string plus the first byte of this one, at
                // the same index the coder used.
                std::vector<std::uint8_t> entry = bytesOf(previous);
                entry.push_back(string[0]);
                table.Set(entry, nextCode - 260);
            }
            ++nextCode;
            previous = code;
        }
    }
    return restored;
}

std::vector<std::uint8_t> ReferenceCompress(std::span<const std::uint8_t> input,
                                            std::int32_t maxSize, std::size_t packetSize,
                                            std::vector<Code>* codes) {
    ReferenceTable table;
    BitWriter writer;
    std::int32_t nextCode = 260, width = 9;
    std::vector<std::uint8_t> prefix, current;
    auto put = [&](std::uint32_t value) {
        writer.Write(value, width);
        if (codes) codes->push_back({value, width});
    };
    std::size_t position = 0;
    bool first = true;
    for (;;) {
        const std::size_t n = std::min(packetSize, input.size() - position);
        const auto packet = input.subspan(position, n);
        position += n;
        const bool last = n < packetSize;
        bool pendingSet = false;
        std::uint32_t pending = 0;
        std::size_t i = 0;
        // Only the very first byte of the input starts a prefix without a search; later packets
        // carry the prefix over.
        if (first && n > 0) {
            prefix.assign(1, packet[0]);
            i = 1;
        }
        for (; i < n; ++i) {
            const std::uint8_t c = packet[i];
            if (prefix.empty()) {
                prefix.assign(1, c);
                continue;
            }
            current = prefix;
            current.push_back(c);
            const std::uint16_t f = table.Find(current, nextCode - 260);
            // The coder stores each entry one code before the decoder can, so a match on the
            // newest entry, code nextCode - 1, is refused. That way every code sent is one the
            // decoder already knows.
            if (f >= 260 && f != nextCode - 1) {
                prefix = current;
                pending = f;
                pendingSet = true;
                continue;
            }
            if (f != nextCode - 1) table.Set(current, nextCode - 260);
            put(pendingSet ? pending : table.Find(prefix, nextCode - 260));
            pendingSet = false;
            // With width 9, reaching nextCode 511 sends 256 and moves to width 10.
            if (nextCode >= (1 << width) - 1) {
                put(256);
                ++width;
            }
            if (nextCode < maxSize) {
                ++nextCode;
                prefix.assign(1, c);
            } else {
                // When the table reaches maxSize, the byte is sent as its own code, then 257; the
                // table restarts at width 9 with no prefix, so the next byte begins a fresh
                // string.
                put(c);
                put(257);
                width = 9;
                table.Reset();
                nextCode = 260;
                prefix.clear();
            }
        }
        if (last) {
            // The first short packet is the last, so an input that fills its packets exactly ends
            // with an empty one; only then is the held prefix sent.
            if (!prefix.empty()) put(pendingSet ? pending : table.Find(prefix, nextCode - 260));
            return writer.TakeAllBytes();
        }
        first = false;
    }
}

// Tracks the width as the decoder does, without its limit of 14.
std::vector<Code> ListCodes(std::span<const std::uint8_t> stream) {
    BitReader reader(stream);
    std::vector<Code> codes;
    std::int32_t width = 9;
    while (reader.Position() + std::uint64_t(width) <= stream.size() * 8) {
        const std::uint32_t code = reader.Read(width);
        codes.push_back({code, width});
        if (code == 256) ++width;
        if (code == 257) width = 9;
    }
    return codes;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace kav::lzw::lzwtest
