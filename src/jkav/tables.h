#pragma once
// Everything fixed about a JKAV file in one place: the header, the symbol alphabet, the
// zig-zag order, the coefficient selection of padded pieces and the quantisation tables.
// A coefficient block uses the layout of the DCT: entry 8 * u + v for horizontal frequency u
// and vertical frequency v (and entry 8 * x + y for column x, row y of pixels).
#include <array>
#include <cstdint>

namespace kav::jkav {

// File header: "JKAV", total size (int32), width (int32), height (int32), quality byte.
inline constexpr char kMagic[4] = {'J', 'K', 'A', 'V'};
inline constexpr std::int32_t kHeaderSize = 17;
inline constexpr std::int32_t kSizeOffset = 4;

// The 130 symbols of the Huffman coder. Symbols 0..127 are the values -64..63 (value + 64,
// so 64 is a single zero); 128 is a run of 3 to 64 zeros followed by run - 1 in 6 bits; 129
// is any other value, followed by value + 2048 in 12 bits.
inline constexpr std::int32_t kSymbolCount = 130;
inline constexpr std::int32_t kValueOffset = 64;
inline constexpr std::int32_t kMinPlainValue = -64;
inline constexpr std::int32_t kMaxPlainValue = 63;
inline constexpr std::int32_t kRunSymbol = 128;
inline constexpr std::int32_t kRunBits = 6;
inline constexpr std::int32_t kMinRun = 3;
inline constexpr std::int32_t kEscapeSymbol = 129;
inline constexpr std::int32_t kEscapeBits = 12;
inline constexpr std::int32_t kEscapeOffset = 2048;
// The range an escape can hold; the encoder clamps every value it writes into it (a wider
// value would wrap in the 12 bits and decode as a different colour).
inline constexpr std::int32_t kMinCodedValue = -kEscapeOffset;
inline constexpr std::int32_t kMaxCodedValue = kEscapeOffset - 1;

// Components: 0 luminance, 1 blue and 2 red chrominance.
inline constexpr std::int32_t kLuminance = 0;
inline constexpr std::int32_t kBlueChroma = 1;
inline constexpr std::int32_t kRedChroma = 2;

// The JPEG zig-zag sequence (ISO/IEC 10918-1, figure 5) with u the standard's column and v
// its row, as entries 8 * u + v: (0,0), (1,0), (0,1), (0,2), (1,1), (2,0), (3,0), ...
inline constexpr std::array<std::uint8_t, 64> kZigZag = {
    0,  8,  1,  2,  9,  16, 24, 17, 10, 3,  4,  11, 18, 25, 32, 40,  //
    33, 26, 19, 12, 5,  6,  13, 20, 27, 34, 41, 48, 56, 49, 42, 35,  //
    28, 21, 14, 7,  15, 22, 29, 36, 43, 50, 57, 58, 51, 44, 37, 30,  //
    23, 31, 38, 45, 52, 59, 60, 53, 46, 39, 47, 54, 61, 62, 55, 63,
};

// A piece of n valid columns (or rows), n in {1, 2, 4, 8}, is padded by repetition or
// mirroring; its padded entries can only carry the frequencies that are multiples of 8 / n,
// so only those are coded.
constexpr bool FrequencySelected(std::int32_t frequency, std::int32_t validCount) {
    return frequency % (8 / validCount) == 0;
}

// Source entry of padded position i for a piece of n valid entries.
inline constexpr std::array<std::array<std::uint8_t, 8>, 9> kPadding = {{
    {},
    {0, 0, 0, 0, 0, 0, 0, 0},  // 1: x0 repeated
    {0, 1, 1, 0, 0, 1, 1, 0},  // 2
    {},
    {0, 1, 2, 3, 3, 2, 1, 0},  // 4: mirrored
    {},
    {},
    {},
    {0, 1, 2, 3, 4, 5, 6, 7},  // 8: unchanged
}};

// The example tables of the JPEG standard (ISO/IEC 10918-1, Annex K, tables K.1 and K.2),
// used when the quality is 0; the standard's row index is u.
inline constexpr std::array<float, 64> kDefaultLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,   //
    12, 12, 14, 19, 26,  58,  60,  55,   //
    14, 13, 16, 24, 40,  57,  69,  56,   //
    14, 17, 22, 29, 51,  87,  80,  62,   //
    18, 22, 37, 56, 68,  109, 103, 77,   //
    24, 35, 55, 64, 81,  104, 113, 92,   //
    49, 64, 78, 87, 103, 121, 120, 101,  //
    72, 92, 95, 98, 112, 100, 103, 99,
};
inline constexpr std::array<float, 64> kDefaultChrominance = {
    17, 18, 24, 47, 99, 99, 99, 99,  //
    18, 21, 26, 66, 99, 99, 99, 99,  //
    24, 26, 56, 99, 99, 99, 99, 99,  //
    47, 66, 99, 99, 99, 99, 99, 99,  //
    99, 99, 99, 99, 99, 99, 99, 99,  //
    99, 99, 99, 99, 99, 99, 99, 99,  //
    99, 99, 99, 99, 99, 99, 99, 99,  //
    99, 99, 99, 99, 99, 99, 99, 99,
};

// Divisors, entry 8 * u + v, luminance for component 0 and chrominance for 1 and 2.
struct QuantTables {
    std::array<float, 64> Luminance{};
    std::array<float, 64> Chrominance{};
    const std::array<float, 64>& For(std::int32_t component) const {
        return component == kLuminance ? Luminance : Chrominance;
    }
};

// The quality factor F = 2000 / (q + 16.21) - 17.21022287, in extended precision, stored in
// single precision: 99.00128 for q = 1, 12.99669 for q = 50, practically 0 for q = 100.
float QualityFactor(std::int32_t quality);

// Quality 0: the default tables. Otherwise luminance (u + v + 1) * F + 1 and chrominance
// (u^2 + v^2 + 1) * F + 1, each in single precision. Nothing is clamped here: the writer
// stores at most 100, a reader uses whatever byte the file holds.
QuantTables MakeQuantTables(std::int32_t quality);

}  // namespace kav::jkav
