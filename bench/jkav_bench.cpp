// JKAV on a 2000x1500 photograph-like picture beside libjpeg-turbo's cjpeg and djpeg on the
// same picture (Debian package libjpeg-turbo-progs: `scripts/bootstrap bench`), plus the two
// transforms on their own.
//   jkav_bench --write-picture PATH   writes the picture as a bitmap and exits (for the
//                                     whole-command table of whole_commands.py)
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "image/bitmap.h"
#include "jkav/dct.h"
#include "jkav/jkav.h"

extern char** environ;

namespace {

using namespace kav;

constexpr std::int32_t kWidth = 2000, kHeight = 1500;
constexpr std::uint8_t kQuality = 80;

const sImage& Picture() {
    static const sImage image = bench::PhotoLike(kWidth, kHeight);
    return image;
}

// The same picture as a bitmap (cjpeg's input), a JKAV file and a JPEG file, made once.
const std::string& BitmapPath() {
    static const std::string path = [] {
        const std::string p = bench::ScratchPath("jkav-bench.bmp");
        bench::Require(SaveBitmap(p, Picture()));
        return p;
    }();
    return path;
}

const std::string& JkavPath() {
    static const std::string path = [] {
        const std::string p = bench::ScratchPath("jkav-bench.jkav");
        bench::Require(SaveJKAV(p, Picture(), kQuality));
        return p;
    }();
    return path;
}

// Runs a program without a shell; true when it exits with status 0.
bool Run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::string& JpegPath() {
    static const std::string path = [] {
        const std::string p = bench::ScratchPath("jkav-bench.jpg");
        Run({"cjpeg", "-quality", std::to_string(kQuality), "-outfile", p, BitmapPath()});
        return p;
    }();
    return path;
}

void Pixels(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

// CPU seconds (user + system) used so far by this process or by its finished children: on a
// busy machine the CPU time compares the codecs more steadily than the elapsed time.
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Reports the CPU milliseconds per iteration of a loop as the counter "cpu_ms".
class CpuCounter {
  public:
    CpuCounter(benchmark::State& state, int who)
        : state_(state), who_(who), start_(CpuSeconds(who)) {}
    ~CpuCounter() {
        state_.counters["cpu_ms"] =
            (CpuSeconds(who_) - start_) * 1e3 /
            double(std::max<benchmark::IterationCount>(state_.iterations(), 1));
    }

  private:
    benchmark::State& state_;
    int who_;
    double start_;
};

void BM_SaveJKAV(benchmark::State& state) {
    const std::string out = bench::ScratchPath("jkav-bench-out.jkav");
    Picture();
    {
        CpuCounter cpu(state, RUSAGE_SELF);
        for (auto _ : state) bench::Require(SaveJKAV(out, Picture(), kQuality));
    }
    Pixels(state);
    state.counters["bytes"] = double(std::filesystem::file_size(out));
}

void BM_LoadJKAV(benchmark::State& state) {
    JkavPath();
    sImage image;
    CpuCounter cpu(state, RUSAGE_SELF);
    for (auto _ : state) {
        bench::Require(LoadJKAV(JkavPath(), image));
        benchmark::DoNotOptimize(image.Pixels.AllPixels().data());
    }
    Pixels(state);
}

// The peers: whole programs on the same picture, from the bitmap and to /dev/null.
void BM_Cjpeg(benchmark::State& state) {
    const std::string out = bench::ScratchPath("jkav-bench-out.jpg");
    BitmapPath();
    {
        CpuCounter cpu(state, RUSAGE_CHILDREN);
        for (auto _ : state)
            if (!Run(
                    {"cjpeg", "-quality", std::to_string(kQuality), "-outfile", out, BitmapPath()}))
                state.SkipWithError("cjpeg failed (scripts/bootstrap bench installs it)");
    }
    Pixels(state);
    if (std::filesystem::exists(out))
        state.counters["bytes"] = double(std::filesystem::file_size(out));
}

void BM_Djpeg(benchmark::State& state) {
    JpegPath();
    CpuCounter cpu(state, RUSAGE_CHILDREN);
    for (auto _ : state)
        if (!Run({"djpeg", "-outfile", "/dev/null", JpegPath()}))
            state.SkipWithError("djpeg failed (scripts/bootstrap bench installs it)");
    Pixels(state);
}

std::vector<DctBlock> Blocks(std::int32_t low, std::int32_t high) {
    std::mt19937 random(1);
    std::uniform_int_distribution<std::int32_t> value(low, high);
    std::vector<DctBlock> blocks(1024);
    for (DctBlock& block : blocks)
        for (std::int32_t& v : block) v = value(random);
    return blocks;
}

void BM_ForwardDCT(benchmark::State& state) {
    const std::vector<DctBlock> blocks = Blocks(0, 255);
    DctBlock out;
    std::size_t i = 0;
    for (auto _ : state) {
        ForwardDCT(blocks[i++ % blocks.size()], out);
        benchmark::DoNotOptimize(out);
    }
}

void BM_InverseDCT(benchmark::State& state) {
    const std::vector<DctBlock> blocks = Blocks(-200, 200);
    DctBlock out;
    std::size_t i = 0;
    for (auto _ : state) {
        InverseDCT(blocks[i++ % blocks.size()], out);
        benchmark::DoNotOptimize(out);
    }
}

BENCHMARK(BM_SaveJKAV)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cjpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadJKAV)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Djpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ForwardDCT);
BENCHMARK(BM_InverseDCT);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-picture") == 0)
        return SaveBitmap(argv[2], Picture()) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
