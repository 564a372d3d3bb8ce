#pragma once
// The whole workbench started for one test (its folders in a temporary directory), with the
// file dialogs, the modal windows and the yes/no questions answered by the test and the
// messages recorded.
#include <QImage>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "gui/common/file_dialog.h"
#include "gui/common/modal.h"
#include "gui/shell/startup.h"
#include "image/image.h"
#include "support/running_shell.h"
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

    // Loads path in RleCompressionWindow through its open dialog, and waits for the load.
    void LoadBitmap(const std::string& path);
    // Opens path in RleDecompressionWindow through its open dialog, and waits for the reading.
    void OpenRkav(const std::string& path);
    // Clicks "Compresser" and waits until what the results window started has finished; the
    // results window is left on show.
    void Compress();

    // Showings of the results window, and whether each was modal for the user.
    int ResultsShown() const { return resultsShown_; }
    bool ResultsWereModal() const { return resultsModal_; }

    TempDir dir;
    MessageRecorder messages;
    platform::ScopedFileDialogAnswers dialogs;
    std::vector<std::string> asked;  // yes/no questions, answered by answerYes
    bool answerYes = false;

  private:
    platform::ScopedModalRunner runner_;
    platform::QuestionHandler previousQuestions_;
    QObject showWatcher_;
    int resultsShown_ = 0;
    bool resultsModal_ = true;
    RunningShell shell_;
};

// Writes image as a bitmap at path.
void WriteBitmap(const std::string& path, const sImage& image);

// Pixel (x, y) of a QImage as a colour value.
TColor PixelOf(const QImage& image, int x, int y);
// The background colour of a window, as a colour value.
TColor WindowColour(const QWidget* window);

}  // namespace kav::test
