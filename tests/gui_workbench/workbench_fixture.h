#pragma once
// The whole application started for one test, its folders in a temporary directory, its file
// dialogs answered by the test, its modal dialogs answered by `modal` and its messages
// recorded; and helpers to drive the block walk.
#include <QImage>
#include <QTimer>
#include <functional>
#include <string>

#include "gui/common/file_dialog.h"
#include "gui/common/modal.h"
#include "image/image.h"
#include "platform/registration.h"
#include "support/running_shell.h"
#include "support/test_support.h"

class QDialog;

namespace kav::gui {
class BlockWalkWindow;
class QuantisationWindow;
}  // namespace kav::gui

namespace kav::test {

class Workbench {
  public:
    Workbench();
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    gui::BlockWalkWindow& Tests() const;
    gui::QuantisationWindow& Essais() const;
    // Writes image as a bitmap in the test's folder and returns its path.
    std::string Bitmap(const std::string& name, const sImage& image) const;

    TempDir dir;
    MessageRecorder messages;
    platform::ScopedFileDialogAnswers dialogs;
    std::function<int(QDialog&)> modal;  // answers modal dialogs; rejects when empty

  private:
    class QuietRegistry : public platform::Registry {
      public:
        bool WriteDefaultValue(const std::string&, const std::string&, std::string&) override {
            return true;
        }
    };
    QuietRegistry registry_;
    platform::ScopedModalRunner runner_;
    RunningShell shell_;
};

// Runs action(x0, y0) each time the walk of window shows a block and waits for "suivant".
// A watchdog stops the walk if it is still waiting after a few seconds, so that a faulty test
// ends instead of hanging; Fired() tells whether it had to.
class WalkDriver {
  public:
    WalkDriver(gui::BlockWalkWindow& window, std::function<void(int x0, int y0)> action);
    ~WalkDriver();
    bool Fired() const { return fired_; }

  private:
    QMetaObject::Connection connection_;
    QTimer watchdog_;
    bool fired_ = false;
};

// Waits until the background work is done and the walk of window has ended; false when it is
// still on after the timeout.
[[nodiscard]] bool WaitForWalkEnd(const gui::BlockWalkWindow& window, int timeoutMs = 20000);

// Writes image as a PNG picture at path; false when it could not.
bool SavePng(const std::string& path, const sImage& image);

// The colour at (x, y) of a picture.
TColor PixelAt(const QImage& image, int x, int y);

// A picture of solid colour.
sImage SolidImage(std::int32_t width, std::int32_t height, TColor colour);

}  // namespace kav::test
