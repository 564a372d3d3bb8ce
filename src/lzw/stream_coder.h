#pragma once
// The LZW stream coder: one packet of bytes to codes of growing width and back. A whole file is
// one continuous code stream: the table, the code width, the coder's prefix and the bits of an
// unfinished byte or code carry over from one packet to the next, so the coded result does not
// depend on the packet size.
//
// The coder widens the code width (writing 256) when, after a miss, the next code reaches
// 2^width - 1, and resets the table (writing the byte as a literal, then 257) when the next code
// reaches the dictionary size. A hit on the entry created by the previous miss is coded as a
// miss: the decoder, one code behind, does not know that entry yet.
#include <cstdint>
#include <span>
#include <vector>

#include "lzw/dictionary.h"
#include "lzw/error_log.h"
#include "lzw/progress.h"

namespace kav::lzw {

// Packet kinds: the file coders tell the stream coder where a packet lies in the file.
inline constexpr std::uint8_t kFirstPacket = 0;   // first packet, more follow
inline constexpr std::uint8_t kMiddlePacket = 1;  // a packet in the middle
inline constexpr std::uint8_t kOnlyPacket = 254;  // first and last
inline constexpr std::uint8_t kLastPacket = 255;  // last (the first one read short)

inline bool IsFirstPacket(std::uint8_t kind) {
    return kind == kFirstPacket || kind == kOnlyPacket;
}
inline bool IsLastPacket(std::uint8_t kind) {
    return kind >= kOnlyPacket;
}
// The kind of a packet from whether it is the first and whether it was read whole.
inline std::uint8_t PacketKind(bool first, bool whole) {
    if (whole) return first ? kFirstPacket : kMiddlePacket;
    return first ? kOnlyPacket : kLastPacket;
}

// The state of one compression or decompression run.
class LzwStream {
  public:
    // progress.Line hears the widening and reset lines when showMessages is set; progress.Error
    // hears each decoding error the first time its text is met.
    explicit LzwStream(const LzwProgress& progress = {}, bool showMessages = false);

    // Prepares a run: empty table, nothing carried, the dictionary size (used by the coder).
    void Start(std::int32_t maxSize);

    // Codes one packet and appends the whole bytes produced to output; returns their number.
    // The last packet's final byte is completed with zero bits.
    std::int64_t CompressPacket(std::span<const std::uint8_t> input, std::uint8_t kind,
                                std::vector<std::uint8_t>& output);
    // Decodes one packet of code stream and appends the restored bytes to output; returns
    // their number. A damaged stream's errors go to Errors() and decoding goes on.
    std::int64_t DecompressPacket(std::span<const std::uint8_t> input, std::uint8_t kind,
                                  std::vector<std::uint8_t>& output);

    dicLZW& Dictionary() { return dictionary_; }
    const LzwErrorLog& Errors() const { return errors_; }
    // Widenings of the code width and resets of the table since Start.
    std::int32_t Widenings() const { return widenings_; }
    std::int32_t Resets() const { return resets_; }

  private:
    void Widened(std::int32_t width);
    void WasReset();
    // Restores one code: its bytes are kept in the table's memory (taken into out at the end of
    // the packet or before a reset), or appended to out at once when there is no room.
    void DecodeCode(std::uint32_t code, std::vector<std::uint8_t>& out);
    // A literal that starts the stream afresh, a widening or a reset.
    void DecodeControl(std::uint32_t code, std::vector<std::uint8_t>& out);

    dicLZW dictionary_;
    LzwErrorLog errors_;
    LzwTextProc line_;  // empty unless the run shows messages
    std::int32_t widenings_ = 0;
    std::int32_t resets_ = 0;
    std::int32_t prefixCode_ = 0;     // coder: code of the prefix, valid while PrefixLen > 0
    std::uint32_t previousCode_ = 0;  // decoder: the code before the current one
    // decoder: where the previous code's bytes are kept and how many (none: kNotKept)
    static constexpr std::size_t kNotKept = ~std::size_t(0);
    std::size_t previousStart_ = kNotKept;
    std::size_t previousLength_ = 0;
    bool literalExpected_ = true;  // decoder: the next code starts the stream afresh
};

}  // namespace kav::lzw
