// LZW coding speed on a mixed input (text, a 24-bit bitmap, random bytes), per dictionary size.
// `bench_lzw_bench --write-mixed FILE [MEGABYTES]` writes the same kind of input to a file
// for the whole-command comparison with compress (whole_commands.py).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "image/bitmap.h"
#include "lzw/stream_coder.h"

namespace {

using namespace kav;

// Roughly 40% French-looking text, 30% a photo-like bitmap file, 30% random bytes.
std::vector<std::uint8_t> MixedInput(std::size_t size) {
    // The fixed seed gives the same bytes on every run for a given size.
    std::mt19937 random(42);
    std::vector<std::uint8_t> data;
    data.reserve(size);
    static const char* const kWords[] = {"le ",          "la ",
                                         "les ",         "de ",
                                         "des ",         "du ",
                                         "un ",          "une ",
                                         "et ",          "à ",
                                         "en ",          "pour ",
                                         "fichier ",     "image ",
                                         "compression ", "dictionnaire ",
                                         "codes ",       "paquets ",
                                         "taille ",      "gain ",
                                         "temps ",       "calcul ",
                                         "bits ",        "octets ",
                                         "sauvegarder ", "ouvrir ",
                                         "restauré ",    "algorithme ",
                                         "variable ",    "couleur ",
                                         "pixel ",       "bloc ",
                                         "matrice ",     "quantification ",
                                         "est ",         "sont ",
                                         "avec ",        "dans ",
                                         "sur ",         "par ",
                                         "nous ",        "avons ",
                                         "créé ",        "tous "};
    // The geometric pick favours the first words (index 0 with probability 0.12, index 1 with
    // 0.1056, and so on). Larger draws are clamped to the last word.
    std::geometric_distribution<int> pick(0.12);
    // Text fills the first 40%, for example 1677721 of the 4194304 bytes of Input(). The last word
    // or ".\n" may go a few bytes past that point.
    const std::size_t textEnd = size * 4 / 10;
    std::size_t sentence = 0;
    while (data.size() < textEnd) {
        const char* word = kWords[std::min<std::size_t>(pick(random), std::size(kWords) - 1)];
        data.insert(data.end(), word, word + std::strlen(word));
        if (++sentence % 12 == 0) data.insert(data.end(), {'.', '\n'});
    }
    const std::string bitmap = bench::ScratchPath("lzw-mixed.bmp");
    // A 24-bit bitmap holds 3 bytes per pixel, so side² × 3 is about 30% of size. For 4 MiB:
    // sqrt(419430.4) ≈ 647.6, so side is 647 and there are 1255827 pixel bytes, plus the file's
    // header.
    const auto side = std::int32_t(std::sqrt(double(size) * 0.3 / 3));
    bench::Require(SaveBitmap(bitmap, bench::PhotoLike(side, side)));
    std::ifstream file(bitmap, std::ios::binary);
    data.insert(data.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    while (data.size() < size) data.push_back(std::uint8_t(random()));
    // The resize trims anything written past size.
    data.resize(size);
    return data;
}

const std::vector<std::uint8_t>& Input() {
    // The 4 MiB input is built once, on first use.
    static const std::vector<std::uint8_t> input = MixedInput(4 << 20);
    return input;
}

// A single LzwStream codes the whole input in 8192-byte packets, and their outputs are
// concatenated. Start must be called before the first packet.
std::vector<std::uint8_t> Code(std::span<const std::uint8_t> input, std::int32_t dictionary,
                               bool compress) {
    lzw::LzwStream stream;
    stream.Start(dictionary);
    std::vector<std::uint8_t> output, result;
    constexpr std::size_t kPacket = 8192;
    for (std::size_t position = 0, k = 0;; ++k) {
        // The last packet is the short one. When the size is a multiple of 8192, as 4 MiB is (512
        // packets), a final call is made with n = 0, and that call ends the loop.
        const std::size_t n = std::min(kPacket, input.size() - position);
        // PacketKind is given whether this is the first packet and whether it is full.
        const auto kind = lzw::PacketKind(k == 0, n == kPacket);
        // result is reused for every packet. It is cleared so that output receives only this
        // packet's bytes.
        result.clear();
        if (compress)
            stream.CompressPacket(input.subspan(position, n), kind, result);
        else
            stream.DecompressPacket(input.subspan(position, n), kind, result);
        output.insert(output.end(), result.begin(), result.end());
        position += n;
        if (n < kPacket) return output;
    }
}

void BM_LzwCompress(benchmark::State& state) {
    // The dictionary size comes from the Arg values 1024, 4096 and 8192.
    const auto dictionary = std::int32_t(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Code(Input(), dictionary, true).data());
    state.SetBytesProcessed(state.iterations() * std::int64_t(Input().size()));
}

void BM_LzwDecompress(benchmark::State& state) {
    const auto dictionary = std::int32_t(state.range(0));
    // The input is coded once, outside the timed loop, with the same dictionary size. The bytes
    // processed count the original input, so compression and decompression rates compare directly.
    const auto coded = Code(Input(), dictionary, true);
    for (auto _ : state) benchmark::DoNotOptimize(Code(coded, dictionary, false).data());
    state.SetBytesProcessed(state.iterations() * std::int64_t(Input().size()));
}

BENCHMARK(BM_LzwCompress)->Arg(1024)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzwDecompress)->Arg(1024)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write-mixed") == 0) {
        // The size defaults to 20 MiB. std::stoul throws on an argument that is not a number.
        const std::size_t megabytes = argc >= 4 ? std::stoul(argv[3]) : 20;
        const auto data = MixedInput(megabytes << 20);
        std::ofstream(argv[2], std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
