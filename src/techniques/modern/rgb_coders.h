#pragma once
// The newer formats' coders inside their module: RGB rows from the top (three bytes a pixel) to
// a file's bytes and back, each through its reference library. Each throws TechniqueFailure.
#include <cstdint>
#include <span>
#include <vector>

#include "techniques/modern_module_abi.h"

namespace kav::techniques::modern {

struct RgbPicture {
    const std::uint8_t* rgb;
    std::int32_t width, height;
};

// Where a decoder puts the pixels: a buffer the program owns.
class RgbDestination {
  public:
    RgbDestination(KavModernAllocate allocate, void* owner) : allocate_(allocate), owner_(owner) {}
    // The buffer for width x height pixels; throws when there is no room.
    std::uint8_t* Pixels(std::int32_t width, std::int32_t height);
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

  private:
    KavModernAllocate allocate_;
    void* owner_;
    std::int32_t width_ = 0, height_ = 0;
};

std::vector<std::uint8_t> EncodeJpeg2000(const RgbPicture& picture, std::int32_t quality);
void DecodeJpeg2000(std::span<const std::uint8_t> file, RgbDestination& out);

std::vector<std::uint8_t> EncodeAvif(const RgbPicture& picture, std::int32_t quality);
void DecodeAvif(std::span<const std::uint8_t> file, RgbDestination& out);

// quality is ignored when lossless.
std::vector<std::uint8_t> EncodeJxl(const RgbPicture& picture, std::int32_t quality, bool lossless);
void DecodeJxl(std::span<const std::uint8_t> file, RgbDestination& out);

}  // namespace kav::techniques::modern
