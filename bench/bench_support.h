#pragma once
// Inputs shared by the benchmarks: deterministic synthetic pictures and a scratch folder.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "image/image.h"
#include "image/status.h"
#include "jkav/treatments.h"

namespace kav::bench {

// Stops the benchmark when a codec routine it times or prepares with fails.
inline void Require(const Status& status) {
    if (status) return;
    std::fprintf(stderr, "benchmark: %s\n", status.Message().c_str());
    std::abort();
}

// A folder for benchmark files: $KAV_BENCH_DIR, or a per-user folder in the temporary directory.
inline std::string ScratchPath(const std::string& name) {
    const char* env = std::getenv("KAV_BENCH_DIR");
    const std::filesystem::path dir =
        env ? std::filesystem::path(env)
            : std::filesystem::temp_directory_path() / ("kav-bench-" + std::to_string(getuid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// A photograph-like picture: smooth gradients, soft shapes, texture and a little noise.
inline sImage PhotoLike(std::int32_t width, std::int32_t height, std::uint32_t seed = 1) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-5, 5);
    sImage image;
    image.Pixels.Resize(width, height);
    image.Width = width;
    image.Height = height;
    image.NbColors = 16777216;
    auto clamp = [](double c) { return std::uint8_t(std::min(255.0, std::max(0.0, c))); };
    for (std::int32_t y = 0; y < height; ++y) {
        auto row = image.Pixels.Row(y);
        for (std::int32_t x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double sun = std::exp(-((u - 0.7) * (u - 0.7) + (v - 0.3) * (v - 0.3)) * 18.0);
            const double hill = v > 0.6 + 0.1 * std::sin(u * 9.0) ? 1.0 : 0.0;
            const double grass = hill * (0.5 + 0.5 * std::sin(x * 0.3) * std::cos(y * 0.21));
            row[x] =
                RGB(clamp(90 + 120 * sun + 40 * u - 50 * hill + noise(random)),
                    clamp(130 + 80 * sun + 70 * grass + noise(random)),
                    clamp(200 - 90 * v - 120 * hill + 30 * std::cos(y * 0.02) + noise(random)));
        }
    }
    return image;
}

// The sides of the picture of the treatment benchmarks.
constexpr std::int32_t kTreatedWidth = 4000, kTreatedHeight = 3000;

// That picture as the quantisation workbench holds it: on a white canvas large enough for the
// 8x8 blocks that reach past it.
inline const PixGrid& TreatedCanvas() {
    static const PixGrid canvas = [] {
        const sImage picture = PhotoLike(kTreatedWidth, kTreatedHeight);
        PixGrid grid((kTreatedWidth / 8 + 1) * 8, (kTreatedHeight / 8 + 1) * 8);
        for (std::int32_t y = 0; y < grid.Rows(); ++y)
            for (std::int32_t x = 0; x < grid.Columns(); ++x)
                grid[x][y] = x < kTreatedWidth && y < kTreatedHeight ? picture.Pixels[x][y]
                                                                     : kTreatmentBackground;
        return grid;
    }();
    return canvas;
}

}  // namespace kav::bench
