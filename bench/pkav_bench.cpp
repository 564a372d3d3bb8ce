// PKAV on a 2000x1500 photograph-like picture, beside gzip -6 of the same 24-bit bitmap, and
// the tree rebuild that the codec runs every 80 literal pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "coding/huffman.h"
#include "image/bitmap.h"
#include "pkav/pkav.h"

namespace {

using namespace kav;

// Built once on first use and shared by every benchmark, so generating it stays outside the timed
// loops.
const sImage& Picture() {
    static const sImage image = bench::PhotoLike(2000, 1500);
    return image;
}

// Writes the bitmap once, on first call; Require stops the run if saving fails. The gzip benchmark
// compresses this file.
const std::string& BitmapPath() {
    static const std::string path = [] {
        const std::string p = bench::ScratchPath("pkav-2000x1500.bmp");
        bench::Require(SaveBitmap(p, Picture()));
        return p;
    }();
    return path;
}

// Written once and then read by BM_LoadPKAV, and by SetRawBytes for its size.
const std::string& PkavPath() {
    static const std::string path = [] {
        const std::string p = bench::ScratchPath("pkav-2000x1500.pkav");
        bench::Require(SavePKAV(p, Picture()));
        return p;
    }();
    return path;
}

void SetRawBytes(benchmark::State& state) {
    // Counts raw 24-bit pixel bytes, 2000 * 1500 * 3 = 9,000,000 per iteration, whatever the file
    // holds; file_bytes is the size of the file at PkavPath.
    state.SetBytesProcessed(state.iterations() * std::int64_t(Picture().Width) * Picture().Height *
                            3);
    state.counters["file_bytes"] = double(std::filesystem::file_size(PkavPath()));
}

void BM_SavePKAV(benchmark::State& state) {
    const sImage& image = Picture();
    const std::string out = bench::ScratchPath("pkav-out.pkav");
    // Each iteration rewrites the same scratch file, so the whole file write is timed.
    for (auto _ : state) bench::Require(SavePKAV(out, image));
    SetRawBytes(state);
}

void BM_LoadPKAV(benchmark::State& state) {
    // Called before the loop so that writing the file is not counted in the first timed iteration.
    PkavPath();
    sImage image;
    for (auto _ : state) {
        bench::Require(LoadPKAV(PkavPath(), image));
        benchmark::DoNotOptimize(image.Pixels.AllPixels().data());
    }
    SetRawBytes(state);
}

// The peer: gzip -6 of the same picture as a 24-bit bitmap, as a user would run it.
void BM_Gzip6Bitmap(benchmark::State& state) {
    // Runs through the shell on every iteration, so process start-up is timed too; UseRealTime at
    // registration matters because the work happens in a child process.
    const std::string command =
        "gzip -6 -c " + BitmapPath() + " > " + bench::ScratchPath("pkav-2000x1500.bmp.gz");
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("gzip failed");
    state.SetBytesProcessed(state.iterations() *
                            std::int64_t(std::filesystem::file_size(BitmapPath())));
    state.counters["file_bytes"] =
        double(std::filesystem::file_size(bench::ScratchPath("pkav-2000x1500.bmp.gz")));
}

// One rebuild of the 259-symbol tree after a segment's worth (240) of residual-like symbols.
void BM_BuildTree259(benchmark::State& state) {
    std::mt19937 random(1);
    // Magnitudes are capped at 127, and their sign alternates with the parity of i around 128: r =
    // 3 gives 131 at odd i and 125 at even i, so symbols fall in 1..255.
    std::geometric_distribution<int> magnitude(0.12);
    std::vector<std::size_t> symbols(1 << 16);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const int r = std::min(magnitude(random), 127);
        symbols[i] = std::size_t(128 + (i % 2 ? r : -r));
    }
    sHuffman coder(259);
    std::size_t next = 0;
    auto countSymbols = [&](int n) {
        // The mask wraps the index only because symbols.size() is a power of two (65536).
        for (int i = 0; i < n; ++i, next = (next + 1) & (symbols.size() - 1))
            coder.SetCount(std::int32_t(symbols[next]), coder.Nodes()[symbols[next]].Count + 1);
    };
    // Gives the tree many counts before timing starts. The counts keep growing across iterations,
    // and the 240 counting steps are timed along with BuildTree.
    countSymbols(200000);
    for (auto _ : state) {
        countSymbols(240);
        coder.BuildTree();
        benchmark::DoNotOptimize(coder.Nodes().data());
    }
}

BENCHMARK(BM_SavePKAV)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPKAV)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gzip6Bitmap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildTree259)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
