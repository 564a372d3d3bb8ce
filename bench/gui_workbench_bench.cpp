// The quantisation workbench's treatments as the window runs them on a 4000x3000 picture: on
// its 32-bit pictures, through pixel grids and back (treatments_bench.cpp races the treatments
// themselves).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "gui/common/image_canvas.h"
#include "gui/workbench/treatments.h"

namespace {

using namespace kav;

constexpr int kWidth = bench::kTreatedWidth, kHeight = bench::kTreatedHeight;

// The picture as the window's upper picture holds it.
const QImage& Upper() {
    static const QImage canvas = [] {
        const PixGrid& grid = bench::TreatedCanvas();
        QImage image = platform::NewCanvasImage(grid.Columns(), grid.Rows());
        platform::CopyGridToImage(grid, image);
        return image;
    }();
    return canvas;
}

void BM_WindowQuantification(benchmark::State& state) {
    DctBlock lum, chrom;
    for (int k = 0; k < 64; ++k) lum[k] = chrom[k] = 2 * (k % 8 + k / 8 + 1) + 1;
    QImage lower = Upper().copy();
    for (auto _ : state) {
        gui::QuantifyPicture(Upper(), lower, kWidth, kHeight, lum, chrom);
        benchmark::DoNotOptimize(lower.constBits());
    }
}
BENCHMARK(BM_WindowQuantification)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WindowSubsampling(benchmark::State& state) {
    QImage lower = Upper().copy();
    for (auto _ : state) {
        gui::SubsamplePicture(Subsampling(state.range(0)), Upper(), lower, kWidth, kHeight, 2);
        benchmark::DoNotOptimize(lower.constBits());
    }
}
BENCHMARK(BM_WindowSubsampling)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);

// The conversions the window adds around a treatment: its two pictures to grids, one back.
void BM_PictureToGridAndBack(benchmark::State& state) {
    QImage lower = Upper().copy();
    for (auto _ : state) {
        PixGrid source = platform::GridFromImage(Upper());
        PixGrid target = platform::GridFromImage(lower);
        platform::CopyGridToImage(target, lower);
        benchmark::DoNotOptimize(source.AllPixels().data());
        benchmark::DoNotOptimize(lower.constBits());
    }
}
BENCHMARK(BM_PictureToGridAndBack)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
