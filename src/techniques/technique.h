#pragma once
// The techniques a picture can be put through to compare them: the four of this workbench and,
// as yardsticks, the standard codecs through their reference libraries.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kav::techniques {

enum class Family {
    Jkav,          // lossy, at a quality
    Jpeg,          // baseline JPEG 4:2:0 (libjpeg-turbo), at the same qualities
    Pkav,          // lossless predictive
    Png,           // PNG at libpng's default level
    RkavRows,      // run-length, row by row
    RkavColumns,   // run-length, column by column
    Wkav,          // LZW of the picture's 24-bit bitmap (dictionary 4096, packets 4096)
    Deflate,       // zlib level 6 of the same bitmap
    Jpeg2000,      // JPEG 2000 (OpenJPEG), 9/7 wavelet, at a quality
    Webp,          // lossy WebP (libwebp), at a quality
    Avif,          // AVIF (libavif over libaom), at a quality
    Jxl,           // lossy JPEG XL (libjxl), at a quality
    WebpLossless,  // lossless WebP (libwebp)
    JxlLossless,   // lossless JPEG XL (libjxl)
};

// Every family, in the order of a table.
std::span<const Family> AllFamilies();

// Quality 0 means the default: JKAV's default tables, and for a standard codec the quality its
// own tool takes when given none (DefaultQuality).
constexpr std::int32_t kDefaultQuality = 0;
constexpr std::int32_t kJpegDefaultQuality = 75;

struct Technique {
    Family family = Family::Pkav;
    std::int32_t quality = kDefaultQuality;  // HasQuality: 1..100, or kDefaultQuality
    bool operator==(const Technique&) const = default;
};

// True for the families that take a quality.
bool HasQuality(Family family);
// True for the standard codecs, false for this workbench's own.
bool IsStandard(Family family);
// True for the families whose round trip may change the picture.
bool IsLossy(Family family);
// The quality a standard family with a quality stands for when given kDefaultQuality; 0 for
// JKAV (its default tables) and the families without a quality.
std::int32_t DefaultQuality(Family family);
// The quality a technique is coded at: its own, or its family's DefaultQuality.
std::int32_t EffectiveQuality(const Technique& technique);

// The family's name on a command line: jkav, jpeg, pkav, png, rkav-horizontal, rkav-vertical,
// wkav, deflate, jpeg2000, webp, avif, jxl, webp-lossless, jxl-lossless.
const char* FamilyKey(Family family);
std::optional<Family> FamilyFromKey(const std::string& key);
// The family's name for people: "JKAV", "JPEG 2000", "WebP sans perte", ...
const char* FamilyDisplayName(Family family);

// The row's name for people, e.g. "JKAV q50", "JKAV défaut", "JPEG défaut (q75)",
// "RKAV horizontal K=2", "WKAV 4096", "deflate 6", "WebP sans perte".
std::string DisplayName(const Technique& technique, std::int32_t rleThreshold);

}  // namespace kav::techniques
