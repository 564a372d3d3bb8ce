#pragma once
// What a start of the workbench is given: the program, the command-line file, the folders of
// the registration and the about box's addresses; and Qt's own texts in the user's language.
#include <QStringList>
#include <string>

#include "gui/shell/about_box.h"

namespace kav::platform {
class Registry;
}

namespace kav::gui {

struct StartupOptions {
    std::string ProgramPath;       // the running program, for the open command
    std::string InstalledProgram;  // kav-studio found on the PATH; empty when none
    std::string CommandLineFile;   // the first parameter; empty when none
    std::string DataHome;          // $XDG_DATA_HOME, or ~/.local/share
    std::string IconFolder;        // where the four icon files go
    // Where the sixteen registry values go; null: the freedesktop back end under DataHome.
    platform::Registry* Registry = nullptr;
    AboutSettings About;
};

// The options of a normal start: program path and first parameter from arguments, the
// installed copy and the folders from the environment, the icon folder and the about box's
// addresses from the settings ("registration/iconFolder", "about/webPage", "about/email1",
// "about/email2").
StartupOptions DefaultStartupOptions(const QStringList& arguments);

}  // namespace kav::gui
