/*
 * Bit helpers over caller-held buffers and positions, plus BitWriter's byte hand-out. Bits go most
 * significant first in each byte: bit position p is bit 7 - p % 8 of byte p / 8.
 */
#include "coding/bitstream.h"

namespace kav {

bool GetBit(std::span<const std::uint8_t> buffer, std::int32_t position) {
    // Position 10 gives byte 1 and mask 0x80 >> 2 = 0x20, which is bit 5 of byte 1.
    return (buffer[position >> 3] & (0x80u >> (position & 7))) != 0;
}

void SetBit(bool bit, std::span<std::uint8_t> buffer, std::int32_t position) {
    const std::uint8_t mask = std::uint8_t(0x80u >> (position & 7));
    if (bit)
        buffer[position >> 3] |= mask;
    else
        buffer[position >> 3] &= std::uint8_t(~mask);
}

void WriteBits(std::uint32_t value, std::int32_t width, std::int32_t& position,
               std::span<std::uint8_t> buffer) {
    // From the highest bit down: value 5 with width 3 sets bits 1, 0, 1 at position, position + 1
    // and position + 2.
    for (std::int32_t bit = width - 1; bit >= 0; --bit) {
        SetBit(((value >> bit) & 1u) != 0, buffer, position);
        ++position;
    }
}

std::uint32_t ReadBits(std::int32_t width, std::int32_t& position,
                       std::span<const std::uint8_t> buffer) {
    std::uint32_t value = 0;
    for (std::int32_t i = 0; i < width; ++i) {
        value = (value << 1) | (GetBit(buffer, position) ? 1u : 0u);
        ++position;
    }
    return value;
}

std::vector<std::uint8_t> BitWriter::TakeWholeBytes() {
    // Copied out rather than moved: the writer keeps its grown buffer, whose fresh pages would
    // otherwise be faulted in again after every take.
    std::vector<std::uint8_t> out(bytes_.begin(), bytes_.begin() + std::ptrdiff_t(size_));
    // Only the whole bytes are emptied; up to 7 pending bits stay in the accumulator for the next
    // byte.
    size_ = 0;
    return out;
}

std::vector<std::uint8_t> BitWriter::TakeAllBytes() {
    // Pads the partial byte with zero bits, for example 5 zeros after 3 pending bits, so that it
    // becomes whole.
    if (pendingBits_ > 0) Write(0, 8 - pendingBits_);
    return TakeWholeBytes();
}

}  // namespace kav
