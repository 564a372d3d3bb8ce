#pragma once
// A whole workbench started for one test, with its folders in a temporary directory, its
// dialogs answered by the test and its messages recorded.
#include <QString>

class QScrollArea;
class QScrollBar;
class QWidget;
namespace kav::gui {
class ImageControl;
}
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/common/file_dialog.h"
#include "gui/common/modal.h"
#include "gui/shell/startup.h"
#include "image/image.h"
#include "platform/registration.h"
#include "support/find_child.h"
#include "support/running_shell.h"
#include "support/test_support.h"

namespace kav::test {

// Records every registry value and forwards it to a real back end.
class TeeRegistry : public platform::Registry {
  public:
    explicit TeeRegistry(platform::Registry& next) : next_(next) {}
    bool WriteDefaultValue(const std::string& key, const std::string& value,
                           std::string& error) override {
        entries.push_back({key, value});
        return next_.WriteDefaultValue(key, value, error);
    }
    bool Finish(std::string& error) override { return next_.Finish(error); }
    std::vector<platform::RegistryEntry> entries;

  private:
    platform::Registry& next_;
};

// What the information dialog showed, one entry per display: the rows as (label, value).
using ShownInfo = std::vector<std::pair<std::string, std::string>>;

class AppFixture {
  public:
    // Starts the workbench; commandLineFile is its first parameter.
    explicit AppFixture(const std::string& commandLineFile = {},
                        const std::string& iconFolder = {});
    ~AppFixture();
    // Ends the workbench and starts it again with the same folders.
    void Restart();

    TempDir dir;
    MessageRecorder messages;
    platform::ScopedFileDialogAnswers dialogs;
    std::vector<ShownInfo> infos;  // every information table shown
    std::function<int(QDialog&)>
        otherDialogs;  // answers the other modal dialogs (reject by default)
    std::string programPath;
    gui::StartupOptions options;
    std::unique_ptr<platform::Registry> desktop;
    std::unique_ptr<TeeRegistry> registry;
    RunningShell shell;

  private:
    platform::ScopedModalRunner runner_;
};

// The converter's picture (replaced by every open) and its two scroll bars, by their names.
gui::ImageControl* PictureView(const QWidget* converter);
QScrollBar* HorizontalBar(const QWidget* converter);
QScrollBar* VerticalBar(const QWidget* converter);

// Scrolls scroll to its far end both ways; true when the far corner of what it holds is then in
// view (a picture or form that does not scroll would stay cut).
bool ScrollsToFarCorner(QScrollArea& scroll);

// Writes image as a bitmap at path through the codec's writer.
void WriteBitmap(const std::string& path, const sImage& image);

}  // namespace kav::test
