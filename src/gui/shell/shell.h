#pragma once
// The shell: creates the frame and every window once, in a fixed order, and connects them (the
// frame's menu, the converter's hand-overs to the RLE and LZW windows, the comparison window's
// picture). No window knows another; the shell is the only place that knows them all.
#include <memory>

#include "gui/rle/rle_windows.h"
#include "gui/shell/startup.h"

namespace kav::platform {
class Registry;
}

namespace kav::gui {

class MainFrame;
class QuantisationWindow;
class BlockWalkWindow;
class ZoomWindow;
class ProgressWindow;
class QualityDialog;
class ImageInfoDialog;
class LzwWindow;
class ConverterWindow;
class AboutBox;
class ComparisonWindow;

// The windows of a running workbench, owned by its frame.
struct ShellWindows {
    MainFrame* frame = nullptr;
    QuantisationWindow* quantisationWindow = nullptr;
    BlockWalkWindow* blockWalkWindow = nullptr;
    ZoomWindow* zoomWindow = nullptr;
    ProgressWindow* progressWindow = nullptr;
    QualityDialog* qualityDialog = nullptr;
    ImageInfoDialog* imageInfoDialog = nullptr;
    RleWindows rle;
    LzwWindow* lzwWindow = nullptr;
    ConverterWindow* converterWindow = nullptr;
    AboutBox* aboutBox = nullptr;
    ComparisonWindow* comparisonWindow = nullptr;
};

class Shell {
  public:
    // Creates every window in order and shows the frame: its creation writes the icons and the
    // registration; the converter then reads the command-line file.
    explicit Shell(const StartupOptions& options);
    // Waits for the windows' background work, then frees the frame and with it every window.
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    const ShellWindows& windows() const { return windows_; }
    MainFrame& frame() const { return *windows_.frame; }

  private:
    void connectMenu();
    void connectHandOvers();

    std::unique_ptr<platform::Registry> defaultRegistry_;
    ShellWindows windows_;
};

}  // namespace kav::gui
