#include "rle_fixture.h"

#include <QCoreApplication>
#include <QImage>
#include <stdexcept>

#include "gui/app/app_windows.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_decoded_preview.h"
#include "image/bitmap.h"
#include "platform/qt/image_canvas.h"

namespace kav::test {

RleApp::RleApp()
    : runner_([this](QDialog& dialog) {
          auto* results = qobject_cast<gui::RleResultsWindow*>(&dialog);
          // The information table of the converter and any other dialog: closed at once.
          if (!results) return int(QDialog::Accepted);
          ++resultsShown;
          results->show();
          QCoreApplication::processEvents();
          if (onResults) onResults(*results);
          results->hide();
          return int(QDialog::Accepted);
      }) {
    previousQuestions_ = platform::SetQuestionHandler([this](const std::string& text) {
        asked.push_back(text);
        return answerYes;
    });
    gui::StartupOptions options;
    options.ProgramPath = dir.File("kav-studio");
    options.DataHome = dir.File("data");
    options.IconFolder = dir.File("data/kav/icons");
    gui::CreateApplicationWindows(options);
}

RleApp::~RleApp() {
    gui::DestroyApplicationWindows();
    platform::SetQuestionHandler(std::move(previousQuestions_));
}

gui::RleCompressionWindow* RleApp::rleCompressionWindow() const {
    return gui::Windows().rleCompressionWindow;
}
gui::RleResultsWindow* RleApp::rleResultsWindow() const {
    return gui::Windows().rleResultsWindow;
}
gui::RleSourcePreview* RleApp::rleSourcePreview() const {
    return gui::Windows().rleSourcePreview;
}
gui::RleDecompressionWindow* RleApp::rleDecompressionWindow() const {
    return gui::Windows().rleDecompressionWindow;
}
gui::RleDecodedPreview* RleApp::rleDecodedPreview() const {
    return gui::Windows().rleDecodedPreview;
}

void RleApp::LoadBitmap(const std::string& path) {
    dialogs.Answer(path);
    rleCompressionWindow()->BtnLoad->click();
}

void RleApp::OpenRkav(const std::string& path) {
    dialogs.Answer(path);
    rleDecompressionWindow()->BtnOpenClick();
}

void WriteBitmap(const std::string& path, const sImage& image) {
    if (!SaveBitmap(path, image)) throw std::runtime_error("cannot write " + path);
}

TColor PixelOf(const QImage& image, int x, int y) {
    return platform::FromQRgb(image.pixel(x, y));
}

TColor WindowColour(const QWidget* window) {
    return platform::FromQRgb(window->palette().color(QPalette::Window).rgb());
}

}  // namespace kav::test
