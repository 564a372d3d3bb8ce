// kav compare: the EQM of two pictures and, on request, how else they differ.
#include <cstdio>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/image_formats.h"
#include "image/compare.h"
#include "metrics/comparison.h"
#include "metrics/difference_picture.h"
#include "techniques/measure_text.h"

namespace kav::cli {
namespace {

using techniques::Fixed;
using techniques::PsnrText;
namespace text = techniques::text;

constexpr const char* kCompareHelp =
    "usage : kav compare A B [--metrics] [--diff SORTIE [--heatmap] [--gain G]] [--import]\n"
    "  Affiche \"EQM = N\", l'erreur quadratique moyenne (-1 si les tailles diffèrent).\n"
    "  --metrics  ajoute l'EQM réelle (globale et par canal), le PSNR, le SSIM, l'écart\n"
    "             maximal et le nombre de pixels différents\n"
    "  --diff     écrit l'image des différences : |A - B| par canal, multiplié par le gain\n"
    "  --heatmap  l'image des différences en fausses couleurs (viridis), du violet au jaune\n"
    "  --gain     1 à 255 ; 8 par défaut\n"
    "  --import   lit A et B, .bmp compris, par le lecteur d'images général\n"
    "  Statut 1 si les tailles diffèrent avec --metrics ou --diff.\n";

// The labels of the lines after "EQM = N".
constexpr const char* kRealMse = "EQM réelle";
constexpr const char* kPsnr = "PSNR";
constexpr const char* kSsim = "SSIM";
constexpr const char* kMaxDifference = "Écart maximal";
constexpr const char* kDifferingPixels = "Pixels différents";
constexpr const char* kNoDifferencePicture = "tailles différentes : pas d'image des différences";

// Upper bound of --gain, matching "1 à 255" in the help.
constexpr std::int32_t kMaxGain = 255;

// Without a comparison, each of the five labels is printed with text::kDifferentSizes, so scripts
// always get the same lines. ChannelMse is read as red, green and blue for indices 0, 1 and 2.
// pixels is only the "sur" total.
void PrintMetrics(const std::optional<metrics::Comparison>& comparison, std::int64_t pixels) {
    if (!comparison) {
        for (const char* label : {kRealMse, kPsnr, kSsim, kMaxDifference, kDifferingPixels})
            std::printf("%s = %s\n", label, text::kDifferentSizes);
        return;
    }
    const metrics::PictureError& error = comparison->Error;
    std::printf("%s = %s (rouge %s, vert %s, bleu %s)\n", kRealMse, Fixed(error.Mse, 4).c_str(),
                Fixed(error.ChannelMse[0], 4).c_str(), Fixed(error.ChannelMse[1], 4).c_str(),
                Fixed(error.ChannelMse[2], 4).c_str());
    std::printf("%s = %s dB\n", kPsnr, PsnrText(comparison->Psnr, 4).c_str());
    std::printf("%s = %s\n", kSsim, Fixed(comparison->Ssim, 6).c_str());
    std::printf("%s = %d\n", kMaxDifference, error.MaxDifference);
    std::printf("%s = %lld sur %lld\n", kDifferingPixels,
                static_cast<long long>(error.DifferingPixels), static_cast<long long>(pixels));
}

}  // namespace

// All command-line and path checks come before either picture is read. A usage error therefore
// never opens the files, and the diff output is checked against A and B before anything is
// written.
int RunCompare(std::span<const std::string> argv) {
    static constexpr const char* kKnown[] = {"diff", "gain"};
    static constexpr const char* kFlags[] = {"metrics", "heatmap", "import"};
    const auto args = ParseArguments(argv, kKnown, kFlags);
    if (!args) return kUsage;
    if (args->help) {
        std::fputs(kCompareHelp, stdout);
        return kSuccess;
    }
    if (args->positional.size() != 2) return Fail("compare attend deux fichiers", kUsage);
    const bool import = args->Flag("import");
    for (const std::string& path : args->positional)
        if (InputRoute(path, import) == PictureRoute::None) return FailUnknownInput(path, kUsage);
    const std::optional<std::string> diff = args->Option("diff");
    if (diff && OutputRoute(*diff) == PictureRoute::None)
        return Fail("type de fichier de sortie non reconnu : " + *diff, kUsage);
    // --heatmap or --gain without --diff is a usage error rather than being silently ignored.
    if (!diff && (args->Flag("heatmap") || args->Option("gain")))
        return Fail("--heatmap et --gain vont avec --diff", kUsage);
    if (diff && RefusesOutputOverInput(*diff, {args->positional[0], args->positional[1]}))
        return kFailure;
    // Used when --gain is absent; the help gives 8 as the default.
    std::int32_t gain = metrics::kDefaultGain;
    if (const auto given = args->Option("gain")) {
        const auto value = ParseInteger(*given, 1, kMaxGain, "gain");
        if (!value) return kUsage;
        gain = std::int32_t(*value);
    }

    sImage a, b;
    // Reads A, then B. The first failure stops the command, and FailRead may add the --import hint
    // for a bitmap.
    for (auto [path, picture] : {std::pair{&args->positional[0], &a}, {&args->positional[1], &b}})
        if (Status read = ReadPicture(*path, *picture, nullptr, import); !read)
            return FailRead(read, *path);
    // Printed whatever the sizes, so a size mismatch shows here as "EQM = -1" according to the
    // help.
    std::printf("EQM = %d\n", CompareImages(a, b));
    // Only the final status depends on this; the difference picture checks sizes itself.
    const bool sameSize = a.Width == b.Width && a.Height == b.Height;
    if (args->Flag("metrics"))
        PrintMetrics(metrics::ComparePictures(a, b), std::int64_t(a.Width) * a.Height);
    if (diff) {
        // Both builders take the same gain. An empty result (sizes differ) prints
        // kNoDifferencePicture with kFailure, after the EQM line and any metrics are already out.
        const auto picture = args->Flag("heatmap") ? metrics::HeatMapPicture(a, b, gain)
                                                   : metrics::DifferencePicture(a, b, gain);
        if (!picture) return Fail(kNoDifferencePicture);
        if (Status written = WritePicture(*diff, *picture, {}); !written)
            return Fail(written, kCannotWrite + *diff);
    }
    // Plain "EQM = -1" stays a success, as it always was; the measures need equal sizes.
    if (!sameSize && args->Flag("metrics")) return kFailure;
    return kSuccess;
}

}  // namespace kav::cli
