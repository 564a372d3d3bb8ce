#pragma once
// Bit streams: codes of 1 to 32 bits packed into bytes, most significant bit first, each byte
// filled from bit 7 down to bit 0.
//
// GetBit / SetBit / WriteBits / ReadBits work on a caller-owned buffer at a caller-held bit
// position and check no bounds (the caller keeps position < 8 * buffer size).
// BitWriter / BitReader are the continuous streams the codecs use: the writer grows its
// buffer and hands out whole bytes on request; the reader serves bits from a byte range and
// reads zeros past its end, so no code stream can make it leave its buffer.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace kav {

bool GetBit(std::span<const std::uint8_t> buffer, std::int32_t position);
void SetBit(bool bit, std::span<std::uint8_t> buffer, std::int32_t position);
void WriteBits(std::uint32_t value, std::int32_t width, std::int32_t& position,
               std::span<std::uint8_t> buffer);
std::uint32_t ReadBits(std::int32_t width, std::int32_t& position,
                       std::span<const std::uint8_t> buffer);

// The writer stores its whole bytes through 64-bit words in memory order.
static_assert(std::endian::native == std::endian::little);

class BitWriter {
  public:
    // Appends the low `width` bits of value (width 0 to 32), most significant first.
    void Write(std::uint32_t value, std::int32_t width) {
        if (width <= 0) return;
        const std::uint64_t bits = std::uint64_t(value) & ((std::uint64_t(1) << width) - 1);
        accumulator_ = (accumulator_ << width) | bits;  // at most 7 + 32 bits
        pendingBits_ += width;
        if (pendingBits_ >= 8) PutWholeBytes();
    }
    void WriteBit(bool bit) { Write(bit ? 1 : 0, 1); }

    // Bits written since construction (or since the last TakeWholeBytes, plus the bits of
    // the partial byte kept back then).
    std::int64_t BitCount() const { return std::int64_t(size_) * 8 + pendingBits_; }

    // Moves out the whole bytes written so far; the bits of an unfinished byte stay.
    std::vector<std::uint8_t> TakeWholeBytes();
    // Completes the last byte with zero bits and moves out every byte.
    std::vector<std::uint8_t> TakeAllBytes();
    // Bytes currently held (whole bytes only).
    std::span<const std::uint8_t> WholeBytes() const { return {bytes_.data(), size_}; }

  private:
    // Moves the whole bytes of the accumulator (1 to 4 of them) to the buffer.
    void PutWholeBytes() {
        if (bytes_.size() < size_ + 8) bytes_.resize(std::max<std::size_t>(2 * bytes_.size(), 64));
        const std::int32_t whole = pendingBits_ / 8;
        pendingBits_ -= 8 * whole;
        // The whole bytes, most significant first, written as one word (a few spare bytes
        // past them are overwritten later).
        const std::uint64_t word = (accumulator_ >> pendingBits_) << (64 - 8 * whole);
        const std::uint64_t big = __builtin_bswap64(word);
        std::memcpy(bytes_.data() + size_, &big, 8);
        size_ += std::size_t(whole);
        accumulator_ &= (std::uint64_t(1) << pendingBits_) - 1;
    }

    std::vector<std::uint8_t> bytes_;  // the first size_ bytes are written; the rest is room
    std::size_t size_ = 0;
    std::uint64_t accumulator_ = 0;  // the low pendingBits_ bits are not yet a whole byte
    std::int32_t pendingBits_ = 0;   // between 0 and 7 between calls
};

class BitReader {
  public:
    BitReader() = default;
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Reads `width` bits (0 to 32), the first read being the most significant.
    std::uint32_t Read(std::int32_t width) {
        std::uint64_t value = 0;
        while (width > 0) {  // a byte's worth at a time
            const std::uint64_t byte = position_ >> 3;
            const std::int32_t left = 8 - std::int32_t(position_ & 7);  // unread bits of that byte
            const std::int32_t take = width < left ? width : left;
            const std::uint32_t bits = byte < bytes_.size() ? bytes_[byte] : 0;
            value = (value << take) | ((bits >> (left - take)) & ((1u << take) - 1));
            width -= take;
            position_ += std::uint64_t(take);
        }
        return std::uint32_t(value);
    }
    bool ReadBit() {
        const std::uint64_t byte = position_ >> 3;
        const bool bit = byte < bytes_.size() && ((bytes_[byte] >> (7 - (position_ & 7))) & 1);
        ++position_;
        return bit;
    }
    // Position in bits from the first byte of the range.
    std::uint64_t Position() const { return position_; }
    void SetPosition(std::uint64_t position) { position_ = position; }
    // True once a bit past the end of the range has been read.
    bool PastEnd() const { return position_ > std::uint64_t(bytes_.size()) * 8; }
    std::size_t Size() const { return bytes_.size(); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

}  // namespace kav
