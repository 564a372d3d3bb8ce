// kav convert and kav info.
#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/image_formats.h"
#include "image/messages.h"
#include "rle/rkav_image.h"

namespace kav::cli {
namespace {

// Printed by Help when convert receives --help; the routes and ranges it names are enforced by
// ParseWriteOptions and the route checks, not by this text.
constexpr const char* kConvertHelp =
    "usage : kav convert ENTRÉE SORTIE [--quality N|default] [--direction horizontal|vertical]\n"
    "                    [--threshold K] [--import]\n"
    "  ENTRÉE : .bmp .jkav .pkav .rkav, et par le lecteur d'images général .png .jpg .jpeg\n"
    "           .gif .pbm .pgm .ppm .pnm .tif .tiff .webp\n"
    "  SORTIE : .bmp .jkav .pkav .rkav, et par le lecteur d'images général .png .jpg .jpeg\n"
    "           .ppm .tif .tiff .webp (WebP sans perte ; JPEG à la qualité de --quality)\n"
    "  --quality    JKAV : 1 à 100 (au-delà : 100) ou default (tables par défaut) ; 80 par défaut\n"
    "               JPEG : 1 à 100, ou default (75, celle de la bibliothèque JPEG) ; 80 par "
    "défaut\n"
    "  --direction  RKAV : horizontal (par défaut) ou vertical\n"
    "  --threshold  RKAV : seuil de répétition K, 1 à 9 ; 2 par défaut\n"
    "  --import     lit l'entrée, .bmp compris (toutes ses variantes), par le lecteur d'images\n"
    "               général\n"
    "  Une sortie .bmp est toujours écrite en 24 bits par pixel.\n";
// Printed by Help when info receives --help.
constexpr const char* kInfoHelp =
    "usage : kav info FICHIER [--import]\n"
    "  Affiche les lignes du tableau d'informations de l'image, une \"libellé: valeur\" par "
    "ligne.\n"
    "  --import     lit le fichier, .bmp compris, par le lecteur d'images général\n";

// Help goes to standard output and always succeeds.
int Help(const char* text) {
    std::fputs(text, stdout);
    return kSuccess;
}

// Removes leading spaces only; trailing spaces stay. For example, "  24 bits " becomes "24 bits ",
// and a label made only of spaces becomes empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Each absent option keeps the PictureWriteOptions default. On a bad value the message is printed
// here and false is returned, so the caller only returns kUsage.
bool ParseWriteOptions(const Arguments& args, PictureWriteOptions& options) {
    if (const auto quality = args.Option("quality")) {
        if (*quality == "default") {
            // Quality 0 stands for "default" and is passed on to the writers as such.
            options.quality = 0;
        } else {
            const auto value = ParseInteger(*quality);
            // Values above 100 are clamped rather than refused, so 250 becomes 100. Zero,
            // negatives and non-integers are refused.
            if (!value || *value < 1) {
                Fail("qualité invalide : " + *quality + " (1 à 100 ou default)", kUsage);
                return false;
            }
            options.quality = std::uint8_t(*value > 100 ? 100 : *value);
        }
    }
    if (const auto direction = args.Option("direction")) {
        if (*direction != "horizontal" && *direction != "vertical") {
            Fail("direction invalide : " + *direction + " (horizontal ou vertical)", kUsage);
            return false;
        }
        options.vertical = *direction == "vertical";
    }
    if (const auto threshold = args.Option("threshold")) {
        // This ParseInteger overload checks the range 1 to 9 itself and prints its own refusal, so
        // no second message is added here.
        const auto value = ParseInteger(*threshold, 1, 9, "seuil");
        if (!value) return false;
        options.threshold = std::uint8_t(*value);
    }
    return true;
}

// A refusal whose text does not name the file (the codecs' readers speak of "the file") names
// it in front: "« path » : Ce n'est pas le bon type de fichier".
Status NamingFile(const Status& refusal, const std::string& path) {
    const std::string& text = refusal.Text();
    // The status is returned unchanged when the file could not be opened, when it has no text, or
    // when its text already contains the file's bare name.
    if (refusal.Kind() == StatusKind::CannotOpen || text.empty() ||
        text.find(FileNameOnly(path)) != std::string::npos)
        return refusal;
    return Status::Failure(refusal.Kind(), "« " + path + " » : " + text);
}

// Reads path as convert and info do: a refusal is printed, naming the file.
std::optional<int> ReadOrFail(const std::string& path, sImage& image, bool import) {
    const Status read = ReadPicture(path, image, nullptr, import);
    // The exit code comes from FailRead, which may add the line about the general reader for
    // refused bitmaps.
    if (!read) return FailRead(NamingFile(read, path), path);
    // The picture is there, its end black: said as the workbench says it, and the command
    // goes on.
    if (read.Truncated()) {
        // The path replaces the first "%1" of the message template.
        const std::string_view text = msg::kEndedEarly;
        const std::size_t at = text.find("%1");
        std::string warning(text.substr(0, at));
        warning.append(path).append(text.substr(at + 2));
        Warn(warning);
    }
    // nullopt tells the caller the picture is in image and the command should continue.
    return std::nullopt;
}

}  // namespace

int RunConvert(std::span<const std::string> argv) {
    static constexpr const char* kKnown[] = {"quality", "direction", "threshold"};
    // kImportFlag allows --import alongside the three valued options.
    const auto args = ParseArguments(argv, kKnown, kImportFlag);
    if (!args) return kUsage;
    if (args->help) return Help(kConvertHelp);
    if (args->positional.size() != 2) return Fail("convert attend ENTRÉE et SORTIE", kUsage);
    const std::string& in = args->positional[0];
    const std::string& out = args->positional[1];
    PictureWriteOptions options;
    // Options are checked before the file types, so a bad option is reported even when a path is
    // also wrong.
    if (!ParseWriteOptions(*args, options)) return kUsage;
    const bool import = args->Flag("import");
    // Both routes are checked before any file is opened or created.
    if (InputRoute(in, import) == PictureRoute::None) return FailUnknownInput(in, kUsage);
    if (OutputRoute(out) == PictureRoute::None)
        return Fail("type de fichier de sortie non reconnu : " + out, kUsage);
    if (RefusesOutputOverInput(out, {in})) return kFailure;
    // The streaming route never holds the whole picture. The read status is checked before the
    // write status, so a read refusal takes precedence.
    if (ConvertsRkavToBitmap(in, out, import)) {
        const RkavToBitmap converted = ConvertRKAVToBitmap(in, out);
        if (!converted.read) return FailRead(converted.read, in);
        if (!converted.written) return Fail(converted.written, kCannotWrite + out);
        return kSuccess;
    }
    // When coded is false, for example for a bitmap that is not 24-bit, nothing has been reported
    // and the conversion falls through to the whole-picture path below.
    if (ConvertsBitmapToRkav(in, out, import)) {
        const BitmapToRkav converted =
            ConvertBitmapToRKAV(in, out, options.vertical, options.threshold);
        if (converted.coded) {
            // Only this route's read refusal goes through NamingFile; the RKAV-to-bitmap route
            // above passes its read status unchanged.
            if (!converted.read) return FailRead(NamingFile(converted.read, in), in);
            if (!converted.written) return Fail(converted.written, kCannotWrite + out);
            return kSuccess;
        }
    }
    sImage image;
    // An engaged result is the exit code of a read that was already reported.
    if (const auto failed = ReadOrFail(in, image, import)) return *failed;
    if (Status written = WritePicture(out, image, options); !written)
        return Fail(written, kCannotWrite + out);
    return kSuccess;
}

int RunInfo(std::span<const std::string> argv) {
    // info accepts no valued options, only the --import flag.
    const auto args = ParseArguments(argv, {}, kImportFlag);
    if (!args) return kUsage;
    if (args->help) return Help(kInfoHelp);
    if (args->positional.size() != 1) return Fail("info attend un FICHIER", kUsage);
    const std::string& path = args->positional[0];
    const bool import = args->Flag("import");
    if (InputRoute(path, import) == PictureRoute::None) return FailUnknownInput(path, kUsage);
    std::vector<InfoRow> rows;
    // Rows are printed only if the whole description succeeded, so a failure prints none.
    if (Status described = DescribePicture(path, rows, import); !described)
        return FailRead(NamingFile(described, path), path);
    for (const InfoRow& row : rows)
        std::printf("%s: %s\n", Trim(row.Label).c_str(), Trim(row.Value).c_str());
    return kSuccess;
}

}  // namespace kav::cli
