#pragma once
// The compression rate that the information table shows for a coded picture ("Taux comp."):
// the share of the raw 24-bit pixels that the file saves.
#include <cstdint>

namespace kav {

// 100 - (fileSize - headerSize) * 100 / (width * height * 3), in extended precision, rounded
// half to even. fileSize is the size the file's header records.
std::int64_t CompressionRate(std::int64_t fileSize, std::int32_t headerSize, std::int32_t width,
                             std::int32_t height);

}  // namespace kav
