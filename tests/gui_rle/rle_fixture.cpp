#include "rle_fixture.h"

#include <QCoreApplication>
#include <QImage>
#include <stdexcept>

#include "gui/app/app_windows.h"
#include "gui/rle/rle.h"
#include "gui/rle/rle1.h"
#include "gui/rle/rle2.h"
#include "gui/rle/rle3.h"
#include "gui/rle/rle4.h"
#include "image/bitmap.h"
#include "platform/qt/image_canvas.h"

namespace kav::test {

RleApp::RleApp()
    : runner_([this](QDialog& dialog) {
          auto* results = qobject_cast<gui::TForm2*>(&dialog);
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

gui::TForm1* RleApp::Form1() const {
    return gui::Windows().Form1;
}
gui::TForm2* RleApp::Form2() const {
    return gui::Windows().Form2;
}
gui::TForm3* RleApp::Form3() const {
    return gui::Windows().Form3;
}
gui::TForm4* RleApp::Form4() const {
    return gui::Windows().Form4;
}
gui::TForm5* RleApp::Form5() const {
    return gui::Windows().Form5;
}

void RleApp::LoadBitmap(const std::string& path) {
    dialogs.Answer(path);
    Form1()->BtnLoad->click();
}

void RleApp::OpenRkav(const std::string& path) {
    dialogs.Answer(path);
    Form4()->BtnOpenClick();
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
