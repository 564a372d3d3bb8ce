/*
 * Splits a command's words into help, positional, option and flag lists, parses bounded decimal
 * integers, and reports problems on standard error as "kav: ..." while handing back an exit
 * status. ParseArguments and the bounded ParseInteger print their own complaint, so callers only
 * need to return kUsage when they get nullopt. Every message goes through the text overload of
 * Fail: Warn calls it and drops the status. RefusesOutputOverInput and FailUnknownInput look at
 * the files themselves, before any picture is read.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "image/message_text.h"
#include "image/messages.h"
#include "platform/same_file.h"

namespace kav::cli {

// Scans in the order given and returns the first match, so with "--gain 4 --gain 9" the result is
// "4".
std::optional<std::string> Arguments::Option(const std::string& name) const {
    for (const auto& [key, value] : options)
        if (key == name) return value;
    return std::nullopt;
}

bool Arguments::Flag(const std::string& name) const {
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::optional<Arguments> ParseArguments(std::span<const std::string> args,
                                        std::span<const char* const> known,
                                        std::span<const char* const> flags) {
    Arguments parsed;
    // The order of the tests matters: help first, then any word without a leading "--" is
    // positional (this includes "-x" and "-"), then flags, then options.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Parsing goes on after --help, so an unknown option elsewhere still fails before the help
        // is shown.
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            parsed.positional.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2), value;
        // The whole name is checked against flags before any '=' is split off. "--import=1" is
        // therefore not the flag: it becomes option "import", which is refused unless it is also
        // known.
        if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
            parsed.flags.push_back(name);
            continue;
        }
        // "--gain=8" gives name "gain" and value "8". "--gain 8" takes the next word whatever it
        // is, so "--diff --metrics" makes "--metrics" the value of diff.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            Fail("l'option --" + name + " attend une valeur", kUsage);
            return std::nullopt;
        }
        // The value is taken before the name is checked, so an unknown option given last reports
        // the missing value rather than the unknown name.
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            Fail("option inconnue : --" + name, kUsage);
            return std::nullopt;
        }
        parsed.options.emplace_back(name, value);
    }
    return parsed;
}

// from_chars accepts a leading '-' but neither '+' nor spaces. The ptr check rejects trailing text
// such as "12a", and out-of-range text sets ec, so both give nullopt.
std::optional<long long> ParseInteger(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Both bounds are inclusive. For example, "0" with 1 to 255 prints "gain invalide : 0 (1 à 255)".
std::optional<long long> ParseInteger(const std::string& text, long long low, long long high,
                                      const std::string& what) {
    const auto value = ParseInteger(text);
    if (value && *value >= low && *value <= high) return value;
    Fail(what + " invalide : " + text + " (" + std::to_string(low) + " à " + std::to_string(high) +
             ")",
         kUsage);
    return std::nullopt;
}

// Returning the status lets callers write "return Fail(...)".
int Fail(const std::string& text, int status) {
    std::fprintf(stderr, "kav: %s\n", text.c_str());
    return status;
}

void Warn(const std::string& text) {
    Fail(text, kSuccess);
}

int Fail(const Status& refusal, const std::string& fallback) {
    const std::string message = refusal.Message();
    return Fail(message.empty() ? fallback : message);
}

// Stops at the first input that names the same file and prints the kOutputIsInput message filled
// with the output path.
bool RefusesOutputOverInput(const std::string& output, std::initializer_list<std::string> inputs) {
    for (const std::string& input : inputs)
        if (platform::SameFile(output, input)) {
            Fail(FillMessage(msg::kOutputIsInput, {output}));
            return true;
        }
    return false;
}

// The error_code form never throws. A path that cannot be examined for any other reason ends at
// the last, generic message.
int FailUnknownInput(const std::string& path, int status) {
    std::error_code error;
    const auto kind = std::filesystem::status(path, error).type();
    if (kind == std::filesystem::file_type::not_found)
        return Fail("le fichier « " + path + " » n'existe pas", status);
    if (kind == std::filesystem::file_type::directory)
        return Fail("« " + path + " » est un dossier, pas une image", status);
    return Fail("type de fichier non reconnu : " + path, status);
}

}  // namespace kav::cli
