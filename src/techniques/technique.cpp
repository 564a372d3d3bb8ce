/*
 * Each family's facts sit in one row of a fixed table: its command-line key, its name for people,
 * whether it is a standard codec, whether it is lossy, and the quality its default stands for.
 * Every query finds its family's row by a linear search through that table. AllFamilies gives the
 * families in the table's row order, and DisplayName builds a row's name from these facts and the
 * message patterns through a small %1..%9 substitution.
 */
#include "techniques/technique.h"

#include <array>
#include <initializer_list>

#include "techniques/messages.h"

namespace kav::techniques {
namespace {

// One field, lossy, answers both HasQuality and IsLossy.
struct FamilyFacts {
    Family family;
    const char* key;
    const char* name;
    bool standard;
    bool lossy;              // every lossy family takes a quality
    std::int32_t byDefault;  // the quality of kDefaultQuality, 0: none
};

// The defaults are those of each library's own encoding tool: cjpeg, cwebp, avifenc (its
// quality setting, from libavif 1.0), cjxl (distance 1); opj_compress has no lossy default and
// takes JPEG's.
constexpr std::array<FamilyFacts, 14> kFamilies = {{
    {Family::Jkav, "jkav", "JKAV", false, true, 0},
    {Family::Jpeg, "jpeg", "JPEG", true, true, kJpegDefaultQuality},
    {Family::Jpeg2000, "jpeg2000", "JPEG 2000", true, true, 75},
    {Family::Webp, "webp", "WebP", true, true, 75},
    {Family::Avif, "avif", "AVIF", true, true, 60},
    {Family::Jxl, "jxl", "JPEG XL", true, true, 90},
    {Family::Pkav, "pkav", "PKAV", false, false, 0},
    {Family::Png, "png", "PNG", true, false, 0},
    {Family::RkavRows, "rkav-horizontal", "RKAV horizontal", false, false, 0},
    {Family::RkavColumns, "rkav-vertical", "RKAV vertical", false, false, 0},
    {Family::Wkav, "wkav", "WKAV 4096", false, false, 0},
    {Family::Deflate, "deflate", "deflate 6", true, false, 0},
    {Family::WebpLossless, "webp-lossless", msg::kWebpLosslessName, true, false, 0},
    {Family::JxlLossless, "jxl-lossless", msg::kJxlLosslessName, true, false, 0},
}};

// A family missing from the table would get the first row (JKAV) instead of a failure.
const FamilyFacts& Facts(Family family) {
    for (const FamilyFacts& facts : kFamilies)
        if (facts.family == family) return facts;
    return kFamilies.front();
}

}  // namespace

// The array is built once, on the first call. The span refers to that static array, so it stays
// valid for the whole program.
std::span<const Family> AllFamilies() {
    static const auto order = [] {
        std::array<Family, kFamilies.size()> families{};
        for (std::size_t i = 0; i < kFamilies.size(); ++i) families[i] = kFamilies[i].family;
        return families;
    }();
    return order;
}

bool HasQuality(Family family) {
    return Facts(family).lossy;
}
bool IsStandard(Family family) {
    return Facts(family).standard;
}
bool IsLossy(Family family) {
    return Facts(family).lossy;
}
std::int32_t DefaultQuality(Family family) {
    return Facts(family).byDefault;
}
// Examples: {Jpeg, 0} gives 75, {Jpeg, 50} gives 50, and {Jkav, 0} gives 0, JKAV's default tables.
std::int32_t EffectiveQuality(const Technique& technique) {
    return technique.quality == kDefaultQuality ? DefaultQuality(technique.family)
                                                : technique.quality;
}
const char* FamilyKey(Family family) {
    return Facts(family).key;
}

const char* FamilyDisplayName(Family family) {
    return Facts(family).name;
}

// The key must match exactly, case included; an unknown key gives nullopt.
std::optional<Family> FamilyFromKey(const std::string& key) {
    for (const FamilyFacts& facts : kFamilies)
        if (key == facts.key) return facts.family;
    return std::nullopt;
}

namespace {

// pattern with its "%1" to "%9" replaced by the arguments in order.
std::string Filled(const char* pattern, std::initializer_list<std::string> arguments) {
    std::string filled;
    for (const char* c = pattern; *c; ++c) {
        // A character other than '%' gets index arguments.size(), which fails the test below, so
        // it is copied as is.
        const std::size_t index = c[0] == '%' ? std::size_t(c[1] - '1') : arguments.size();
        // With {"JPEG", "75"}, "%1 (q%2)" becomes "JPEG (q75)". ++c skips the digit that was used.
        // A "%3" given only two arguments, or a '%' at the pattern's end, is copied as written.
        if (index < arguments.size() && c[1] >= '1') {
            filled += arguments.begin()[index];
            ++c;
        } else {
            filled += *c;
        }
    }
    return filled;
}

}  // namespace

// For example, RkavRows with a threshold of 2 gives "RKAV horizontal K=2", and Jkav at 50 gives
// "JKAV q50". At kDefaultQuality, JPEG's name carries its default, 75, through
// kDefaultQualityName, while JKAV, whose default is 0, uses kDefaultName. Families without a
// quality keep their plain name, such as "deflate 6".
std::string DisplayName(const Technique& technique, std::int32_t rleThreshold) {
    std::string name = Facts(technique.family).name;
    if (technique.family == Family::RkavRows || technique.family == Family::RkavColumns)
        return name + " K=" + std::to_string(rleThreshold);
    if (!HasQuality(technique.family)) return name;
    if (technique.quality != kDefaultQuality)
        return name + " q" + std::to_string(technique.quality);
    if (const std::int32_t quality = DefaultQuality(technique.family))
        return Filled(msg::kDefaultQualityName, {name, std::to_string(quality)});
    return Filled(msg::kDefaultName, {name});
}

}  // namespace kav::techniques
