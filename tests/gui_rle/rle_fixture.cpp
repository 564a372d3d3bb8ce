#include "rle_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "gui/app/app_windows.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decoded_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "image/bitmap.h"
#include "platform/qt/image_canvas.h"
#include "support/background_work.h"

namespace kav::test {

namespace {

// Calls onShow for each showing (not a return from the task bar) of the watched widget.
class ShowFilter : public QObject {
  public:
    ShowFilter(QObject* parent, std::function<void(QWidget*)> onShow)
        : QObject(parent), onShow_(std::move(onShow)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous())
            onShow_(static_cast<QWidget*>(watched));
        return false;
    }

  private:
    std::function<void(QWidget*)> onShow_;
};

}  // namespace

RleApp::RleApp()
    // The information table of the converter and any other dialog: closed at once.
    : runner_([](QDialog&) { return int(QDialog::Accepted); }) {
    previousQuestions_ = platform::SetQuestionHandler([this](const std::string& text) {
        asked.push_back(text);
        return answerYes;
    });
    gui::StartupOptions options;
    options.ProgramPath = dir.File("kav-studio");
    options.DataHome = dir.File("data");
    options.IconFolder = dir.File("data/kav/icons");
    gui::CreateApplicationWindows(options);
    rleResultsWindow()->installEventFilter(new ShowFilter(&showWatcher_, [this](QWidget* shown) {
        ++resultsShown_;
        resultsModal_ = resultsModal_ && shown->isModal();
    }));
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
    rleCompressionWindow()->openButton->click();
    QVERIFY(WaitForBackgroundWork());
}

void RleApp::OpenRkav(const std::string& path) {
    dialogs.Answer(path);
    rleDecompressionWindow()->chooseFile();
    QVERIFY(WaitForBackgroundWork());
}

void RleApp::Compress() {
    rleCompressionWindow()->compressButton->click();
    QVERIFY(WaitForBackgroundWork());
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
