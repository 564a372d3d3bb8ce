#pragma once
// The whole workbench started for one test (its folders in a temporary directory), with the
// file dialogs, the modal windows and the yes/no questions answered by the test and the
// messages recorded.
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "gui/app/startup.h"
#include "image/image.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/modal.h"
#include "support/test_support.h"

namespace kav::gui {
class RleCompressionWindow;
class RleResultsWindow;
class RleSourcePreview;
class RleDecompressionWindow;
class RleDecodedPreview;
}  // namespace kav::gui

namespace kav::test {

class RleApp {
  public:
    RleApp();
    ~RleApp();
    RleApp(const RleApp&) = delete;
    RleApp& operator=(const RleApp&) = delete;

    gui::RleCompressionWindow* rleCompressionWindow() const;
    gui::RleResultsWindow* rleResultsWindow() const;
    gui::RleSourcePreview* rleSourcePreview() const;
    gui::RleDecompressionWindow* rleDecompressionWindow() const;
    gui::RleDecodedPreview* rleDecodedPreview() const;

    // Loads path in RleCompressionWindow through its open dialog.
    void LoadBitmap(const std::string& path);
    // Opens path in RleDecompressionWindow through its open dialog.
    void OpenRkav(const std::string& path);

    TempDir dir;
    MessageRecorder messages;
    platform::ScopedFileDialogAnswers dialogs;
    // Runs while the results window is shown modally, after its automatic start had its
    // chance; the window is hidden afterwards.
    std::function<void(gui::RleResultsWindow&)> onResults;
    int resultsShown = 0;            // modal showings of the results window
    std::vector<std::string> asked;  // yes/no questions, answered by answerYes
    bool answerYes = false;

  private:
    platform::ScopedModalRunner runner_;
    platform::QuestionHandler previousQuestions_;
};

// Writes image as a bitmap at path.
void WriteBitmap(const std::string& path, const sImage& image);

// Pixel (x, y) of a QImage as a colour value.
TColor PixelOf(const QImage& image, int x, int y);
// The background colour of a window, as a colour value.
TColor WindowColour(const QWidget* window);

}  // namespace kav::test
