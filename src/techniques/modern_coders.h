#pragma once
// The coders of the newer standard formats, each through its reference library
// (jpeg2000_coder.cpp, webp_coder.cpp, avif_coder.cpp, jxl_coder.cpp). quality is 1..100.
#include <cstdint>
#include <memory>
#include <string>

#include "techniques/coder.h"

namespace kav::techniques {

std::unique_ptr<Coder> MakeJpeg2000Coder(const std::string& path, std::int32_t quality);
// quality is ignored when lossless.
std::unique_ptr<Coder> MakeWebpCoder(const std::string& path, std::int32_t quality, bool lossless);
std::unique_ptr<Coder> MakeAvifCoder(const std::string& path, std::int32_t quality);
std::unique_ptr<Coder> MakeJxlCoder(const std::string& path, std::int32_t quality, bool lossless);

}  // namespace kav::techniques
