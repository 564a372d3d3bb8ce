// The quantisation workbench's whole-picture treatments on a 4000x3000 photograph-like picture:
// the scan-line treatments beside the plain version that calls the canvas once per pixel
// (tests/gui_workbench/plain_treatments.h), and the twelve transforms per block on their own.
#include <benchmark/benchmark.h>

#include "../tests/gui_workbench/plain_treatments.h"
#include "bench_support.h"
#include "gui/workbench/treatments.h"
#include "image/bitmap.h"
#include "jkav/dct.h"
#include "platform/qt/image_canvas.h"

namespace {

using namespace kav;
using gui::Subsampling;

constexpr int kWidth = 4000, kHeight = 3000;

// The picture as the window's upper picture holds it: drawn on a canvas large enough for the
// blocks that reach past it.
const QImage& Upper() {
    static const QImage canvas = [] {
        const sImage picture = bench::PhotoLike(kWidth, kHeight);
        QImage image = platform::NewCanvasImage((kWidth / 8 + 1) * 8, (kHeight / 8 + 1) * 8);
        image.fill(gui::kBackground);
        platform::ImageCanvas surface(image);
        DrawImage(picture, surface);
        return image;
    }();
    return canvas;
}

// The generated tables of "Qualité auto" with the factor 2.
DctBlock Table(bool chrominance) {
    DctBlock table;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            table[8 * i + j] = 2 * (chrominance ? i * i + j * j + 1 : i + j + 1) + 1;
    return table;
}

void BM_Quantification(benchmark::State& state) {
    const bool plain = state.range(0) == 1;
    const DctBlock lum = Table(false), chrom = Table(true);
    QImage lower = Upper().copy();
    for (auto _ : state) {
        if (plain)
            test::plain::Quantify(Upper(), lower, kWidth, kHeight, lum, chrom);
        else
            gui::QuantifyPicture(Upper(), lower, kWidth, kHeight, lum, chrom);
        benchmark::DoNotOptimize(lower.constBits());
    }
    state.SetLabel(plain ? "plain, one canvas call per pixel" : "scan lines");
    state.counters["Mpixels/s"] =
        benchmark::Counter(double(kWidth) * kHeight * state.iterations(),
                           benchmark::Counter::kIsRate, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Quantification)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// Three forward and three inverse transforms for each of the picture's 8x8 blocks: the part
// of "Quantification" that no pixel access can change.
void BM_QuantificationTransformsOnly(benchmark::State& state) {
    const int blocks = (kWidth / 8 + 1) * (kHeight / 8 + 1);
    DctBlock block, coefficients;
    for (int k = 0; k < 64; ++k) block[k] = (k * 37) % 256;
    for (auto _ : state) {
        for (int b = 0; b < 3 * blocks; ++b) {
            ForwardDCT(block, coefficients);
            InverseDCT(coefficients, block);
        }
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_QuantificationTransformsOnly)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Subsampling(benchmark::State& state) {
    const auto kind = Subsampling(state.range(0));
    const bool plain = state.range(1) == 1;
    QImage lower = Upper().copy();
    for (auto _ : state) {
        if (plain)
            test::plain::Subsample(kind, Upper(), lower, kWidth, kHeight, 2);
        else
            gui::SubsamplePicture(kind, Upper(), lower, kWidth, kHeight, 2);
        benchmark::DoNotOptimize(lower.constBits());
    }
    static const char* const kNames[] = {"Lum + Chrom", "Lum", "Chrom"};
    state.SetLabel(std::string(kNames[state.range(0)]) + (plain ? ", plain" : ", scan lines"));
}
BENCHMARK(BM_Subsampling)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
