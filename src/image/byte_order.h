#pragma once
// Every multi-byte field of every file format is little-endian: these read and write one field
// of 1 to 4 bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kav {

// The unsigned value of the count bytes at bytes[at], least significant first.
constexpr std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at,
                                         int count) {
    std::uint32_t value = 0;
    for (int k = count - 1; k >= 0; --k) value = (value << 8) | bytes[at + std::size_t(k)];
    return value;
}

// Stores the low count bytes of value at bytes[at], least significant first.
constexpr void WriteLittleEndian(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value,
                                 int count) {
    for (int k = 0; k < count; ++k) bytes[at + std::size_t(k)] = std::uint8_t(value >> (8 * k));
}

// Appends the low count bytes of value, least significant first.
inline void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
    for (int k = 0; k < count; ++k) out.push_back(std::uint8_t(value >> (8 * k)));
}

}  // namespace kav
