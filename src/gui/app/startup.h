#pragma once
// Start-up of the workbench: every window created once, in a fixed order, the main frame
// first; the registration of the file types while the frame is created; the command-line file
// opened by the converter while it is created.
#include <QStringList>
#include <string>

#include "gui/app/about_box.h"

namespace kav::platform {
class Registry;
}

namespace kav::gui {

class MainFrame;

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

// Creates every window in order and returns the frame, shown. Call once.
MainFrame* CreateApplicationWindows(const StartupOptions& options);
// Frees the frame and with it every window, and empties the registry of windows.
void DestroyApplicationWindows();

}  // namespace kav::gui
