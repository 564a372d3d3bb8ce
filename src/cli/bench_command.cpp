// kav bench: every technique and the standard yardsticks on each picture, the techniques of every
// picture spread over worker threads, the results printed in the pictures' order as soon as each
// is done.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <numeric>
#include <sstream>
#include <thread>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/image_formats.h"
#include "techniques/bd_rate_report.h"
#include "techniques/bench_report.h"
#include "techniques/picture_folder.h"
#include "techniques/rate_curves.h"
#include "techniques/report_text.h"
#include "techniques/runner.h"
#include "techniques/spread_run.h"
#include "techniques/work_pool.h"

namespace kav::cli {
namespace {

using techniques::AlignedColumns;
using techniques::BdRateCsvHeader;
using techniques::BenchFormat;
using techniques::BenchFormatNamed;
using techniques::Family;
using techniques::PictureResults;
using techniques::ReportBdRates;
using techniques::ReportHeader;
using techniques::ReportPicture;
using techniques::ReportSummary;

constexpr long long kMaxJobs = 1024;

constexpr const char* kBenchHelp =
    "usage : kav bench IMAGE|DOSSIER... [--quality LISTE] [--techniques LISTE] [--threshold K]\n"
    "                  [--format table|csv|json] [--jobs N] [--bd-rate [--anchor T]] [--summary]\n"
    "  Passe chaque image par chaque technique et mesure la taille compressée, les bits par\n"
    "  pixel, le taux (bitmap 24 bits / taille), les temps de codage et de décodage (médiane\n"
    "  de 3 après un premier passage), l'EQM, le PSNR, le SSIM et si l'aller-retour est exact.\n"
    "  Un DOSSIER : chaque fichier qu'il contient, sous-dossiers compris, par ordre de nom.\n"
    "  Les références, par leurs bibliothèques, et ce que devient la qualité q :\n"
    "    jpeg           libjpeg-turbo, 4:2:0, DCT exacte : qualité q (défaut 75, comme cjpeg)\n"
    "    jpeg2000       OpenJPEG, JP2, ondelette 9/7, une couche : PSNR visé 20 + q/4 dB\n"
    "                   (défaut q75)\n"
    "    webp           libwebp : qualité q, méthode 4, comme cwebp -q (défaut 75)\n"
    "    avif           libavif sur libaom, 4:4:4, vitesse 6 : quantificateur AV1\n"
    "                   (100 - q) x 63 / 100 arrondi, comme sa qualité (défaut 60)\n"
    "    jxl            libjxl, effort 7 : distance de cjxl -q, 0,1 + (100 - q) x 0,09 dès\n"
    "                   q30, au plus 15 (défaut 90, distance 1)\n"
    "    png            libpng, niveau par défaut ; deflate : zlib niveau 6 du bitmap\n"
    "    webp-lossless  libwebp sans perte, comme cwebp -lossless ; jxl-lossless : libjxl\n"
    "                   sans perte, effort 5\n"
    "  --quality     qualités des techniques avec pertes séparées par des virgules, 1 à 100\n"
    "                ou default (JKAV : tables par défaut ; les autres : défaut de leur outil) ;\n"
    "                10,25,50,75,90,100 par défaut\n"
    "  --techniques  parmi jkav, jpeg, jpeg2000, webp, avif, jxl, pkav, png, rkav-horizontal,\n"
    "                rkav-vertical, rkav (les deux sens), wkav, deflate, webp-lossless,\n"
    "                jxl-lossless ; toutes par défaut ; --techniques seul les décrit\n"
    "  --threshold   seuil de répétition RKAV, 1 à 9 ; 2 par défaut\n"
    "  --format      table (par défaut), csv (une ligne par image et technique) ou json (un\n"
    "                objet par ligne ; psnr null quand l'aller-retour est exact)\n"
    "  --jobs        techniques mesurées en même temps ; le nombre de cœurs par défaut\n"
    "  --bd-rate     pour chaque image, le BD-rate de chaque technique avec pertes contre\n"
    "                l'ancre, en PSNR et en SSIM : écart moyen de débit à qualité égale\n"
    "                (ajustement cubique de log10(bits/px), au moins 4 points, allers-retours\n"
    "                exacts exclus) ; csv : une seconde table après la première\n"
    "  --anchor      l'ancre du BD-rate, une technique avec pertes ; jpeg par défaut\n"
    "  --summary     après toutes les images, la moyenne des BD-rates et, pour les\n"
    "                techniques sans perte, celle des bits par pixel\n"
    "  Statut 1 si une image n'a pas pu être lue (les autres sont traitées).\n";

// The settings of one `kav bench`.
struct BenchSettings {
    techniques::RunOptions options;
    BenchFormat format = BenchFormat::Table;
    std::int32_t jobs = std::int32_t(std::max(1u, std::thread::hardware_concurrency()));
    bool bdRate = false;
    bool summary = false;
    Family anchor = Family::Jpeg;
};

// A picture to bench, and whether it came out of a folder (and so is read by its contents
// whatever its name).
struct BenchInput {
    std::string path;
    bool fromFolder = false;
};

// Every technique's key, for the messages.
std::string TechniqueKeys() {
    std::string keys;
    for (const Family family : techniques::AllFamilies())
        keys += std::string(keys.empty() ? "" : ", ") + techniques::FamilyKey(family);
    return keys + ", rkav";
}

// What `kav bench --techniques` prints: one technique a line.
std::string TechniqueList() {
    std::vector<std::vector<std::string>> lines;
    for (const Family family : techniques::AllFamilies())
        lines.push_back({techniques::FamilyKey(family), techniques::FamilyDisplayName(family),
                         techniques::IsStandard(family) ? "standard" : "KAV",
                         techniques::IsLossy(family) ? "avec pertes" : "sans perte"});
    lines.push_back({"rkav", "RKAV horizontal et vertical", "KAV", "sans perte"});
    return AlignedColumns(lines, 99);
}

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');) items.push_back(item);
    if (!list.empty() && list.back() == ',') items.emplace_back();
    return items;
}

// Fills options from the command line; false after printing what is wrong.
bool ParseBenchOptions(const Arguments& args, BenchSettings& settings) {
    techniques::RunOptions& options = settings.options;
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
                Fail("technique inconnue : \"" + item + "\" (" + TechniqueKeys() + ")", kUsage);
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
        settings.format = *named;
    }
    if (const auto count = args.Option("jobs")) {
        const auto value = ParseInteger(*count, 1, kMaxJobs, "nombre de tâches");
        if (!value) return false;
        settings.jobs = std::int32_t(*value);
    }
    settings.bdRate = args.Flag("bd-rate");
    settings.summary = args.Flag("summary");
    if (const auto anchor = args.Option("anchor")) {
        const auto family = techniques::FamilyFromKey(*anchor);
        if (!family || !techniques::IsLossy(*family)) {
            Fail("ancre inconnue : \"" + *anchor + "\" (une technique avec pertes)", kUsage);
            return false;
        }
        settings.anchor = *family;
    }
    return true;
}

// The pictures named: a file as it is, a folder as every file inside it (subfolders too), in
// the order of their paths. A folder that cannot be listed is named on standard error; false
// then.
bool ExpandFolders(const std::vector<std::string>& names, std::vector<BenchInput>& inputs) {
    namespace fs = std::filesystem;
    bool listed = true;
    for (const std::string& name : names) {
        std::error_code error;
        if (!fs::is_directory(name, error)) {
            inputs.push_back({name, false});
            continue;
        }
        std::string reason;
        std::vector<std::string> files = techniques::FolderFiles(name, reason);
        if (!reason.empty()) {
            Fail("impossible de lire le dossier " + name + " : " + reason);
            listed = false;
        }
        for (std::string& file : files) inputs.push_back({std::move(file), true});
    }
    return listed;
}

// The pictures of one `kav bench`, shared by its workers.
class BenchRun {
  public:
    BenchRun(std::vector<BenchInput> inputs, BenchSettings settings)
        : inputs_(std::move(inputs)),
          settings_(std::move(settings)),
          order_(LargestFirst(inputs_)),
          reports_(inputs_.size()),
          csvTails_(inputs_.size()),
          measured_(inputs_.size()),
          done_(inputs_.size(), false),
          totalSteps_(inputs_.size() * techniques::PlannedTechniques(settings_.options).size()),
          showProgress_(isatty(STDERR_FILENO) != 0) {}

    // Runs every picture on `jobs` threads; false when a picture could not be read.
    bool Run() {
        std::fputs(ReportHeader(settings_.format).c_str(), stdout);
        {
            // More threads than techniques would have nothing to do.
            const auto threads =
                std::min(std::size_t(settings_.jobs), std::max<std::size_t>(totalSteps_, 1));
            techniques::WorkPool pool{std::int32_t(threads)};
            for (const std::size_t index : order_)
                pool.Post([this, &pool, index] { Start(pool, index); });
        }
        ClearProgress();
        PrintEnd();
        return allRead_;
    }

  private:
    // What the summary needs of one picture.
    struct Measured {
        bool read = false;
        std::vector<techniques::TechniqueResult> rows;
        std::vector<techniques::BdRateRow> bdRates;
    };

    bool WantsBdRates() const { return settings_.bdRate || settings_.summary; }

    // The pictures' indices, largest file first: the last pictures taken are then the small
    // ones, and the threads finish close together.
    static std::vector<std::size_t> LargestFirst(const std::vector<BenchInput>& inputs) {
        std::vector<std::uintmax_t> sizes;
        for (const BenchInput& input : inputs) {
            std::error_code error;
            const auto size = std::filesystem::file_size(input.path, error);
            sizes.push_back(error ? 0 : size);
        }
        std::vector<std::size_t> order(inputs.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
        return order;
    }

    // Reads the picture; false after saying why not. A file out of a folder whose name kav
    // does not know goes to the general reader, which tells a picture by its contents.
    bool Read(const BenchInput& input, sImage& picture) {
        const PictureRoute route = InputRoute(input.path);
        const bool known = route != PictureRoute::None || input.fromFolder;
        const Status status =
            known ? ReadPicture(input.path, picture, nullptr, route == PictureRoute::None)
                  : Status();
        if (known && status.Ok()) return true;
        const std::lock_guard lock(mutex_);
        ClearProgress();
        if (!known) {
            FailUnknownInput(input.path, kFailure);
        } else {
            FailRead(status, input.path);
            // Among many pictures the file must be named, where the reader's message does not.
            if (status.Message().find(input.path) == std::string::npos)
                Fail("image non lue : " + input.path);
        }
        DrawProgress();
        return false;
    }

    // Reads a picture and spreads its techniques over the pool's threads (before the reading
    // of the next picture); Finish follows once they are all done.
    void Start(techniques::WorkPool& pool, std::size_t index) {
        auto picture = std::make_shared<sImage>();
        if (!Read(inputs_[index], *picture))
            return Finish(index, {inputs_[index].path, 0, 0, {}}, false);
        PictureResults results{inputs_[index].path, picture->Width, picture->Height, {}};
        techniques::PostTechniques(
            pool, std::move(picture), settings_.options, {},
            [this](std::size_t, const techniques::TechniqueResult&) {
                const std::lock_guard lock(mutex_);
                ++steps_;
                DrawProgress();
            },
            [this, index, results = std::move(results)](
                std::vector<techniques::TechniqueResult> rows, bool) mutable {
                results.rows = std::move(rows);
                Finish(index, std::move(results), true);
            });
    }

    // Reports a picture, read or not, and prints what can be printed.
    void Finish(std::size_t index, PictureResults results, bool read) {
        const std::string& path = inputs_[index].path;
        Measured measured;
        if (read && WantsBdRates())
            measured.bdRates = techniques::PictureBdRates(results.rows, settings_.anchor);
        std::string report = read ? ReportPicture(settings_.format, results) : std::string();
        std::string csvTail;
        if (read && settings_.bdRate) {
            std::string& into = settings_.format == BenchFormat::Csv ? csvTail : report;
            into += ReportBdRates(settings_.format, path, measured.bdRates);
        }
        if (read && settings_.summary) {
            measured.read = true;
            measured.rows = std::move(results.rows);
        }

        const std::lock_guard lock(mutex_);
        if (!read) {
            allRead_ = false;
            steps_ += techniques::PlannedTechniques(settings_.options).size();
        }
        reports_[index] = std::move(report);
        csvTails_[index] = std::move(csvTail);
        measured_[index] = std::move(measured);
        done_[index] = true;
        ++pictures_;
        PrintFinished();
    }

    // Prints, in order, the pictures done that nothing before them holds back.
    void PrintFinished() {
        ClearProgress();
        for (; printed_ < inputs_.size() && done_[printed_]; ++printed_) {
            std::fputs(reports_[printed_].c_str(), stdout);
            reports_[printed_].clear();
        }
        std::fflush(stdout);
        DrawProgress();
    }

    // After every picture: CSV's second table, and the summary (added in the pictures' order,
    // so that the means do not depend on the threads).
    void PrintEnd() {
        const bool csv = settings_.format == BenchFormat::Csv;
        std::string out;
        if (csv && (settings_.bdRate || settings_.summary)) {
            out += '\n';
            out += BdRateCsvHeader();
        }
        for (const std::string& tail : csvTails_) out += tail;
        if (settings_.summary) {
            techniques::BenchSummary summary;
            std::size_t pictures = 0;
            for (const Measured& m : measured_)
                if (m.read) {
                    summary.Add(m.rows, m.bdRates);
                    ++pictures;
                }
            out += ReportSummary(settings_.format, summary, pictures);
        }
        std::fputs(out.c_str(), stdout);
        std::fflush(stdout);
    }

    void ClearProgress() {
        if (showProgress_) std::fputs("\r\033[K", stderr);
    }
    void DrawProgress() {
        if (!showProgress_) return;
        std::fprintf(stderr, "\rkav bench : %zu/%zu images, %zu/%zu techniques", pictures_,
                     inputs_.size(), steps_, totalSteps_);
        std::fflush(stderr);
    }

    const std::vector<BenchInput> inputs_;
    const BenchSettings settings_;
    const std::vector<std::size_t> order_;  // the order in which the pictures are taken

    std::mutex mutex_;  // guards what follows, standard output and standard error
    std::vector<std::string> reports_;
    std::vector<std::string> csvTails_;  // the rows of CSV's second table, per picture
    std::vector<Measured> measured_;     // with --summary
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
    static constexpr const char* kKnown[] = {"quality", "techniques", "threshold",
                                             "format",  "jobs",       "anchor"};
    static constexpr const char* kFlags[] = {"bd-rate", "summary"};
    if (!argv.empty() && argv.back() == "--techniques") {
        std::fputs(TechniqueList().c_str(), stdout);
        return kSuccess;
    }
    const auto args = ParseArguments(argv, kKnown, kFlags);
    if (!args) return kUsage;
    if (args->help) {
        std::fputs(kBenchHelp, stdout);
        return kSuccess;
    }
    if (args->positional.empty()) return Fail("bench attend au moins une IMAGE", kUsage);
    BenchSettings settings;
    if (!ParseBenchOptions(*args, settings)) return kUsage;
    techniques::RunOptions& options = settings.options;
    if (options.Qualities.empty() || options.Families.empty())
        return Fail("--quality et --techniques attendent au moins un élément", kUsage);
    // The BD-rates need the anchor's curve.
    if ((settings.bdRate || settings.summary) &&
        std::find(options.Families.begin(), options.Families.end(), settings.anchor) ==
            options.Families.end())
        options.Families.push_back(settings.anchor);
    std::vector<BenchInput> inputs;
    const bool listed = ExpandFolders(args->positional, inputs);
    BenchRun run(std::move(inputs), std::move(settings));
    return run.Run() && listed ? kSuccess : kFailure;
}

}  // namespace kav::cli
