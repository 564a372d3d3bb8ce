#pragma once
// Colours of any depth brought to the codecs' 8 bits a channel: wider channels rounded to the
// nearest, transparent pixels composed over white. Every division here is by an odd number, so
// no quotient is ever halfway between two integers and adding half the divisor rounds exactly.
#include <cstdint>

namespace kav::imageio {

// A 16-bit channel to 8 bits: the nearest of v / 257.
constexpr std::uint32_t Narrow16(std::uint32_t v) {
    return (v + 128) / 257;  // v <= 65535
}

// An 8-bit channel c of opacity a (0..255) over white: the nearest of
// (c a + 255 (255 - a)) / 255, that is 255 less the nearest of (255 - c) a / 255.
constexpr std::uint32_t OverWhite8(std::uint32_t c, std::uint32_t a) {
    return 255 - ((255 - c) * a + 127) / 255;
}

// A 16-bit channel c of 16-bit opacity a over white, straight to 8 bits: the nearest of
// (c a + 65535 (65535 - a)) / (65535 x 257).
constexpr std::uint32_t OverWhite16(std::uint32_t c, std::uint32_t a) {
    constexpr std::uint64_t kDivisor = 65535ull * 257;
    return std::uint32_t(255 - ((std::uint64_t(65535 - c) * a + kDivisor / 2) / kDivisor));
}

// 0x00BBGGRR from its three channels.
constexpr std::uint32_t PackColour(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// From 16-bit red, green, blue and straight alpha.
constexpr std::uint32_t FromRgba64(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                   std::uint32_t a) {
    if (a == 65535) return PackColour(Narrow16(r), Narrow16(g), Narrow16(b));
    return PackColour(OverWhite16(r, a), OverWhite16(g, a), OverWhite16(b, a));
}

}  // namespace kav::imageio
