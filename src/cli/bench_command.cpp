// kav bench: every technique and the standard yardsticks on each picture, spread over worker
// threads, the results printed in the pictures' order as soon as each is done.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <numeric>
#include <sstream>
#include <thread>

#include "cli/bench_report.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/image_formats.h"
#include "techniques/runner.h"

namespace kav::cli {
namespace {

using techniques::Family;

constexpr long long kMaxJobs = 1024;

constexpr const char* kBenchHelp =
    "usage : kav bench IMAGE... [--quality LISTE] [--techniques LISTE] [--threshold K]\n"
    "                  [--format table|csv|json] [--jobs N]\n"
    "  Passe chaque image par chaque technique et mesure la taille compressée, les bits par\n"
    "  pixel, le taux (bitmap 24 bits / taille), les temps de codage et de décodage (médiane\n"
    "  de 3 après un premier passage), l'EQM, le PSNR, le SSIM et si l'aller-retour est exact.\n"
    "  JPEG (libjpeg-turbo, 4:2:0), PNG (libpng) et deflate (zlib, niveau 6) servent de\n"
    "  référence.\n"
    "  --quality     qualités JKAV et JPEG séparées par des virgules, 1 à 100 ou default\n"
    "                (JKAV : tables par défaut ; JPEG : 75, comme cjpeg) ; 10,25,50,75,90,100\n"
    "                par défaut\n"
    "  --techniques  parmi jkav, jpeg, pkav, png, rkav-horizontal, rkav-vertical, rkav (les\n"
    "                deux sens), wkav, deflate ; toutes par défaut\n"
    "  --threshold   seuil de répétition RKAV, 1 à 9 ; 2 par défaut\n"
    "  --format      table (par défaut), csv (une ligne par image et technique) ou json (un\n"
    "                objet par ligne ; psnr null quand l'aller-retour est exact)\n"
    "  --jobs        images traitées en même temps ; le nombre de cœurs par défaut\n"
    "  Statut 1 si une image n'a pas pu être lue (les autres sont traitées).\n";

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');) items.push_back(item);
    if (!list.empty() && list.back() == ',') items.emplace_back();
    return items;
}

// Fills options from the command line; false after printing what is wrong.
bool ParseBenchOptions(const Arguments& args, techniques::RunOptions& options, BenchFormat& format,
                       std::int32_t& jobs) {
    if (const auto list = args.Option("quality")) {
        options.Qualities.clear();
        for (const std::string& item : SplitList(*list)) {
            const auto value = ParseInteger(item);
            if (item == "default") {
                options.Qualities.push_back(techniques::kDefaultQuality);
            } else if (value && *value >= 1 && *value <= 100) {
                options.Qualities.push_back(std::int32_t(*value));
            } else {
                Fail("qualité inconnue : \"" + item + "\" (1 à 100 ou default)", kUsage);
                return false;
            }
        }
    }
    if (const auto list = args.Option("techniques")) {
        options.Families.clear();
        for (const std::string& item : SplitList(*list)) {
            if (item == "rkav") {
                options.Families.insert(options.Families.end(),
                                        {Family::RkavRows, Family::RkavColumns});
            } else if (const auto family = techniques::FamilyFromKey(item)) {
                options.Families.push_back(*family);
            } else {
                Fail("technique inconnue : \"" + item +
                         "\" (jkav, jpeg, pkav, png, rkav-horizontal, rkav-vertical, rkav, wkav, "
                         "deflate)",
                     kUsage);
                return false;
            }
        }
    }
    if (const auto threshold = args.Option("threshold")) {
        const auto value = ParseInteger(*threshold, 1, 9, "seuil");
        if (!value) return false;
        options.RleThreshold = std::int32_t(*value);
    }
    if (const auto name = args.Option("format")) {
        const auto named = BenchFormatNamed(*name);
        if (!named) {
            Fail("format inconnu : " + *name + " (table, csv ou json)", kUsage);
            return false;
        }
        format = *named;
    }
    if (const auto count = args.Option("jobs")) {
        const auto value = ParseInteger(*count, 1, kMaxJobs, "nombre de tâches");
        if (!value) return false;
        jobs = std::int32_t(*value);
    }
    return true;
}

// The pictures of one `kav bench`, shared by its workers.
class BenchRun {
  public:
    BenchRun(std::vector<std::string> paths, techniques::RunOptions options, BenchFormat format)
        : paths_(std::move(paths)),
          options_(std::move(options)),
          format_(format),
          order_(LargestFirst(paths_)),
          reports_(paths_.size()),
          done_(paths_.size(), false),
          totalSteps_(paths_.size() * techniques::PlannedTechniques(options_).size()),
          showProgress_(isatty(STDERR_FILENO) != 0) {}

    // Runs every picture on `jobs` threads; false when a picture could not be read.
    bool Run(std::int32_t jobs) {
        std::fputs(ReportHeader(format_).c_str(), stdout);
        {
            std::vector<std::jthread> workers;
            const auto count = std::min<std::size_t>(std::size_t(jobs), paths_.size());
            for (std::size_t i = 0; i < count; ++i) workers.emplace_back([this] { Work(); });
        }
        if (showProgress_) std::fputs("\r\033[K", stderr);
        return allRead_;
    }

  private:
    void Work() {
        for (std::size_t i = next_++; i < order_.size(); i = next_++) Bench(order_[i]);
    }

    // The pictures' indices, largest file first: the last pictures taken are then the small
    // ones, and the threads finish close together.
    static std::vector<std::size_t> LargestFirst(const std::vector<std::string>& paths) {
        std::vector<std::uintmax_t> sizes;
        for (const std::string& path : paths) {
            std::error_code error;
            const auto size = std::filesystem::file_size(path, error);
            sizes.push_back(error ? 0 : size);
        }
        std::vector<std::size_t> order(paths.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
        return order;
    }

    void Bench(std::size_t index) {
        const std::string& path = paths_[index];
        PictureResults results{path, 0, 0, {}};
        sImage picture;
        const bool type = InputRoute(path) != PictureRoute::None;
        const Status status = type ? ReadPicture(path, picture) : Status();
        const bool read = type && status.Ok();
        if (!read) {
            const std::lock_guard lock(mutex_);
            ClearProgress();
            if (!type) {
                Fail("type de fichier non reconnu : " + path);
            } else {
                FailRead(status, path);
                // Among many pictures the file must be named, where the reader's message does not.
                if (status.Message().find(path) == std::string::npos)
                    Fail("image non lue : " + path);
            }
            DrawProgress();
        }
        if (read) {
            results.width = picture.Width;
            results.height = picture.Height;
            techniques::RunTechniques(picture, options_, [&](techniques::TechniqueResult row) {
                results.rows.push_back(std::move(row));
                const std::lock_guard lock(mutex_);
                ++steps_;
                DrawProgress();
            });
        }
        const std::lock_guard lock(mutex_);
        if (!read) {
            allRead_ = false;
            steps_ += techniques::PlannedTechniques(options_).size();
        } else {
            reports_[index] = ReportPicture(format_, results);
        }
        done_[index] = true;
        ++pictures_;
        PrintFinished();
    }

    // Prints, in order, the pictures done that nothing before them holds back.
    void PrintFinished() {
        ClearProgress();
        for (; printed_ < paths_.size() && done_[printed_]; ++printed_) {
            std::fputs(reports_[printed_].c_str(), stdout);
            reports_[printed_].clear();
        }
        std::fflush(stdout);
        DrawProgress();
    }

    void ClearProgress() {
        if (showProgress_) std::fputs("\r\033[K", stderr);
    }
    void DrawProgress() {
        if (!showProgress_) return;
        std::fprintf(stderr, "\rkav bench : %zu/%zu images, %zu/%zu techniques", pictures_,
                     paths_.size(), steps_, totalSteps_);
        std::fflush(stderr);
    }

    const std::vector<std::string> paths_;
    const techniques::RunOptions options_;
    const BenchFormat format_;
    const std::vector<std::size_t> order_;  // the order in which the pictures are taken
    std::atomic<std::size_t> next_{0};      // the next place in order_

    std::mutex mutex_;  // guards what follows, standard output and standard error
    std::vector<std::string> reports_;
    std::vector<bool> done_;
    std::size_t printed_ = 0;  // pictures before this one are printed
    std::size_t pictures_ = 0;
    std::size_t steps_ = 0;
    const std::size_t totalSteps_;
    const bool showProgress_;
    bool allRead_ = true;
};

}  // namespace

int RunBench(std::span<const std::string> argv) {
    static constexpr const char* kKnown[] = {"quality", "techniques", "threshold", "format",
                                             "jobs"};
    const auto args = ParseArguments(argv, kKnown);
    if (!args) return kUsage;
    if (args->help) {
        std::fputs(kBenchHelp, stdout);
        return kSuccess;
    }
    if (args->positional.empty()) return Fail("bench attend au moins une IMAGE", kUsage);
    techniques::RunOptions options;
    BenchFormat format = BenchFormat::Table;
    std::int32_t jobs = std::int32_t(std::max(1u, std::thread::hardware_concurrency()));
    if (!ParseBenchOptions(*args, options, format, jobs)) return kUsage;
    if (options.Qualities.empty() || options.Families.empty())
        return Fail("--quality et --techniques attendent au moins un élément", kUsage);
    BenchRun run(args->positional, std::move(options), format);
    return run.Run(jobs) ? kSuccess : kFailure;
}

}  // namespace kav::cli
