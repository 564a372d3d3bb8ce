#pragma once
// Registration of the four file types (.jkav, .pkav, .rkav, .wkav) with the desktop, written
// at every start. The sixteen (key, default value) pairs are those of the Windows class
// registry; a back end turns them into what its desktop understands (qt/desktop_registry.h
// for freedesktop desktops).
#include <optional>
#include <string>
#include <vector>

namespace kav::platform {

// The registration's own messages (the system's are written by the start-up).
namespace msg {
inline constexpr const char* kCannotWriteKey = "Impossible d'écrire la clé de registre ";
inline constexpr const char* kCannotRegister = "Impossible d'enregistrer les types de fichiers";
inline constexpr const char* kCannotWriteFile = "Impossible d'écrire le fichier ";
}  // namespace msg

// A store of default (unnamed) string values under keys such as "\.jkav" or
// "\Image.JKAV\shell\open\command".
class Registry {
  public:
    virtual ~Registry() = default;
    // Opens key (creating it), writes its default value and closes it. On failure returns
    // false and may set error to a text for the user.
    virtual bool WriteDefaultValue(const std::string& key, const std::string& value,
                                   std::string& error) = 0;
    // Called once after the last value; a back end that publishes all values at once does it
    // here.
    virtual bool Finish(std::string& error) {
        (void)error;
        return true;
    }
};

struct RegistryEntry {
    std::string Key;
    std::string Value;
    bool operator==(const RegistryEntry&) const = default;
};

// Full paths of the four icon files written before the registration.
struct FileTypeIcons {
    std::string LZW, RLE, JPG, PRD;
};

// The command that opens a file with the program: the program's path in double quotes, a
// space, and the shell's placeholder %1 in double quotes.
std::string OpenCommand(const std::string& programPath);

// The program path of an OpenCommand value; empty when value is not one.
std::string ProgramOfOpenCommand(const std::string& value);

// The sixteen entries, in the order they are written.
std::vector<RegistryEntry> FileTypeEntries(const std::string& programPath,
                                           const FileTypeIcons& icons);

// Writes the sixteen entries in order, then finishes. Stops at the first failure and returns
// its message (a generic one when the back end gives none); nothing on success.
std::optional<std::string> RegisterFileTypes(Registry& registry, const std::string& programPath,
                                             const FileTypeIcons& icons);

}  // namespace kav::platform
