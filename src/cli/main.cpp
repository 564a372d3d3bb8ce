// kav: the codecs of the workbench for scripts and headless machines.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "kav_version.h"

namespace {

// Printed to standard error with kUsage when no command is given, and to standard output with
// kSuccess for --help or -h.
constexpr const char* kUsageText =
    "KAV Compression graphique, en ligne de commande.\n"
    "\n"
    "usage : kav COMMANDE [ARGUMENTS]\n"
    "  convert ENTRÉE SORTIE [options]   convertit une image (.bmp .jkav .pkav .rkav, et .png\n"
    "                                    .jpg .gif .tif .webp ... par le lecteur d'images\n"
    "                                    général)\n"
    "  lzw compress|decompress ENTRÉE SORTIE [options]\n"
    "                                    compresse ou restaure un fichier quelconque (.wkav)\n"
    "  info FICHIER                      affiche les informations d'une image\n"
    "  compare A B [options]             affiche l'erreur quadratique moyenne (EQM) et,\n"
    "                                    sur demande, PSNR, SSIM et l'image des différences\n"
    "  bench IMAGE|DOSSIER... [options]  compare toutes les techniques sur des images\n"
    "  explain IMAGE --technique T [options]\n"
    "                                    dit où vont les bits du fichier d'une technique,\n"
    "                                    par sorte de symbole et par bloc de l'image\n"
    "\n"
    "kav COMMANDE --help détaille chaque commande.\n"
    "kav --version affiche la version.\n";

// One subcommand: the word that selects it and its runner, which receives only the arguments after
// that word.
struct Command {
    const char* name;
    int (*run)(std::span<const std::string>);
};

// Searched in order by exact name; the names are distinct, so the order does not change which
// runner is chosen.
constexpr Command kCommands[] = {
    {"convert", kav::cli::RunConvert}, {"info", kav::cli::RunInfo},
    {"compare", kav::cli::RunCompare}, {"lzw", kav::cli::RunLzw},
    {"bench", kav::cli::RunBench},     {"explain", kav::cli::RunExplain},
};

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is checked for help or version, so "kav convert --help" reaches the
    // convert runner.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kUsageText, argc < 2 ? stderr : stdout);
        return argc < 2 ? kav::cli::kUsage : kav::cli::kSuccess;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("kav %s\n", kav::kVersion);
        return kav::cli::kSuccess;
    }
    // Every argument after the command word is copied into owned strings for the runner's span.
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& command : kCommands)
        if (command.name == std::string(argv[1])) return command.run(args);
    // An unmatched command word is a usage error, printed with the word as given.
    return kav::cli::Fail(std::string("commande inconnue : ") + argv[1], kav::cli::kUsage);
}
