#include "techniques/runner.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform/scratch_folder.h"
#include "platform/temp_files.h"
#include "techniques/coder.h"
#include "techniques/messages.h"

namespace kav::techniques {
namespace {

using Clock = std::chrono::steady_clock;

// Where the techniques' files go unless the options say: the per-user runtime folder when it
// has room for a few bitmaps of the picture (on most desktops a memory file system, where the
// saves' flushes to disk cost nothing, so that the times measure the codecs), otherwise the
// per-user temporary folder.
std::string WorkFolderFor(const RunOptions& options, std::int64_t bitmapBytes) {
    if (!options.WorkFolder.empty()) return options.WorkFolder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::string folder = std::string(runtime) + "/kav";
        struct statvfs space {};
        if (platform::EnsurePrivateFolder(folder) && statvfs(folder.c_str(), &space) == 0 &&
            double(space.f_bavail) * double(space.f_frsize) > 4.0 * double(bitmapBytes))
            return folder;
    }
    return {};  // ScratchFolder's default: the per-user temporary folder
}

bool Chosen(const RunOptions& options, Family family) {
    return std::find(options.Families.begin(), options.Families.end(), family) !=
           options.Families.end();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs step once untimed, then `runs` times, and returns the median duration in seconds;
// nullopt when stopped. The first run of a process pays for what the allocator and the page
// tables have not seen yet, and would make the order of the techniques count. With runs < 1,
// step runs once, timed.
template <typename Step>
std::optional<double> TimeRuns(std::int32_t runs, const std::stop_token& stop, Step step) {
    if (stop.stop_requested()) return std::nullopt;
    if (runs >= 1) step();
    std::vector<double> seconds;
    for (std::int32_t i = 0; i < std::max(runs, 1); ++i) {
        if (stop.stop_requested()) return std::nullopt;
        const auto start = Clock::now();
        step();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(std::move(seconds));
}

std::string CheckSettings(const Technique& technique, const RunOptions& options) {
    if (HasQuality(technique.family) && (technique.quality < 0 || technique.quality > 100))
        return msg::kInvalidQuality;
    const bool runLength =
        technique.family == Family::RkavRows || technique.family == Family::RkavColumns;
    if (runLength && (options.RleThreshold < 1 || options.RleThreshold > 9))
        return msg::kInvalidThreshold;
    return {};
}

// Encodes, decodes and measures one technique into result; false when stopped.
bool Measure(const sImage& picture, const RunOptions& options, const std::string& folder,
             const std::stop_token& stop, TechniqueResult& result) {
    const std::unique_ptr<Coder> coder = MakeCoder(result.technique, options.RleThreshold, folder);
    const auto encode = TimeRuns(options.TimingRuns, stop, [&] { coder->Encode(picture); });
    if (!encode) return false;
    sImage decoded;
    const auto decode = TimeRuns(options.TimingRuns, stop, [&] {
        decoded = sImage{};
        coder->Decode(decoded);
    });
    if (!decode) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(coder->CompressedPath(), error);
    if (error) throw TechniqueFailure(msg::kCannotRead);
    const auto measures = metrics::ComparePictures(picture, decoded);
    if (!measures) throw TechniqueFailure(msg::kWrongDecodedSize);

    const double pixels = double(picture.Width) * picture.Height;
    result.EncodeSeconds = *encode;
    result.DecodeSeconds = *decode;
    result.CompressedBytes = std::int64_t(size);
    result.BitsPerPixel = pixels > 0 ? double(size) * 8 / pixels : 0;
    result.Ratio = size > 0 ? double(result.OriginalBytes) / double(size) : 0;
    result.Measures = *measures;
    result.Exact = measures->Identical();
    if (options.KeepDecoded) result.Decoded = std::move(decoded);
    return true;
}

}  // namespace

std::vector<Technique> PlannedTechniques(const RunOptions& options) {
    std::vector<Technique> planned;
    for (const std::int32_t quality : options.Qualities)
        for (const Family family : AllFamilies())
            if (HasQuality(family) && Chosen(options, family)) planned.push_back({family, quality});
    for (const Family family : AllFamilies())
        if (!HasQuality(family) && Chosen(options, family)) planned.push_back({family});
    return planned;
}

std::int64_t BitmapFileBytes(std::int32_t width, std::int32_t height) {
    constexpr std::int64_t kHeaders = 54;  // file header and 40-byte information header
    const std::int64_t rowBytes = (std::int64_t(width) * 3 + 3) / 4 * 4;
    return kHeaders + rowBytes * height;
}

std::optional<TechniqueResult> RunTechnique(const sImage& picture, const Technique& technique,
                                            const RunOptions& options, std::stop_token stop) {
    if (stop.stop_requested()) return std::nullopt;
    const std::int64_t bitmapBytes = BitmapFileBytes(picture.Width, picture.Height);
    // Each technique's files live in a folder of their own, gone once it is measured.
    const platform::ScratchFolder folder(WorkFolderFor(options, bitmapBytes));
    TechniqueResult result;
    result.technique = technique;
    result.Name = DisplayName(technique, options.RleThreshold);
    result.Standard = IsStandard(technique.family);
    result.OriginalBytes = bitmapBytes;
    result.Error = folder.Path().empty() ? msg::kNoWorkFolder : CheckSettings(technique, options);
    if (!result.Ok()) return result;
    try {
        if (!Measure(picture, options, folder.Path(), stop, result)) return std::nullopt;
    } catch (const TechniqueFailure& failure) {
        result.Error = failure.what();
    } catch (const std::bad_alloc&) {
        result.Error = msg::kOutOfMemory;
    } catch (const std::exception& other) {
        result.Error = msg::kUnexpected + std::string(other.what());
    }
    return result;
}

bool RunTechniques(const sImage& picture, const RunOptions& options, const ResultCallback& onResult,
                   std::stop_token stop) {
    for (const Technique& technique : PlannedTechniques(options)) {
        std::optional<TechniqueResult> result = RunTechnique(picture, technique, options, stop);
        if (!result) return false;
        if (onResult) onResult(std::move(*result));
    }
    return true;
}

std::vector<TechniqueResult> RunAllTechniques(const sImage& picture, const RunOptions& options) {
    std::vector<TechniqueResult> results;
    RunTechniques(picture, options, [&](TechniqueResult r) { results.push_back(std::move(r)); });
    return results;
}

}  // namespace kav::techniques
