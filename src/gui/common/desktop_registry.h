#pragma once
// The freedesktop back end of the file-type registration. It keeps the sixteen registry
// values it receives and, when they are all there, publishes their equivalents under the data
// folder ($XDG_DATA_HOME, by default ~/.local/share):
//   mime/packages/kav-studio.xml          one MIME type per extension: glob, comment, icon
//   applications/kav-studio.desktop       the package's entry (packaging/kav-studio.desktop),
//                                         MimeType= the four types; Exec= and Icon= as below
//   icons/hicolor/32x32/mimetypes/*.png   the DefaultIcon files, converted
// and refreshes the desktop's caches with update-mime-database and update-desktop-database
// when they are installed. Every start rewrites the same files; nothing is ever removed.
//
// When a copy of the workbench is installed (found on the PATH), the entry runs that copy by
// name and shows its icon, exactly as the package's entry does, whichever copy is running: a
// build folder is never registered over an installed copy. Otherwise Exec= names the program
// of the open command and Icon= the first file type's icon.
#include <map>
#include <string>
#include <vector>

#include "platform/registration.h"

namespace kav::platform {

class DesktopRegistry : public Registry {
  public:
    // installedProgram: the installed copy's path; empty when there is none.
    explicit DesktopRegistry(std::string dataHome, std::string installedProgram = {})
        : dataHome_(std::move(dataHome)), installedProgram_(std::move(installedProgram)) {}

    bool WriteDefaultValue(const std::string& key, const std::string& value,
                           std::string& error) override;
    bool Finish(std::string& error) override;

    // Every value received, in order.
    const std::vector<RegistryEntry>& Entries() const { return entries_; }

    static constexpr const char* kPackageFile = "mime/packages/kav-studio.xml";
    static constexpr const char* kDesktopFile = "applications/kav-studio.desktop";

  private:
    std::string Value(const std::string& key) const;

    std::string dataHome_;
    std::string installedProgram_;
    std::vector<RegistryEntry> entries_;
    std::map<std::string, std::string> values_;
};

// One file type as the desktop sees it, gathered from the registry values.
struct DesktopFileType {
    std::string Extension;    // ".jkav"
    std::string MimeType;     // "application/x-kav-jkav"
    std::string IconName;     // "application-x-kav-jkav"
    std::string Description;  // "KAV - Image compressée JPEG"
    std::string IconFile;     // the DefaultIcon value
    std::string Program;      // from the open command
};

// The Exec= line of a .desktop entry that runs program with one file: the path quoted and
// escaped by the entry's rules (a plain command name as it is), then %f.
std::string DesktopExecLine(const std::string& program);

}  // namespace kav::platform
