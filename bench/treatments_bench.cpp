// The quantisation workbench's whole-picture treatments on a 4000x3000 photograph-like picture:
// the row-by-row treatments beside the plain version that reads and writes one pixel at a time
// (tests/jkav/plain_treatments.h), and the twelve transforms per block on their own.
#include <benchmark/benchmark.h>

#include "../tests/jkav/plain_treatments.h"
#include "bench_support.h"
#include "jkav/dct.h"
#include "jkav/treatments.h"

namespace {

using namespace kav;

constexpr int kWidth = bench::kTreatedWidth, kHeight = bench::kTreatedHeight;

const PixGrid& Upper() {
    return bench::TreatedCanvas();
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
    PixGrid lower = Upper();
    for (auto _ : state) {
        if (plain)
            test::plain::Quantify(Upper(), lower, kWidth, kHeight, lum, chrom);
        else
            QuantifyPicture(Upper(), lower, kWidth, kHeight, lum, chrom);
        benchmark::DoNotOptimize(lower.AllPixels().data());
    }
    state.SetLabel(plain ? "plain, one pixel at a time" : "rows");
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
    PixGrid lower = Upper();
    for (auto _ : state) {
        if (plain)
            test::plain::Subsample(kind, Upper(), lower, kWidth, kHeight, 2);
        else
            SubsamplePicture(kind, Upper(), lower, kWidth, kHeight, 2);
        benchmark::DoNotOptimize(lower.AllPixels().data());
    }
    static const char* const kNames[] = {"Lum + Chrom", "Lum", "Chrom"};
    state.SetLabel(std::string(kNames[state.range(0)]) + (plain ? ", plain" : ", rows"));
}
BENCHMARK(BM_Subsampling)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
