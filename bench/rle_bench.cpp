// RLE coding and decoding, both directions, of a 4000x3000 picture with large flat areas,
// beside `gzip -1` compressing and decompressing the same picture as a 24-bit bitmap. Every
// figure is in bytes of that bitmap per second, so the rates compare directly.
//
//   rle_bench --write-picture PATH      writes the picture as a bitmap and exits (for the
//                                       whole-command table of whole_commands.py)
//   rle_bench --write-screenshot PATH   writes a 3072x2304 screenshot-like bitmap (windows,
//                                       title bars, lines of small glyphs) and exits
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "bench_support.h"
#include "image/bitmap.h"
#include "rle/rkav_image.h"
#include "rle/rle.h"

namespace {

using namespace kav;

constexpr std::int32_t kWidth = 4000, kHeight = 3000;

// Flat regions (sky, walls, panels, discs) with a few gradients and stripes across them: the
// kind of picture run-length coding is for.
sImage FlatAreas() {
    sImage image;
    image.Pixels.Resize(kWidth, kHeight);
    image.Width = kWidth;
    image.Height = kHeight;
    image.NbColors = 16777216;
    for (std::int32_t y = 0; y < kHeight; ++y) {
        auto row = image.Pixels.Row(y);
        for (std::int32_t x = 0; x < kWidth; ++x) {
            TColor c = y < 1000 ? RGB(120, 170, 230) : RGB(90, 140, 60);
            if (x > 300 && x < 1700 && y > 1200 && y < 2600) c = RGB(200, 200, 190);
            if (x > 2200 && x < 3800 && y > 500 && y < 1500) c = RGB(40, 40, 120);
            const double dx = x - 3000.0, dy = y - 2200.0;
            if (dx * dx + dy * dy < 500.0 * 500.0) c = RGB(230, 200, 30);
            if (y > 2700 && y < 2900) c = RGB(std::uint8_t(x * 255 / kWidth), 80, 80);   // across
            if (x > 3850 && x < 3950) c = RGB(60, std::uint8_t(y * 255 / kHeight), 60);  // down
            if (y % 200 < 4 && x < 2000) c = RGB(0, 0, 0);  // thin lines
            row[x] = c;
        }
    }
    return image;
}

// A desktop: plain background, a task bar, windows with title bars, borders, icons and lines
// of text-like glyphs (dark strokes and grey edges on white): long runs broken by many short
// ones, as in a screenshot.
sImage ScreenshotLike() {
    constexpr std::int32_t width = 3072, height = 2304;
    sImage image;
    image.Pixels.Resize(width, height);
    image.Width = width;
    image.Height = height;
    image.NbColors = 16777216;
    std::mt19937 random(29);
    auto fill = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, TColor c) {
        for (std::int32_t y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (std::int32_t x = std::max(x0, 0); x < std::min(x1, width); ++x)
                image.Pixels.Row(y)[x] = c;
    };
    fill(0, 0, width, height, RGB(36, 84, 128));
    fill(0, height - 48, width, height, RGB(32, 32, 36));
    for (std::int32_t i = 0; i < 12; ++i)
        fill(12 + 56 * i, height - 40, 52 + 56 * i, height - 8,
             RGB(60 + 15 * i, 120, 200 - 10 * i));
    const std::uint8_t greys[] = {0, 60, 120, 190};
    for (std::int32_t w = 0; w < 5; ++w) {
        const std::int32_t x0 = 80 + 560 * w, y0 = 60 + 300 * w;
        const std::int32_t x1 = x0 + 1500, y1 = y0 + 1100;
        fill(x0 - 1, y0 - 1, x1 + 1, y1 + 1, RGB(90, 90, 90));
        fill(x0, y0, x1, y0 + 32, RGB(48, 48, 56));
        fill(x0, y0 + 32, x1, y1, RGB(255, 255, 255));
        fill(x1 - 28, y0 + 8, x1 - 12, y0 + 24, RGB(220, 60, 50));
        for (std::int32_t line = y0 + 48; line + 16 < y1; line += 22) {
            std::int32_t x = x0 + 16;
            const std::int32_t end = x0 + 200 + std::int32_t(random() % 1250);
            while (x + 8 < std::min(end, x1 - 16)) {
                if (random() % 7 == 0) {  // a space between words
                    x += 8;
                    continue;
                }
                for (std::int32_t y = 0; y < 14; ++y)
                    for (std::int32_t dx = 0; dx < 7; ++dx)
                        if (random() % 3 == 0) {
                            const std::uint8_t g = greys[random() % 4];
                            image.Pixels.Row(line + y)[x + dx] = RGB(g, g, g);
                        }
                x += 8;
            }
        }
    }
    return image;
}

const sImage& Picture() {
    static const sImage picture = FlatAreas();
    return picture;
}

// The same picture as a bitmap file, for gzip.
const std::string& BitmapPath() {
    static const std::string path = [] {
        const std::string p = bench::ScratchPath("bench-rle-4000x3000.bmp");
        bench::Require(SaveBitmap(p, Picture()));
        return p;
    }();
    return path;
}

std::int64_t BitmapBytes() {
    return std::int64_t(std::filesystem::file_size(BitmapPath()));
}

TRLE Encode(bool vertical) {
    TRLE r;
    bench::Require((vertical ? RLEVert : RLEHorz)(Picture().Pixels, r, kHeight, kWidth, 2, {}));
    return r;
}

void BM_RLEEncode(benchmark::State& state) {
    const bool vertical = state.range(0) != 0;
    Picture();
    std::int32_t packets = 0;
    for (auto _ : state) {
        const TRLE r = Encode(vertical);
        packets = r.DataSize;
    }
    state.SetBytesProcessed(state.iterations() * BitmapBytes());
    state.counters["rkav_bytes"] = packets + 12;
}

void BM_RLEDecode(benchmark::State& state) {
    const bool vertical = state.range(0) != 0;
    const TRLE r = Encode(vertical);
    PixGrid grid;
    for (auto _ : state) {
        vertical ? ELRVert(r, grid) : ELRHorz(r, grid);
        benchmark::DoNotOptimize(grid.AllPixels().data());
    }
    if (grid != Picture().Pixels) state.SkipWithError("decoded picture differs");
    state.SetBytesProcessed(state.iterations() * BitmapBytes());
}

// A screenshot's packets decoded straight into a 24-bit bitmap's rows, as `kav convert` of an
// RKAV file to a bitmap decodes them (rows a band at a time, columns into the whole picture),
// without the writing of the bands.
void BM_RkavToBitmapRows(benchmark::State& state) {
    const bool vertical = state.range(0) != 0;
    static const sImage shot = ScreenshotLike();
    TRLE r;
    bench::Require((vertical ? RLEVert : RLEHorz)(shot.Pixels, r, shot.Height, shot.Width, 2, {}));
    const std::int64_t stride = BitmapStride24(shot.Width);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        platform::InputFile packets(r.TempName);
        bench::Require(
            ELRToBitmapRows(r, packets, vertical, stride,
                            [&](std::span<const std::uint8_t> rows, std::int32_t, std::int32_t) {
                                benchmark::DoNotOptimize(rows.data());
                                bytes += std::int64_t(rows.size());
                            }));
    }
    state.SetBytesProcessed(bytes);
}

// A screenshot's bitmap file coded into RKAV packets as `kav convert` codes it: read as a
// picture then coded (stored_rows:0), or coded from the file's stored rows (stored_rows:1:
// rows a band at a time, columns from the rows read whole).
void BM_BitmapToRkavPackets(benchmark::State& state) {
    const bool vertical = state.range(0) != 0, fromRows = state.range(1) != 0;
    static const std::string path = [] {
        const std::string p = bench::ScratchPath("bench-rle-shot.bmp");
        bench::Require(SaveBitmap(p, ScreenshotLike()));
        return p;
    }();
    std::int64_t bytes = 0;
    const PacketSink count = [&](std::span<const std::uint8_t> line) {
        bytes += std::int64_t(line.size());
        return true;
    };
    for (auto _ : state) {
        if (fromRows) {
            bench::Require(CodeBitmapRows(path, vertical, 2, count));
        } else {
            sImage picture;
            bench::Require(LoadBitmap(path, picture));
            bench::Require(
                RLEToSink(picture.Pixels, picture.Height, picture.Width, vertical, 2, count));
        }
    }
    state.counters["rkav_bytes"] = double(bytes) / double(state.iterations());
}

void RunCommand(benchmark::State& state, const std::string& command) {
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
    state.SetBytesProcessed(state.iterations() * BitmapBytes());
}

void BM_Gzip1Compress(benchmark::State& state) {
    const std::string out = bench::ScratchPath("bench-rle.bmp.gz");
    RunCommand(state, "gzip -1 -c " + BitmapPath() + " > " + out);
    state.counters["gz_bytes"] = double(std::filesystem::file_size(out));
}

void BM_Gzip1Decompress(benchmark::State& state) {
    const std::string packed = bench::ScratchPath("bench-rle.bmp.gz");
    if (std::system(("gzip -1 -c " + BitmapPath() + " > " + packed).c_str()) != 0)
        return state.SkipWithError("gzip failed");
    RunCommand(state, "gzip -d -c " + packed + " > " + bench::ScratchPath("bench-rle-out.bmp"));
}

BENCHMARK(BM_RLEEncode)
    ->ArgName("vertical")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RLEDecode)
    ->ArgName("vertical")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RkavToBitmapRows)->ArgName("vertical")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitmapToRkavPackets)
    ->ArgNames({"vertical", "stored_rows"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gzip1Compress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gzip1Decompress)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-picture") == 0)
        return SaveBitmap(argv[2], Picture()) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--write-screenshot") == 0)
        return SaveBitmap(argv[2], ScreenshotLike()) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
