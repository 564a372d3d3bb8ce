/*
 * Builds and tears down the whole workbench for one test. The constructor answers modal windows
 * and yes/no questions for the test, starts the shell with its folders in the temporary directory,
 * and counts the showings of the results window. The destructor stops the shell and restores the
 * previous question handler. Each helper queues a dialog answer, triggers the window and waits for
 * its background work, so an answer must be queued before the click that asks for it.
 */
#include "rle_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "gui/common/image_canvas.h"
#include "gui/common/mdi_child.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decoded_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "image/bitmap.h"
#include "support/background_work.h"
#include "support/find_child.h"

namespace kav::test {

namespace {

// Calls onShow for each showing (not a return from the task bar) of the watched widget.
class ShowFilter : public QObject {
  public:
    ShowFilter(QObject* parent, std::function<void(QWidget*)> onShow)
        : QObject(parent), onShow_(std::move(onShow)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous show events come from the window system, such as a restore from the task
        // bar, and are not counted.
        if (event->type() == QEvent::Show && !event->spontaneous())
            onShow_(static_cast<QWidget*>(watched));
        // Returning false lets the widget still receive the event.
        return false;
    }

  private:
    std::function<void(QWidget*)> onShow_;
};

}  // namespace

RleApp::RleApp()
    // The information table of the converter and any other dialog: closed at once.
    : runner_([](QDialog&) { return int(QDialog::Accepted); }) {
    // Installed before the shell starts, so questions asked during startup are recorded too.
    previousQuestions_ = platform::SetQuestionHandler([this](const std::string& text) {
        asked.push_back(text);
        return answerYes;
    });
    gui::StartupOptions options;
    options.ProgramPath = dir.File("kav-studio");
    options.DataHome = dir.File("data");
    options.IconFolder = dir.File("data/kav/icons");
    shell_.Start(options);
    rleResultsWindow()->installEventFilter(new ShowFilter(&showWatcher_, [this](QWidget* shown) {
        ++resultsShown_;
        // It starts true and is ANDed at each showing, so it stays true only if every showing was
        // modal.
        resultsModal_ = resultsModal_ && shown->isModal();
    }));
}

RleApp::~RleApp() {
    // The shell stops while this handler is still installed, so questions asked during shutdown
    // are recorded as well.
    shell_.Stop();
    platform::SetQuestionHandler(std::move(previousQuestions_));
}

gui::RleCompressionWindow* RleApp::rleCompressionWindow() const {
    return Windows().rle.compression;
}
gui::RleResultsWindow* RleApp::rleResultsWindow() const {
    return Windows().rle.results;
}
gui::RleSourcePreview* RleApp::rleSourcePreview() const {
    return Windows().rle.sourcePreview;
}
gui::RleDecompressionWindow* RleApp::rleDecompressionWindow() const {
    return Windows().rle.decompression;
}
gui::RleDecodedPreview* RleApp::rleDecodedPreview() const {
    return Windows().rle.decodedPreview;
}

void RleApp::LoadBitmap(const std::string& path) {
    dialogs.Answer(path);
    Child<QPushButton>(rleCompressionWindow(), "BtnLoad")->click();
    // On a timeout QVERIFY returns from this helper only; the failure is recorded, but the calling
    // test carries on.
    QVERIFY(WaitForBackgroundWork());
}

void RleApp::OpenRkav(const std::string& path) {
    dialogs.Answer(path);
    rleDecompressionWindow()->chooseFile();
    QVERIFY(WaitForBackgroundWork());
}

void RleApp::Compress() {
    Child<QPushButton>(rleCompressionWindow(), "BtnCompress")->click();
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
