#pragma once
// Puts one picture through several techniques and measures each: compressed size, bits per
// pixel, ratio, encoding and decoding time, and how much the decoded picture differs from the
// original. Safe to run on any thread, several runs at once: a run keeps its state to itself,
// works in private folders that it removes, and writes nothing on standard output or error.
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "image/image.h"
#include "metrics/comparison.h"
#include "techniques/technique.h"

namespace kav::techniques {

struct RunOptions {
    // The families with a quality are run at each, 1..100 or kDefaultQuality.
    std::vector<std::int32_t> Qualities = {10, 25, 50, 75, 90, 100};
    // The families to run, in any order (the rows follow PlannedTechniques).
    std::vector<Family> Families{AllFamilies().begin(), AllFamilies().end()};
    std::int32_t RleThreshold = 2;  // 1..9
    // Each half runs once untimed, then this many times timed; the median counts. 0: each half
    // runs once, timed (quick, for the sizes and measures alone).
    std::int32_t TimingRuns = 3;
    bool KeepDecoded = false;  // hand each row's decoded picture over in its result
    // The folder in which each technique makes its private folder; empty: the per-user runtime
    // folder ($XDG_RUNTIME_DIR/kav) when it has room, else the per-user temporary folder.
    std::string WorkFolder;
};

// The outcome of one technique.
struct TechniqueResult {
    Technique technique;
    std::string Name;  // DisplayName
    bool Standard = false;
    std::string Error;  // empty when the technique ran; otherwise why not (French)

    std::int64_t CompressedBytes = 0;
    std::int64_t OriginalBytes = 0;  // the picture as a 24-bit bitmap file
    double BitsPerPixel = 0;         // compressed bits per pixel of the picture
    double Ratio = 0;                // OriginalBytes / CompressedBytes
    double EncodeSeconds = 0;        // medians of the timed runs
    double DecodeSeconds = 0;
    metrics::Comparison Measures;  // the decoded picture against the original
    bool Exact = false;            // the decoded picture is the original
    sImage Decoded;                // with RunOptions::KeepDecoded

    bool Ok() const { return Error.empty(); }
};

// The rows a run gives, in order: for each quality the families with a quality (JKAV, JPEG,
// JPEG 2000, WebP, AVIF, JPEG XL), then PKAV, PNG, RKAV by rows, RKAV by columns, WKAV,
// deflate, lossless WebP and lossless JPEG XL (each if chosen).
std::vector<Technique> PlannedTechniques(const RunOptions& options);

// The size of the picture's 24-bit bitmap file, the reference of every ratio.
std::int64_t BitmapFileBytes(std::int32_t width, std::int32_t height);

// Called on the running thread with each result as soon as its technique is done.
using ResultCallback = std::function<void(TechniqueResult)>;

// Measures one technique; nullopt when stopped first. A technique that fails gives a result with
// its error.
std::optional<TechniqueResult> RunTechnique(const sImage& picture, const Technique& technique,
                                            const RunOptions& options, std::stop_token stop = {});

// Runs the planned techniques one after the other on the calling thread. A technique that fails
// gives a row with its error and the others still run. The stop token is checked between
// techniques and between timed runs; false when the run stopped early (the technique in
// progress then gives no row).
bool RunTechniques(const sImage& picture, const RunOptions& options, const ResultCallback& onResult,
                   std::stop_token stop = {});

// Every planned technique's result at once (no early stop).
std::vector<TechniqueResult> RunAllTechniques(const sImage& picture, const RunOptions& options);

}  // namespace kav::techniques
