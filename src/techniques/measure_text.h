#pragma once
// How `kav compare` and `kav bench` write their measures: the labels, and numbers with a
// decimal point whatever the locale.
#include <string>

namespace kav::techniques {

namespace text {
inline constexpr const char* kInfinite = "infini";
inline constexpr const char* kDifferentSizes = "tailles différentes";
inline constexpr const char* kYes = "oui";
inline constexpr const char* kNo = "non";
}  // namespace text

// value with `decimals` digits after the point.
std::string Fixed(double value, int decimals);
// A PSNR in decibels, "infini" for identical pictures.
std::string PsnrText(double psnr, int decimals);

}  // namespace kav::techniques
