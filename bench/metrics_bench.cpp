// The measures of `kav compare --metrics` and `kav bench` on a 4000x3000 pair: the one-pass
// error, SSIM (separable Gaussian), the whole comparison and the difference pictures.
//   metrics_bench --write-pair DIR   writes the pair as DIR/original.bmp and DIR/changed.bmp
//                                    and exits (for the whole-file script
//                                    metrics_vs_imagemagick.sh)
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "bench_support.h"
#include "image/bitmap.h"
#include "metrics/comparison.h"
#include "metrics/difference_picture.h"
#include "metrics/picture_error.h"
#include "metrics/ssim.h"

namespace {

using namespace kav;

constexpr std::int32_t kWidth = 4000, kHeight = 3000;

const sImage& Original() {
    static const sImage image = bench::PhotoLike(kWidth, kHeight);
    return image;
}

// The original with every channel moved by up to 4 either way, as a lossy codec might.
const sImage& Changed() {
    static const sImage image = [] {
        sImage changed = Original();
        std::mt19937 random(7);
        std::uniform_int_distribution<int> noise(-4, 4);
        auto shift = [&](std::uint8_t c) {
            return std::uint8_t(std::clamp(c + noise(random), 0, 255));
        };
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (TColor& c : changed.Pixels.Row(y))
                c = RGB(shift(GetRValue(c)), shift(GetGValue(c)), shift(GetBValue(c)));
        return changed;
    }();
    return image;
}

// One measure of the pair, repeated.
template <typename Measure>
void BM_Pair(benchmark::State& state, Measure measure) {
    const sImage &a = Original(), &b = Changed();
    for (auto _ : state) benchmark::DoNotOptimize(measure(a, b));
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

#define KAV_BENCH_PAIR(function)                                                \
    BENCHMARK_CAPTURE(BM_Pair, function, [](const sImage& a, const sImage& b) { \
        return function(a, b);                                                  \
    })->Unit(benchmark::kMillisecond)

KAV_BENCH_PAIR(metrics::MeasureError);
KAV_BENCH_PAIR(metrics::StructuralSimilarity);
KAV_BENCH_PAIR(metrics::ComparePictures);
KAV_BENCH_PAIR(metrics::DifferencePicture);
KAV_BENCH_PAIR(metrics::HeatMapPicture);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-pair") == 0) {
        const std::string dir = argv[2];
        return SaveBitmap(dir + "/original.bmp", Original()) &&
                       SaveBitmap(dir + "/changed.bmp", Changed())
                   ? 0
                   : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
