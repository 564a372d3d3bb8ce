// kav lzw compress|decompress: the LZW codec on any file.
#include <cstdio>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "lzw/messages.h"
#include "lzw/wkav.h"

namespace kav::cli {
namespace {

// Printed to standard output, with kSuccess, when --help is given, whether or not a mode word
// comes first.
constexpr const char* kLzwHelp =
    "usage : kav lzw compress ENTRÉE SORTIE [--dictionary 1024|2048|4096|8192] [--packet N]\n"
    "        kav lzw decompress ENTRÉE SORTIE [--packet N]\n"
    "  compress     compresse un fichier quelconque en fichier WKAV\n"
    "  decompress   restaure le fichier contenu dans un fichier WKAV\n"
    "  --dictionary taille du dictionnaire : 1024, 2048, 4096 ou 8192 ; 4096 par défaut\n"
    "  --packet     taille des paquets lus, 1 à 8192 octets ; 4096 par défaut\n"
    "  Affiche le gain de compression en pour cent.\n";

// Reads --name into value; false (after the message) when it is not an integer accepted by valid.
template <typename Valid>
bool ReadSize(const Arguments& args, const char* name, const char* refusal, Valid valid,
              std::int32_t& value) {
    const auto text = args.Option(name);
    // An absent option leaves value at its default and counts as success.
    if (!text) return true;
    const auto parsed = ParseInteger(*text);
    if (!parsed || !valid(*parsed)) {
        // The message is the refusal text followed by the rejected option text, reported with the
        // usage exit code.
        Fail(refusal + *text, kUsage);
        return false;
    }
    // Narrowed only after valid has accepted the parsed value.
    value = std::int32_t(*parsed);
    return true;
}

}  // namespace

int RunLzw(std::span<const std::string> argv) {
    // Anything other than these two words leaves both flags false; the mode check is deferred
    // until after --help is handled.
    const bool compress = !argv.empty() && argv[0] == "compress";
    const bool decompress = !argv.empty() && argv[0] == "decompress";
    static constexpr const char* kCompressOptions[] = {"dictionary", "packet"};
    static constexpr const char* kDecompressOptions[] = {"packet"};
    // The mode word is skipped only when recognised. Without a recognised mode, only --packet is a
    // known option, as for decompress.
    const auto args = ParseArguments(argv.subspan(compress || decompress ? 1 : 0),
                                     compress ? std::span<const char* const>(kCompressOptions)
                                              : std::span<const char* const>(kDecompressOptions));
    if (!args) return kUsage;
    if (args->help) {
        std::fputs(kLzwHelp, stdout);
        return kSuccess;
    }
    if (!compress && !decompress) return Fail("lzw attend compress ou decompress", kUsage);
    if (args->positional.size() != 2) return Fail("lzw attend ENTRÉE et SORTIE", kUsage);

    lzw::CDCType options;
    options.Compress = compress;
    options.InputName = args->positional[0];
    options.OutputName = args->positional[1];
    // The packet size is read first, and a refusal stops before the dictionary is read. For
    // decompress, --dictionary is unknown to ParseArguments, so ReadSize finds nothing and keeps
    // the default.
    if (!ReadSize(*args, "packet", lzw::msg::kBadPacketSize, lzw::ValidPacketSize,
                  options.PacketSize) ||
        !ReadSize(*args, "dictionary", lzw::msg::kBadDictionarySize, lzw::ValidDictionarySize,
                  options.DictionarySize))
        return kUsage;
    // Refuses before the codec opens anything, so the output can never overwrite the input.
    if (RefusesOutputOverInput(options.OutputName, {options.InputName})) return kFailure;

    const auto code = compress ? lzw::CompressFile : lzw::DecompressFile;
    const lzw::LzwOutcome outcome = code(options.InputName, options.OutputName, options, {});
    // A damaged stream: each error it met on a line of its own, then how often they came back.
    for (const lzw::LzwError& error : outcome.errors) Fail(error.Text);
    const std::string repeats = lzw::RepeatsSummary(outcome.errors);
    if (!repeats.empty()) Fail(repeats);
    const Status& status = outcome.status;
    // A failure with an empty message exits with kFailure and prints nothing more, its errors
    // having been printed above. Otherwise Fail prints the status.
    if (!status) return status.Message().empty() ? kFailure : Fail(status, {});
    // The gain is printed only on success, as a whole percentage.
    std::printf("Gain de compression : %d%%\n", outcome.result.Gain);
    return kSuccess;
}

}  // namespace kav::cli
