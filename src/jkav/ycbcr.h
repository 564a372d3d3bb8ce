#pragma once
// Colour conversion with the JFIF weights: one colour value to luminance and two
// chrominances (offset by 128) and back.
//
// The arithmetic is defined in extended precision with Round (halves to even): every
// routine here gives exactly those integers, computed in integers where no halfway case can
// arise and in extended precision where one does (the last bits then decide).
#include <array>
#include <cstdint>
#include <span>

#include "image/colour.h"

namespace kav {

class sYCbCr {
  public:
    std::uint8_t Y = 0;   // luminance
    std::uint8_t Cb = 0;  // blue-difference chrominance, 128 = neutral
    std::uint8_t Cr = 0;  // red-difference chrominance, 128 = neutral

    // Y = Clamp(Round(R * 0.299 + G * 0.587 + B * 0.114)),
    // Cb = Clamp(Round(R * (-0.1687) - G * 0.3313 + B * 0.5) + 128),
    // Cr = Clamp(Round(R * 0.5 - G * 0.4187 - B * 0.0813) + 128).
    void FromRGB(TColor colour);
    // R = Clamp(Round(Cr' * 1.402 + Y)), G = Clamp(Round(Y - Cb' * 0.34414 - Cr' * 0.71414)),
    // B = Clamp(Round(Cb' * 1.772 + Y)), with Cb' = Cb - 128 and Cr' = Cr - 128.
    TColor ToRGB() const;
};

// ToRGB for many luminances that share one chroma pair (the decoder's 2x2 groups): the
// chroma part of each channel is worked out once.
class ChromaToRGB {
  public:
    ChromaToRGB() = default;  // neutral chroma (128, 128)
    ChromaToRGB(std::uint8_t cb, std::uint8_t cr);

    TColor operator()(std::uint8_t y) const {
        if (halfway_) return WithHalfway(y);
        return RGB(Clamp(y + red_), Clamp(y + green_), Clamp(y + blue_));
    }

    // When not Halfway(), each channel is Clamp(y + its part).
    bool Halfway() const { return halfway_; }
    std::int32_t RedPart() const { return red_; }
    std::int32_t GreenPart() const { return green_; }
    std::int32_t BluePart() const { return blue_; }

  private:
    static std::uint8_t Clamp(std::int32_t v) {
        return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    TColor WithHalfway(std::uint8_t y) const;

    std::int32_t cb_ = 0, cr_ = 0;                 // Cb - 128, Cr - 128
    std::int32_t red_ = 0, green_ = 0, blue_ = 0;  // Round of each channel's chroma part
    bool halfway_ = false;  // some chroma part lies exactly halfway: see WithHalfway
};

// The encoder's luminance: Round(R * 0.299 + G * 0.587 + B * 0.114), always 0..255.
std::int32_t Luminance(TColor colour);

struct AveragedChroma {
    std::int32_t Cb = 0;
    std::int32_t Cr = 0;
};

// The encoder's chrominance of 1, 2 or 4 pixels, taken in the order given: each pixel's
// unrounded chroma (R * (-0.1687) - G * 0.3313 + B * 0.5, and R * 0.5 - G * 0.4187 - B * 0.0813)
// in extended precision, added to a single-precision sum; Round(sum / n) + 128, not clamped
// (pure blue gives 256).
AveragedChroma AverageChroma(std::span<const TColor> pixels);

// Both for a whole macroblock of columns x rows pixels (1 to 16 each; entry 16 * y + x, the
// rest ignored): the Luminance of every pixel (entry 16 * y + x) and the AverageChroma of
// every 2x2 group, cut by the edge or not (entry 8 * cx + cy).
void EncoderColours(const std::array<TColor, 256>& pixels, std::int32_t columns, std::int32_t rows,
                    std::array<std::int32_t, 256>& luma, std::array<std::int32_t, 64>& cb,
                    std::array<std::int32_t, 64>& cr);

// EncoderColours of a whole 16x16 macroblock. The plain path is always built; the AVX2 one
// (null where the processor or the build has none) gives the same integers, and
// EncoderColours takes it when it exists.
using MacroblockColours = void (*)(const std::array<TColor, 256>& pixels,
                                   std::array<std::int32_t, 256>& luma,
                                   std::array<std::int32_t, 64>& cb,
                                   std::array<std::int32_t, 64>& cr);
MacroblockColours PlainMacroblockColours();
MacroblockColours Avx2MacroblockColours();

}  // namespace kav
