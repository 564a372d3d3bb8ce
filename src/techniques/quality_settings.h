#pragma once
// How this workbench's quality, 1 to 100, becomes each standard library's own setting, and the
// speed presets of the slow encoders. Where the library's own tool maps a 0..100 quality, the
// mapping is that tool's.
#include <cstdint>

namespace kav::techniques {

// JPEG 2000: opj_compress has no quality; its fixed-quality mode is asked for a PSNR of
// 20 + q/4 dB (22.5 dB at q10, 45 dB at q100), which spans JPEG's range from q10 to q100.
double Jpeg2000TargetPsnr(std::int32_t quality);

// WebP: libwebp's own quality, as cwebp -q.
float WebpQuality(std::int32_t quality);
// cwebp's default method (0 fastest .. 6 slowest), lossy and lossless alike.
inline constexpr int kWebpMethod = 4;
// cwebp -lossless's effort, given through the quality in lossless mode.
inline constexpr float kWebpLosslessEffort = 75;

// AVIF: the AV1 quantizer (0 best .. 63 worst) as libavif's own quality setting rounds it:
// (100 - q) x 63 / 100, to the nearest.
std::int32_t AvifQuantizer(std::int32_t quality);
// libavif's speed (0 slowest .. 10 fastest) over libaom: a 1-megapixel photograph stays under
// about 2 s a point on one core.
inline constexpr int kAvifSpeed = 6;

// JPEG XL: the Butteraugli distance as cjxl -q gives it (0.1 + (100 - q) x 0.09 from q30 up,
// a parabola below), held to the 15 that libjxl 0.7 accepts.
float JxlDistance(std::int32_t quality);
// libjxl's effort (1 fastest .. 9 slowest), lossy and lossless: a 1-megapixel photograph stays
// under about 2 s a point on one core. Lossy: cjxl's default; lossless takes far longer at each
// effort.
inline constexpr int kJxlEffort = 7;
inline constexpr int kJxlLosslessEffort = 5;

}  // namespace kav::techniques
