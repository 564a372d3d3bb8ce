#include "techniques/technique.h"

#include <array>

namespace kav::techniques {
namespace {

struct FamilyFacts {
    Family family;
    const char* key;
    const char* name;
    bool standard;
    bool lossy;
};

constexpr std::array<FamilyFacts, 8> kFamilies = {{
    {Family::Jkav, "jkav", "JKAV", false, true},
    {Family::Jpeg, "jpeg", "JPEG", true, true},
    {Family::Pkav, "pkav", "PKAV", false, false},
    {Family::Png, "png", "PNG", true, false},
    {Family::RkavRows, "rkav-horizontal", "RKAV horizontal", false, false},
    {Family::RkavColumns, "rkav-vertical", "RKAV vertical", false, false},
    {Family::Wkav, "wkav", "WKAV 4096", false, false},
    {Family::Deflate, "deflate", "deflate 6", true, false},
}};

const FamilyFacts& Facts(Family family) {
    for (const FamilyFacts& facts : kFamilies)
        if (facts.family == family) return facts;
    return kFamilies.front();
}

}  // namespace

std::span<const Family> AllFamilies() {
    static const auto order = [] {
        std::array<Family, kFamilies.size()> families{};
        for (std::size_t i = 0; i < kFamilies.size(); ++i) families[i] = kFamilies[i].family;
        return families;
    }();
    return order;
}

bool HasQuality(Family family) {
    return family == Family::Jkav || family == Family::Jpeg;
}
bool IsStandard(Family family) {
    return Facts(family).standard;
}
bool IsLossy(Family family) {
    return Facts(family).lossy;
}
const char* FamilyKey(Family family) {
    return Facts(family).key;
}

std::optional<Family> FamilyFromKey(const std::string& key) {
    for (const FamilyFacts& facts : kFamilies)
        if (key == facts.key) return facts.family;
    return std::nullopt;
}

std::string DisplayName(const Technique& technique, std::int32_t rleThreshold) {
    std::string name = Facts(technique.family).name;
    if (technique.family == Family::RkavRows || technique.family == Family::RkavColumns)
        return name + " K=" + std::to_string(rleThreshold);
    if (!HasQuality(technique.family)) return name;
    if (technique.quality != kDefaultQuality)
        return name + " q" + std::to_string(technique.quality);
    if (technique.family == Family::Jpeg)
        return name + " défaut (q" + std::to_string(kJpegDefaultQuality) + ")";
    return name + " défaut";
}

}  // namespace kav::techniques
