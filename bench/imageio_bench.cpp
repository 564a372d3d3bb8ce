// The general picture reader against Qt's image reader on the same 4000x3000 files in memory:
// a PNG (libpng's default level) and a JPEG (quality 90, 4:2:0), decoded into the codecs'
// 24-bit grid on our side and into a QImage on Qt's (Qt's own decode, no conversion after).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <map>

#include "bench_support.h"
#include "imageio/general_image.h"

namespace {

using namespace kav;

const std::vector<std::uint8_t>& Encoded(const char* extension) {
    static std::map<std::string, std::vector<std::uint8_t>> files;
    auto& bytes = files[extension];
    if (bytes.empty()) {
        const std::string path = bench::ScratchPath(std::string("imageio-4000x3000.") + extension);
        bench::Require(imageio::WritePicture(path, bench::PhotoLike(4000, 3000), 90));
        FILE* file = std::fopen(path.c_str(), "rb");
        for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(std::uint8_t(c));
        std::fclose(file);
    }
    return bytes;
}

void BM_Ours(benchmark::State& state, const char* extension) {
    const auto& bytes = Encoded(extension);
    for (auto _ : state) {
        sImage image;
        bench::Require(imageio::ReadPictureBytes(bytes, "bench", image));
        benchmark::DoNotOptimize(image.Pixels.Row(0).data());
    }
}

void BM_Qt(benchmark::State& state, const char* extension) {
    const auto& bytes = Encoded(extension);
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    qsizetype(bytes.size()));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAllocationLimit(1024);
        const QImage image = reader.read();
        if (image.isNull()) state.SkipWithError("Qt could not read the picture");
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK_CAPTURE(BM_Ours, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qt, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ours, jpeg, "jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Qt, jpeg, "jpg")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
