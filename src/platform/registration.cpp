/*
 * Builds the open command and parses it back, lists the registration pairs, and writes them
 * through a Registry back end.
 */
#include "platform/registration.h"

namespace kav::platform {
namespace {

// Shared by both directions, so the command built and the command parsed always agree.
constexpr const char* kPlaceholderTail = "\" \"%1\"";

}  // namespace

std::string OpenCommand(const std::string& programPath) {
    // For the path /opt/kav the value is "/opt/kav" "%1", the quote after the path coming from the
    // tail.
    return "\"" + programPath + kPlaceholderTail;
}

std::string ProgramOfOpenCommand(const std::string& value) {
    const std::string tail = kPlaceholderTail;
    // At least the opening quote plus the tail must be present; with only those the program path
    // comes back empty.
    if (value.size() < tail.size() + 1 || value.front() != '"' ||
        value.compare(value.size() - tail.size(), tail.size(), tail) != 0)
        return {};
    // Everything between the first quote and the tail, so that a path may hold quotes itself.
    return value.substr(1, value.size() - 1 - tail.size());
}

std::vector<RegistryEntry> FileTypeEntries(const std::string& programPath,
                                           const FileTypeIcons& icons) {
    const std::string command = OpenCommand(programPath);
    // Extension keys come first, each naming one of the four classes whose description, icon and
    // command follow.
    return {
        {"\\.jkav", "Image.JKAV"},
        {"\\.pkav", "Image.PKAV"},
        {"\\.rkav", "Image.RKAV"},
        {"\\.wkav", "Fichier.WKAV"},
        {"\\Image.RKAV\\", "KAV - Image compressée RLE"},
        {"\\Image.RKAV\\DefaultIcon", icons.RLE},
        {"\\Image.RKAV\\shell\\open\\command", command},
        {"\\Fichier.WKAV\\", "KAV - Fichier compressé LZW"},
        {"\\Fichier.WKAV\\DefaultIcon", icons.LZW},
        {"\\Fichier.WKAV\\shell\\open\\command", command},
        {"\\Image.JKAV\\", "KAV - Image compressée JPEG"},
        {"\\Image.JKAV\\DefaultIcon", icons.JPG},
        {"\\Image.JKAV\\shell\\open\\command", command},
        {"\\Image.PKAV\\", "KAV - Image compressée Prédictif"},
        {"\\Image.PKAV\\DefaultIcon", icons.PRD},
        {"\\Image.PKAV\\shell\\open\\command", command},
    };
}

std::optional<std::string> RegisterFileTypes(Registry& registry, const std::string& programPath,
                                             const FileTypeIcons& icons) {
    std::string error;
    for (const RegistryEntry& entry : FileTypeEntries(programPath, icons)) {
        if (!registry.WriteDefaultValue(entry.Key, entry.Value, error))
            return error.empty() ? msg::kCannotWriteKey + entry.Key : error;
    }
    // Finish is reached only when every entry was written, so a back end that publishes at once
    // never publishes a partial set.
    if (!registry.Finish(error)) return error.empty() ? std::string(msg::kCannotRegister) : error;
    return std::nullopt;
}

}  // namespace kav::platform
