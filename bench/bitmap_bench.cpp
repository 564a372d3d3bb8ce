// Reading and writing a 4000x3000 24-bit bitmap, beside a plain copy of the same file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench_support.h"
#include "image/bitmap.h"

namespace {

using namespace kav;

// The bitmap is written once per process, on the first call, when the static is initialised; later
// calls return the same path. A failed save aborts the whole run through Require.
const std::string& BitmapPath() {
    static const std::string path = [] {
        const std::string p = bench::ScratchPath("bench-4000x3000.bmp");
        bench::Require(SaveBitmap(p, bench::PhotoLike(4000, 3000)));
        return p;
    }();
    return path;
}

// One sImage is reused by every iteration. The bytes processed are the iterations times the file's
// size on disk, header included.
void BM_LoadBitmap(benchmark::State& state) {
    BitmapPath();  // made once, outside the timed loop
    sImage image;
    for (auto _ : state) {
        bench::Require(LoadBitmap(BitmapPath(), image));
        benchmark::DoNotOptimize(image.Pixels.AllPixels().data());
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(BitmapPath()));
}

void BM_SaveBitmap(benchmark::State& state) {
    sImage image;
    // The picture is read back from the file, so what is saved in the loop is the same content.
    // Each iteration overwrites bench-out.bmp.
    bench::Require(LoadBitmap(BitmapPath(), image));
    const std::string out = bench::ScratchPath("bench-out.bmp");
    for (auto _ : state) bench::Require(SaveBitmap(out, image));
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(out));
}

// The peer: copying the same file with cp, as a user would.
void BM_CpSameFile(benchmark::State& state) {
    BitmapPath();
    // std::system runs the command through a shell, so each iteration's time includes starting the
    // shell and cp.
    const std::string command = "cp " + BitmapPath() + " " + bench::ScratchPath("bench-copy.bmp");
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(BitmapPath()));
}

// Real time is used rather than CPU time because the file input and output, and cp's child
// process, would not show in this thread's CPU time.
BENCHMARK(BM_LoadBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CpSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
