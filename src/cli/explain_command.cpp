// kav explain: where every bit of a technique's file goes.
#include <cstdio>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/explain_report.h"
#include "cli/image_formats.h"
#include "explain/bits_map.h"
#include "explain/explain.h"

namespace kav::cli {
namespace {

constexpr const char* kExplainHelp =
    "usage : kav explain IMAGE --technique T [--quality Q|default] [--threshold K] [--block N]\n"
    "                    [--map SORTIE] [--format text|json] [--import]\n"
    "  Code l'image comme la technique le fait (le fichier est celui qu'écrit kav convert,\n"
    "  ou pour wkav kav convert IMAGE x.bmp puis kav lzw compress) et dit où va chacun de ses\n"
    "  bits : l'en-tête, chaque sorte de symbole du format, chaque bloc de l'image.\n"
    "  --technique  jkav, pkav, rkav-horizontal, rkav-vertical ou wkav\n"
    "  --quality    JKAV : 1 à 100 (au-delà : 100) ou default ; 80 par défaut\n"
    "  --threshold  RKAV : seuil de répétition K, 1 à 9 ; 2 par défaut\n"
    "  --block      côté des blocs en pixels, 1 à 65535 ; 16 par défaut\n"
    "  --map        écrit la carte des bits par pixel de chaque bloc (viridis, du violet au\n"
    "               jaune) sur l'image assombrie, avec son échelle ; PNG sans extension\n"
    "  --format     text (par défaut) ou json (un objet : technique, options, width, height,\n"
    "               file_bytes, header_bits, parts, block, columns, rows, bits)\n"
    "  --import     lit l'image, .bmp compris, par le lecteur d'images général\n";

// Upper bound of --block, matching "1 à 65535" in the help.
constexpr std::int32_t kMaxBlock = 65535;

// Fills options from the command line. --technique is required, and any option left out keeps the
// value already in options. Every refusal is printed with kUsage, and false tells the caller to
// return kUsage.
bool ParseExplainOptions(const Arguments& args, explain::Options& options) {
    const auto technique = args.Option("technique");
    if (!technique) {
        Fail("explain attend --technique (jkav, pkav, rkav-horizontal, rkav-vertical, wkav)",
             kUsage);
        return false;
    }
    // nullopt for a key that is not a known technique; the message then lists the accepted keys.
    const auto method = explain::MethodFromKey(*technique);
    if (!method) {
        Fail("technique inconnue : " + *technique +
                 " (jkav, pkav, rkav-horizontal, rkav-vertical, wkav)",
             kUsage);
        return false;
    }
    options.method = *method;
    // "default" stores 0, which TechniqueName and ExplainJson show as the default quality. A
    // number below 1 is refused and one above 100 is clamped, so 250 becomes 100. The value is
    // stored whatever the technique.
    if (const auto quality = args.Option("quality"); quality && *quality != "default") {
        const auto value = ParseInteger(*quality);
        if (!value || *value < 1) {
            Fail("qualité invalide : " + *quality + " (1 à 100 ou default)", kUsage);
            return false;
        }
        options.quality = std::int32_t(*value > 100 ? 100 : *value);
    } else if (quality) {
        options.quality = 0;
    }
    // Both bounds are inclusive; "0" prints "seuil invalide : 0 (1 à 9)".
    if (const auto threshold = args.Option("threshold")) {
        const auto value = ParseInteger(*threshold, 1, 9, "seuil");
        if (!value) return false;
        options.threshold = std::int32_t(*value);
    }
    if (const auto block = args.Option("block")) {
        const auto value = ParseInteger(*block, 1, kMaxBlock, "bloc");
        if (!value) return false;
        options.block = std::int32_t(*value);
    }
    return true;
}

// The map's file: PNG when the name has no extension.
std::string MapPath(const std::string& given) {
    // "carte" becomes "carte.png", while "carte.bmp" stays as given and is written by its own
    // type.
    return UpperExtension(given).empty() ? given + ".png" : given;
}

}  // namespace

// Checks run in a fixed order before the picture is read: arguments, help, a single IMAGE,
// options, format, input kind, map kind and whether the map overwrites the input. Then the picture
// is read and coded, the report is printed, and finally the map is written.
int RunExplain(std::span<const std::string> argv) {
    static constexpr const char* kKnown[] = {"technique", "quality", "threshold",
                                             "block",     "map",     "format"};
    const auto args = ParseArguments(argv, kKnown, kImportFlag);
    if (!args) return kUsage;
    if (args->help) {
        std::fputs(kExplainHelp, stdout);
        return kSuccess;
    }
    if (args->positional.size() != 1) return Fail("explain attend une IMAGE", kUsage);
    const std::string& path = args->positional[0];
    explain::Options options;
    if (!ParseExplainOptions(*args, options)) return kUsage;
    // Without --format the text report is used.
    const std::string format = args->Option("format").value_or("text");
    if (format != "text" && format != "json")
        return Fail("format invalide : " + format + " (text ou json)", kUsage);
    const bool import = args->Flag("import");
    if (InputRoute(path, import) == PictureRoute::None) return FailUnknownInput(path, kUsage);
    const std::optional<std::string> map =
        args->Option("map") ? std::optional(MapPath(*args->Option("map"))) : std::nullopt;
    if (map && OutputRoute(*map) == PictureRoute::None)
        return Fail("type de fichier de sortie non reconnu : " + *map, kUsage);
    // The check uses the path after ".png" may have been added, which is the file that would be
    // written.
    if (map && RefusesOutputOverInput(*map, {path})) return kFailure;

    sImage picture;
    if (Status read = ReadPicture(path, picture, nullptr, import); !read)
        return FailRead(read, path);
    explain::Explanation explanation;
    // Explain fills explanation. Its own message wins over the fallback naming the image.
    if (Status explained = explain::Explain(picture, options, explanation); !explained)
        return Fail(explained, "impossible de coder l'image " + path);
    // The report goes to standard output before the map is written. A failing map write still
    // leaves the full report printed, but the command returns kFailure.
    const std::string report = format == "json" ? ExplainJson(options, explanation.account)
                                                : ExplainText(options, explanation.account);
    std::fputs(report.c_str(), stdout);
    if (map) {
        // The map is built from the decoded picture and the per-block bits of the account.
        const sImage bitsMap = explain::BitsMap(picture, explanation.account);
        if (Status written = WritePicture(*map, bitsMap, {}); !written)
            return Fail(written, kCannotWrite + *map);
    }
    return kSuccess;
}

}  // namespace kav::cli
