/*
 * Drives the converter window of a started workbench through its file dialogs, menus, drops, wheel
 * and keys. The tests check what it shows, writes, reports and hands over to the RLE and LZW
 * windows. Each test builds an AppFixture, which answers file dialogs from queued answers, records
 * messages and keeps the information dialog's rows in infos. Opens and saves run in the
 * background, so each action is followed by WaitForBackgroundWork before its results are read. A
 * save answer's filter index counts from 1 in the save filter's order: 1 bitmap, 2 JKAV, 3 PKAV, 4
 * RKAV, 5 WKAV.
 */
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app_fixture.h"
#include "gui/common/beep.h"
#include "gui/common/image_canvas.h"
#include "gui/common/image_control.h"
#include "gui/common/mdi_child.h"
#include "gui/common/messages.h"
#include "gui/common/progress_window.h"
#include "gui/converter/converter_window.h"
#include "gui/converter/quality_dialog.h"
#include "gui/lzw/lzw_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/shell/main_frame.h"
#include "image/bitmap.h"
#include "image/compression_rate.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "platform/temp_files.h"
#include "support/background_work.h"
#include "support/find_child.h"
#include "support/proposed_name.h"
#include "tests.h"

namespace kav::test {
namespace {

// Answers the quality dialog: types text in the box and clicks OK (the exit clamps first).
std::function<int(QDialog&)> TypeQuality(const QString& text) {
    // The text is captured by value because the returned function outlives the caller's argument.
    // A dialog that is not the quality dialog is rejected.
    return [text](QDialog& dialog) {
        auto* options = qobject_cast<gui::QualityDialog*>(&dialog);
        if (!options) return int(QDialog::Rejected);
        // The result is reset so that an acceptance left over from an earlier answer is not
        // mistaken, at the check below, for acceptance of this one.
        options->setResult(QDialog::Rejected);
        Child<QRadioButton>(options, "rangeChoice")->click();
        Child<QLineEdit>(options, "edQualite")->setText(text);
        options->confirm();
        // A clamped value is shown first; the second OK saves with it.
        if (options->result() != QDialog::Accepted) options->confirm();
        return options->result();
    };
}

// Answers every yes/no question with answer and records it while it lives.
class QuestionRecorder {
  public:
    // SetQuestionHandler returns the handler it replaces. That handler is kept in previous_ and
    // put back by the destructor, so a recorder made inside a loop answers only during its own
    // pass.
    explicit QuestionRecorder(bool answer)
        : previous_(platform::SetQuestionHandler([this, answer](const std::string& text) {
              // Each question text is kept in order, so a test can check both how many questions
              // were asked and their wording.
              asked.push_back(text);
              return answer;
          })) {}
    ~QuestionRecorder() { platform::SetQuestionHandler(previous_); }
    std::vector<std::string> asked;

  private:
    platform::QuestionHandler previous_;
};

// Opens path in the converter through "&Ouvrir" and waits for the read.
void OpenInConverter(AppFixture& app, const std::string& path) {
    // The answer is queued before open, which takes it from the file dialog it shows.
    app.dialogs.Answer(path);
    Windows().converterWindow->open();
    // On failure QVERIFY returns only from this helper, not from the calling test, which goes on
    // to its own checks.
    QVERIFY(WaitForBackgroundWork());
}

// The frame is usable again and the progress window gone.
void CheckIdle() {
    // The busy state must be over: the frame enabled again and the progress window hidden.
    QVERIFY(Windows().frame->isEnabled());
    QVERIFY(!Windows().progressWindow->isVisible());
}

}  // namespace

void ConverterTest::opensABitmapAndDrawsItFramed() {
    AppFixture app;
    const std::string path = app.dir.File("a.bmp");
    const sImage image = MakePhotoLikeImage(40, 30);
    WriteBitmap(path, image);
    gui::ConverterWindow* conv = Windows().converterWindow;
    // The count is read before the open so that exactly the beeps of this open are counted.
    const int beeps = platform::BeepCount();

    app.dialogs.Answer(path);
    conv->open();
    QVERIFY(WaitForBackgroundWork());

    QCOMPARE(app.dialogs.Requests().size(), std::size_t(1));
    // The filter is a list of entries separated by "|", and the open filter comes first.
    QVERIFY(app.dialogs.Requests()[0].Filter.starts_with(std::string(gui::msg::kOpenFilter) + "|"));
    QCOMPARE(conv->CurrentImage().Pixels, image.Pixels);
    // The picture is placed at (3, 3) at its own size of 40 by 30.
    QCOMPARE(PictureView(conv)->geometry(), QRect(3, 3, 40, 30));
    platform::ImageCanvas canvas = PictureView(conv)->Canvas();
    // Every ninth column and seventh row are sampled: x in 0, 9, 18, 27, 36 and y in 0, 7, 14, 21,
    // 28, which makes 25 pixels. Pixels is indexed by column first.
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 9) QCOMPARE(canvas.GetPixel(x, y), image.Pixels[x][y]);
    // isVisibleTo is used because the workbench window may be hidden while its bars are still set
    // to show.
    QVERIFY(!HorizontalBar(conv)->isVisibleTo(conv) && !VerticalBar(conv)->isVisibleTo(conv));
    QCOMPARE(app.infos.size(), std::size_t(1));
    // Row 1 of the description holds the kind, and values begin with a space.
    QCOMPARE(app.infos[0][1].second, std::string(" Image BMP Windows"));
    // A successful open beeps once.
    QCOMPARE(platform::BeepCount(), beeps + 1);
    QVERIFY(Child<QAction>(conv, "miEnreg")->isEnabled());
    CheckIdle();
}

void ConverterTest::scrollBarsFollowTheOverflowRules() {
    AppFixture app;
    WriteBitmap(app.dir.File("grand.bmp"),
                MakeImage(1000, 800, [](int x, int y) { return TColor(x ^ y); }));
    WriteBitmap(app.dir.File("petit.bmp"),
                MakeImage(100, 80, [](int, int) { return TColor(0x112233); }));
    // The test builds its own converter window so that it can set the window's size.
    gui::ConverterWindow conv(*Windows().qualityDialog,
                              *Windows().imageInfoDialog);  // our own size
    conv.resize(780, 580);

    conv.openFile(app.dir.File("grand.bmp"));
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(HorizontalBar(&conv)->isVisibleTo(&conv) && VerticalBar(&conv)->isVisibleTo(&conv));
    // For a 1000 by 800 picture in a 780 by 580 window, both maxima are 239. The steps of 5 and 50
    // are the ones the key and wheel test relies on.
    QCOMPARE(HorizontalBar(&conv)->maximum(), 239);
    QCOMPARE(VerticalBar(&conv)->maximum(), 239);
    QCOMPARE(HorizontalBar(&conv)->singleStep(), 5);
    QCOMPARE(HorizontalBar(&conv)->pageStep(), 50);
    HorizontalBar(&conv)->setValue(100);
    VerticalBar(&conv)->setValue(40);
    // The bar values are pixel offsets: 100 and 40 move the picture from (3, 3) to (-97, -37).
    QCOMPARE(PictureView(&conv)->pos(), QPoint(3 - 100, 3 - 40));
    // The frame stays in front of the picture.
    QVERIFY(conv.children().indexOf(Child<QWidget>(&conv, "Shape1")) >
            conv.children().indexOf(PictureView(&conv)));

    conv.openFile(app.dir.File("petit.bmp"));
    QVERIFY(WaitForBackgroundWork());
    // A picture that fits hides both bars and goes back to (3, 3), even though the bars held
    // values for the previous picture.
    QVERIFY(!HorizontalBar(&conv)->isVisibleTo(&conv) && !VerticalBar(&conv)->isVisibleTo(&conv));
    QCOMPARE(PictureView(&conv)->pos(), QPoint(3, 3));

    // Only one dimension overflowing: 790 wide in 780 shows the horizontal bar alone.
    WriteBitmap(app.dir.File("large.bmp"), MakeImage(790, 100, [](int, int) { return TColor(0); }));
    conv.openFile(app.dir.File("large.bmp"));
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(HorizontalBar(&conv)->isVisibleTo(&conv) && !VerticalBar(&conv)->isVisibleTo(&conv));
    // The maximum is 16, not the 10 columns by which 790 exceeds the window width of 780.
    QCOMPARE(HorizontalBar(&conv)->maximum(), 16);
}

// A large picture scrolls with the wheel (sideways with Shift or a sideways wheel) and with
// the keys, by the bars' own steps; a picture that fits does not move.
void ConverterTest::wheelAndKeysScrollALargePicture() {
    AppFixture app;
    WriteBitmap(app.dir.File("grand.bmp"),
                MakeImage(1000, 800, [](int x, int y) { return TColor(x ^ y); }));
    gui::ConverterWindow conv(*Windows().qualityDialog, *Windows().imageInfoDialog);
    conv.resize(780, 580);
    // The window is shown so that the key clicks reach it.
    conv.show();
    conv.openFile(app.dir.File("grand.bmp"));
    QVERIFY(WaitForBackgroundWork());
    auto wheel = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
        // The event carries an angle delta only (no pixel delta) at window point (100, 100).
        QWheelEvent event(QPointF(100, 100), conv.mapToGlobal(QPointF(100, 100)), QPoint(), delta,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&conv, &event);
    };
    wheel(QPoint(0, -120), Qt::NoModifier);  // one notch down
    // One notch of 120 moves the vertical bar by its page step of 50, from 0 to 50.
    QCOMPARE(VerticalBar(&conv)->value(), 50);
    QCOMPARE(PictureView(&conv)->pos(), QPoint(3, 3 - 50));
    wheel(QPoint(0, -120), Qt::ShiftModifier);
    wheel(QPoint(-240, 0), Qt::NoModifier);
    // With Shift, a vertical notch scrolls sideways by 50, and a sideways delta of -240 is two
    // notches, adding 100: 150 in all.
    QCOMPARE(HorizontalBar(&conv)->value(), 150);
    struct Key {
        Qt::Key key;
        int horizontal, vertical;  // the bars' values after it
    };
    // Starting from 150 and 50: PageDown adds 50 (100), Down adds 5 (105), Left takes 5 from the
    // horizontal bar (145), PageUp takes 50 (55), End goes to the maximum 239 and Home goes to 0.
    // The vertical keys never move the horizontal bar.
    const Key keys[] = {{Qt::Key_PageDown, 150, 100}, {Qt::Key_Down, 150, 105},
                        {Qt::Key_Left, 145, 105},     {Qt::Key_PageUp, 145, 55},
                        {Qt::Key_End, 145, 239},      {Qt::Key_Home, 145, 0}};
    for (const Key& k : keys) {
        QTest::keyClick(&conv, k.key);
        QCOMPARE(HorizontalBar(&conv)->value(), k.horizontal);
        QCOMPARE(VerticalBar(&conv)->value(), k.vertical);
    }
    QCOMPARE(PictureView(&conv)->pos(), QPoint(3 - 145, 3));

    WriteBitmap(app.dir.File("petit.bmp"), MakeImage(100, 80, [](int, int) { return TColor(0); }));
    conv.openFile(app.dir.File("petit.bmp"));
    QVERIFY(WaitForBackgroundWork());
    wheel(QPoint(0, -120), Qt::NoModifier);
    QTest::keyClick(&conv, Qt::Key_PageDown);
    // With both bars hidden, neither the wheel nor PageDown moves the picture.
    QCOMPARE(PictureView(&conv)->pos(), QPoint(3, 3));
}

void ConverterTest::savesEachKindUnderTheProposedName() {
    AppFixture app;
    const std::string source = app.dir.File("a.bmp");
    const sImage image = MakePhotoLikeImage(33, 17);
    WriteBitmap(source, image);
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(source);
    conv->open();
    QVERIFY(WaitForBackgroundWork());
    // The output folder has to exist already; failedSaveOfEachKindIsReported shows that a save
    // into a missing folder fails.
    std::filesystem::create_directories(app.dir.Path() / "sortie");

    struct Case {
        int index;
        const char* extension;
    };
    // The filter index chooses the extension added to the typed name "a".
    for (const Case& c : {Case{1, ".bmp"}, Case{3, ".pkav"}}) {
        const int beeps = platform::BeepCount();
        app.dialogs.Answer(app.dir.File("sortie/a"), c.index);
        conv->save();
        QVERIFY(WaitForBackgroundWork());
        QCOMPARE(app.dialogs.Requests().back().Kind, platform::FileDialogKind::Save);
        // The save dialog proposes the open file's name without its extension.
        QCOMPARE(app.dialogs.Requests().back().FileName, std::string("a"));
        QCOMPARE(platform::BeepCount(), beeps + 1);
        CheckIdle();
        sImage back;
        const std::string written = app.dir.File(std::string("sortie/a") + c.extension);
        QVERIFY2(std::filesystem::exists(written), written.c_str());
        // Each file is read back with the reader of its kind. Both kinds are lossless, so the
        // pixels must match exactly.
        QVERIFY((c.index == 1 ? LoadBitmap(written, back) : LoadPKAV(written, back)).Ok());
        QCOMPARE(back.Pixels, image.Pixels);
    }
    // A name that ends in another extension keeps it.
    app.dialogs.Answer(app.dir.File("sortie/photo.jkav"), 1);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(std::filesystem::exists(app.dir.File("sortie/photo.jkav.bmp")));
    // An extension already there, in any case, is not repeated.
    app.dialogs.Answer(app.dir.File("sortie/B.BMP"), 1);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(std::filesystem::exists(app.dir.File("sortie/B.BMP")));
    QVERIFY(!std::filesystem::exists(app.dir.File("sortie/B.BMP.bmp")));
    // None of these saves leaves a message.
    QVERIFY(app.messages.Texts().empty());
}

void ConverterTest::jkavSaveUsesTheClampedQuality() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(32, 32));
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(app.dir.File("a.bmp"));
    conv->open();
    QVERIFY(WaitForBackgroundWork());

    // Filter 2 below is JKAV, whose quality dialog gets "150".
    app.otherDialogs = TypeQuality("150");
    app.dialogs.Answer(app.dir.File("q"), 2);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    CheckIdle();
    // The test is skipped when the JKAV save reports the codec as not available.
    if (app.messages.Joined().find("non disponible") != std::string::npos)
        QSKIP("JKAV codec not available yet");
    QCOMPARE(Child<QLineEdit>(Windows().qualityDialog, "edQualite")->text(), QString("100"));
    app.dialogs.Answer(app.dir.File("q.jkav"));
    conv->open();
    QVERIFY(WaitForBackgroundWork());
    // A JKAV description has eight rows, and row 6 holds the quality. " 100" shows that the file
    // was written with the clamped value, not with 150.
    QCOMPARE(app.infos.back().size(), std::size_t(8));
    QCOMPARE(app.infos.back()[6].second, std::string(" 100"));
    QCOMPARE(conv->CurrentImage().Width, 32);
    QVERIFY(app.messages.Texts().empty());
}

void ConverterTest::cancellingTheQualityDialogWritesNothingButBeeps() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 16));
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(app.dir.File("a.bmp"));
    conv->open();
    QVERIFY(WaitForBackgroundWork());
    const int beeps = platform::BeepCount();
    // Rejecting the quality dialog stands for cancelling it.
    app.otherDialogs = [](QDialog&) { return int(QDialog::Rejected); };
    app.dialogs.Answer(app.dir.File("rien"), 2);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(!std::filesystem::exists(app.dir.File("rien.jkav")));
    // A cancelled save still beeps once, though nothing is written.
    QCOMPARE(platform::BeepCount(), beeps + 1);
    CheckIdle();
}

void ConverterTest::nonNumericQualityAbandonsTheSaveAndEnablesTheFrame() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 16));
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(app.dir.File("a.bmp"));
    conv->open();
    QVERIFY(WaitForBackgroundWork());
    // Accepted with the text as typed, as the Enter key of the box would.
    app.otherDialogs = [](QDialog& dialog) {
        auto* options = qobject_cast<gui::QualityDialog*>(&dialog);
        Child<QRadioButton>(options, "rangeChoice")->click();
        Child<QLineEdit>(options, "edQualite")->setText("abc");
        return int(QDialog::Accepted);
    };
    app.dialogs.Answer(app.dir.File("mauvais"), 2);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    // The single message names the text that was typed, and no file is written.
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"'abc' n'est pas une valeur entière valide"});
    QVERIFY(!std::filesystem::exists(app.dir.File("mauvais.jkav")));
    CheckIdle();
}

// A save that writes nothing (here: no such folder; a full disk goes the same way) is
// reported for every kind, not only for bitmaps.
void ConverterTest::failedSaveOfEachKindIsReported() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 16));
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(app.dir.File("a.bmp"));
    conv->open();
    QVERIFY(WaitForBackgroundWork());
    // A quality of 50 answers the JKAV pass.
    app.otherDialogs = TypeQuality("50");
    // The folder "absent" does not exist, so every writer fails.
    for (const auto& [index, extension] : {std::pair{1, ".bmp"}, {2, ".jkav"}, {3, ".pkav"}}) {
        const std::string name = app.dir.File(std::string("absent/a") + extension);
        app.dialogs.Answer(app.dir.File("absent/a"), index);
        conv->save();
        QVERIFY(WaitForBackgroundWork());
        // The message names the full path, including the extension that was added.
        QCOMPARE(app.messages.Texts().back(), "Impossible d'écrire le fichier " + name);
        CheckIdle();
    }
    // Exactly one message per failed save, three in all.
    QCOMPARE(app.messages.Texts().size(), std::size_t(3));
}

void ConverterTest::appendedExtensionDoesNotReplaceAFileWithoutAsking() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 16));
    WriteFileBytes(app.dir.File("b.pkav"), {'m', 'i', 'e', 'n'});
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(app.dir.File("a.bmp"));
    conv->open();
    QVERIFY(WaitForBackgroundWork());

    std::vector<std::string> questions;
    bool answer = false;
    // A handler is installed by hand rather than through QuestionRecorder, because the answer is
    // changed partway through through the captured reference. The previous handler is put back at
    // the end.
    const auto previous = platform::SetQuestionHandler([&](const std::string& text) {
        questions.push_back(text);
        return answer;
    });
    // With filter 3, the typed "b" becomes b.pkav, which already exists.
    app.dialogs.Answer(app.dir.File("b"), 3);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    // The file dialog is not asked to confirm, since the name it returns is not the file that gets
    // replaced; the converter asks instead.
    QVERIFY(!app.dialogs.Requests().back().ConfirmOverwrite);
    QCOMPARE(questions.size(), std::size_t(1));
    // After a "no", the existing bytes are left untouched.
    QCOMPARE(ReadFileBytes(app.dir.File("b.pkav")),
             (std::vector<std::uint8_t>{'m', 'i', 'e', 'n'}));
    answer = true;
    app.dialogs.Answer(app.dir.File("b"), 3);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    // After a "yes", a real PKAV replaces the four-byte file.
    QVERIFY(ReadFileBytes(app.dir.File("b.pkav")).size() > 4);
    platform::SetQuestionHandler(previous);
}

void ConverterTest::informationsWithoutAPictureShowsTheError() {
    AppFixture app;
    Child<QAction>(Windows().converterWindow, "Informations1")->trigger();
    // With no picture open, the action reports this and shows no dialog.
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"Il n'y a aucune information à afficher"});
    QVERIFY(app.infos.empty());
}

void ConverterTest::largeBitmapOpensWithMovingProgress() {
    AppFixture app;
    const std::string path = app.dir.File("grand.bmp");
    // The picture is large enough that its read reports many progress steps.
    WriteBitmap(path,
                MakeImage(4000, 3000, [](int x, int y) { return TColor((x * 7) ^ (y << 8)); }));
    QSet<int> shown;
    bool frameDisabledMeanwhile = false;
    QProgressBar* bar = Child<QProgressBar>(Windows().progressWindow, "ProgressBar");
    // Each distinct bar value is collected, and the handler also notes whether at any step the
    // frame was disabled while the progress window was shown.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        shown.insert(value);
        frameDisabledMeanwhile |=
            !Windows().frame->isEnabled() && Windows().progressWindow->isVisible();
    });
    app.dialogs.Answer(path);
    Windows().converterWindow->open();
    QVERIFY(WaitForBackgroundWork());
    // More than 50 distinct values means the bar moved in many small steps during the read.
    QVERIFY(shown.size() > 50);
    QVERIFY(frameDisabledMeanwhile);
    QCOMPARE(PictureView(Windows().converterWindow)->size(), QSize(4000, 3000));
    platform::ImageCanvas canvas = PictureView(Windows().converterWindow)->Canvas();
    // The mask keeps only the three colour bytes of the expected value for the comparison.
    QCOMPARE(canvas.GetPixel(3999, 2999), TColor((3999 * 7) ^ (2999 << 8)) & 0xFFFFFF);
    CheckIdle();
}

void ConverterTest::droppedFileOpensAsOuvrirWould() {
    AppFixture app;
    const std::string path = app.dir.File("glisse.bmp");
    WriteBitmap(path, MakePhotoLikeImage(20, 10));
    gui::ConverterWindow* conv = Windows().converterWindow;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(conv, &enter);
    // The window must accept file URLs when a drag enters it.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(conv, &drop);
    // QTRY is used because the dropped file is read in the background.
    QTRY_COMPARE(conv->CurrentImage().Width, 20);
    // The file dropped is the file last chosen, which the next open proposes.
    QCOMPARE(ProposedName(app.dialogs, [conv] { conv->open(); }), path);
    QCOMPARE(app.infos.size(), std::size_t(1));
}

void ConverterTest::rkavAndWkavGoToTheirWindows() {
    AppFixture app;
    gui::ConverterWindow* conv = Windows().converterWindow;
    // The test is skipped when those windows are not part of the build.
    if (!Windows().lzwWindow || !Windows().rle.decompression)
        QSKIP("the RLE and LZW windows are not built");
    const int beeps = platform::BeepCount();

    // An upper-case ".WKAV" still goes to the LZW window.
    app.dialogs.Answer(app.dir.File("x.WKAV"));
    conv->open();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(Child<QLineEdit>(Windows().lzwWindow, "Edit1")->text(),
             QString::fromStdString(app.dir.File("x.WKAV")));
    // To be restored beside it, never compressed over itself.
    QCOMPARE(Windows().lzwWindow->ModeIndex(), 1);
    // The output is the path without its extension, in mode 1.
    QCOMPARE(Child<QLineEdit>(Windows().lzwWindow, "Edit3")->text(),
             QString::fromStdString(app.dir.File("x")));
    QMdiSubWindow* active = Windows().frame->MdiArea()->activeSubWindow();
    QVERIFY(active && active == gui::SubWindowOf(Windows().lzwWindow) && active->isMaximized());

    app.dialogs.Answer(app.dir.File("x.rkav"));
    conv->open();
    QVERIFY(WaitForBackgroundWork());
    // The RLE decompression window's own open proposes the RKAV file that was handed to it.
    QCOMPARE(
        ProposedName(app.dialogs,
                     [] { Child<QPushButton>(Windows().rle.decompression, "BtnOpen")->click(); }),
        app.dir.File("x.rkav"));
    QVERIFY(Windows().rle.decompression->isVisible());

    // Nothing of the converter changes.
    QCOMPARE(platform::BeepCount(), beeps);
    QVERIFY(app.infos.empty());
    QVERIFY(!Child<QAction>(conv, "miEnreg")->isEnabled());
    // The title stays "Fichiers" because no picture was loaded.
    QCOMPARE(conv->windowTitle(), QString("Fichiers"));
}

void ConverterTest::savingAsRkavOrWkavHandsOverTheLastOpenedFile() {
    AppFixture app;
    if (!Windows().lzwWindow || !Windows().rle.compression || !Windows().rle.results)
        QSKIP("the RLE and LZW windows are not built");
    const std::string source = app.dir.File("a.bmp");
    WriteBitmap(source, MakePhotoLikeImage(24, 16));
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(source);
    conv->open();
    QVERIFY(WaitForBackgroundWork());

    // Filter 5 is WKAV. The LZW window gets the open bitmap as input and z.wkav as output, and a
    // message says it is ready.
    app.dialogs.Answer(app.dir.File("z"), 5);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(Child<QLineEdit>(Windows().lzwWindow, "Edit1")->text(),
             QString::fromStdString(source));
    QCOMPARE(Child<QLineEdit>(Windows().lzwWindow, "Edit3")->text(),
             QString::fromStdString(app.dir.File("z.wkav")));
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{gui::msg::kLzwReady});

    // The RLE window loads the bitmap without its dialog and opens its results window.
    const std::size_t asked = app.dialogs.Requests().size();
    app.dialogs.Answer(app.dir.File("r"), 4);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(Windows().rle.results->isVisible());
    QCOMPARE(app.dialogs.Requests().size(), asked + 1);  // only the converter's save dialog
    // The RLE results window proposes the name the converter's save dialog returned, with ".rkav"
    // added.
    QCOMPARE(
        ProposedName(app.dialogs,
                     [] { Child<QPushButton>(Windows().rle.results, "BtnHorzSave")->click(); }),
        app.dir.File("r.rkav"));
    // The compression window's own load proposes the source bitmap it was given.
    QCOMPARE(
        ProposedName(app.dialogs,
                     [] { Child<QPushButton>(Windows().rle.compression, "BtnLoad")->click(); }),
        source);
    QCOMPARE(Windows().rle.compression->source().Width, 24);
}

// A refused file changes nothing: the reader's message (after what happened to a file that
// could not be opened), no description, the picture, its description and the title as before.
void ConverterTest::refusedOpenLeavesThePictureAsItWas() {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;  // empty: no such file
        std::vector<std::string> messages;
    };
    const std::string missing = "no such file";
    // Three refusals: a text file with a bitmap name, a ten-byte file, and a file that does not
    // exist. A missing file gives two messages.
    const std::vector<Case> cases = {
        {"texte.bmp", {'B', 'o', 'n', 'j', 'o', 'u', 'r'}, {"Ce format n'est pas supporté"}},
        {"coupe.bmp", {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0}, {"Il s'est produit une erreur"}},
        {"absent.bmp", {}, {missing, "Ce format n'est pas supporté"}},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case makes messages and infos start empty.
        AppFixture app;
        const sImage shown = MakePhotoLikeImage(20, 12);
        WriteBitmap(app.dir.File("avant.bmp"), shown);
        OpenInConverter(app, app.dir.File("avant.bmp"));
        gui::ConverterWindow* conv = Windows().converterWindow;
        // The drawn picture and the title are kept so they can be compared after the refused open.
        const QImage drawn = PictureView(conv)->Picture();
        const QString title = conv->windowTitle();
        const std::string path = app.dir.File(c.name);
        if (!c.bytes.empty()) WriteFileBytes(path, c.bytes);
        // Questions are answered "no", and none is expected: these files are not offered to the
        // general reader.
        QuestionRecorder questions(false);

        OpenInConverter(app, path);

        std::vector<std::string> expected = c.messages;
        if (expected[0] == missing)
            expected[0] =
                "Impossible d'ouvrir le fichier « " + path + " » : " + std::strerror(ENOENT);
        QCOMPARE(app.messages.Texts(), expected);
        QVERIFY(questions.asked.empty());
        QCOMPARE(app.infos.size(), std::size_t(1));  // the first open's only
        QCOMPARE(conv->CurrentImage().Pixels, shown.Pixels);
        QCOMPARE(conv->CurrentFile().Name, std::string("avant.bmp"));
        QCOMPARE(PictureView(conv)->Picture(), drawn);
        QCOMPARE(conv->windowTitle(), title);
        CheckIdle();
        // Saves still propose and hand over the picture shown, never the refused file.
        if (!Windows().lzwWindow) continue;
        // The save proposes "avant", the picture still shown.
        QCOMPARE(ProposedName(app.dialogs, [conv] { conv->save(); }), std::string("avant"));
        // The WKAV handoff gives the LZW window avant.bmp, never the refused file.
        app.dialogs.Answer(app.dir.File("z"), 5);
        conv->save();
        QCOMPARE(Child<QLineEdit>(Windows().lzwWindow, "Edit1")->text(),
                 QString::fromStdString(app.dir.File("avant.bmp")));
    }
}

// No save writes over the file the picture shown was read from: the message names it, the file
// stays as it was, and nothing is handed over.
void ConverterTest::savingOverTheShownFileIsRefused() {
    struct Case {
        const char* opened;
        int filter;  // 1 bitmap, 2 JKAV, 3 PKAV
    };
    for (const Case& c : {Case{"vue.bmp", 1}, Case{"vue.jkav", 2}, Case{"vue.pkav", 3}}) {
        AppFixture app;
        const std::string path = app.dir.File(c.opened);
        const sImage image = MakePhotoLikeImage(20, 12);
        // Each file is written in its own kind (JKAV at quality 80), so the converter opens it as
        // that kind.
        QVERIFY(c.filter == 1   ? SaveBitmap(path, image).Ok()
                : c.filter == 2 ? SaveJKAV(path, image, 80).Ok()
                                : SavePKAV(path, image).Ok());
        OpenInConverter(app, path);
        const auto before = ReadFileBytes(path);
        const int beeps = platform::BeepCount();
        // The messages already shown are counted so that only the save's messages are compared.
        const std::size_t shown = app.messages.Texts().size();
        // The answer is the same path with the matching filter, so no extension is added and input
        // and output are the same file.
        app.dialogs.Answer(path, c.filter);
        Windows().converterWindow->save();  // no quality asked: refused before
        QVERIFY(WaitForBackgroundWork());
        QCOMPARE(std::vector<std::string>(app.messages.Texts().begin() + shown,
                                          app.messages.Texts().end()),
                 std::vector<std::string>{"Le fichier « " + path +
                                          " » est à la fois l'entrée et la sortie : rien n'a été "
                                          "écrit."});
        // The file's bytes must be exactly as they were before the save.
        QCOMPARE(ReadFileBytes(path), before);
        QCOMPARE(platform::BeepCount(), beeps);
        CheckIdle();
    }
}

// A coded picture whose file ends early is shown (the rest decoded from nothing), described
// with the size the file really has, and the user is told once.
void ConverterTest::truncatedCodedPictureShowsItsRealSizeAndSaysSo() {
    for (const char* extension : {".jkav", ".pkav"}) {
        AppFixture app;
        const std::string whole = app.dir.File(std::string("entier") + extension);
        const sImage image = MakePhotoLikeImage(64, 48);
        QVERIFY(std::string(extension) == ".jkav" ? SaveJKAV(whole, image, 75).Ok()
                                                  : SavePKAV(whole, image).Ok());
        std::vector<std::uint8_t> bytes = ReadFileBytes(whole);
        // The first half of the bytes is kept, so the picture data ends early.
        bytes.resize(bytes.size() / 2);
        const std::string cut = app.dir.File(std::string("coupe") + extension);
        WriteFileBytes(cut, bytes);

        OpenInConverter(app, cut);

        // The message names the file without its folder.
        std::string endedEarly = "Le fichier ";
        endedEarly += FileNameOnly(cut);
        endedEarly +=
            " se termine avant la fin de l'image : la partie manquante n'a pas pu être lue.";
        QCOMPARE(app.messages.Texts(), std::vector<std::string>{endedEarly});
        QCOMPARE(app.infos.size(), std::size_t(1));
        // Row 4 shows the size of the cut file, which is half of the whole file's size.
        QCOMPARE(app.infos[0][4].second, std::string(" ") + std::to_string(bytes.size()));
        // The picture is still shown at its full 64 by 48.
        QCOMPARE(PictureView(Windows().converterWindow)->size(), QSize(64, 48));
    }
}

// Saving over a name that exists, typed with or without its extension: one question, about
// the file that the save replaces, and the dialog itself asks nothing.
void ConverterTest::savingOverAFileAsksOnceAboutThatFile() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 16));
    OpenInConverter(app, app.dir.File("a.bmp"));
    gui::ConverterWindow* conv = Windows().converterWindow;
    WriteFileBytes(app.dir.File("b"), {'x'});
    WriteFileBytes(app.dir.File("b.bmp"), {'y'});
    // The names "b" and "b.bmp" both end up as b.bmp with filter 1, so each save asks one
    // question, about b.bmp.
    for (const char* typed : {"b", "b.bmp"}) {
        QuestionRecorder questions(true);
        app.dialogs.Answer(app.dir.File(typed), 1);
        conv->save();
        QVERIFY(WaitForBackgroundWork());
        QVERIFY(!app.dialogs.Requests().back().ConfirmOverwrite);
        QCOMPARE(questions.asked,
                 std::vector<std::string>{"Le fichier " + app.dir.File("b.bmp") +
                                          " existe déjà.\nVoulez-vous le remplacer ?"});
    }
    // The file "b", with no extension, is never touched.
    QCOMPARE(ReadFileBytes(app.dir.File("b")), std::vector<std::uint8_t>{'x'});
}

// Saving a JKAV or PKAV picture as RKAV hands the RLE window the picture shown, as a private
// temporary bitmap, and the RLE window names the user's file, never the temporary one.
void ConverterTest::savingACodedPictureAsRkavHandsThePictureShown() {
    AppFixture app;
    if (!Windows().rle.compression) QSKIP("the RLE window is not built");
    const sImage image = MakePhotoLikeImage(24, 16);
    QVERIFY(SavePKAV(app.dir.File("p.pkav"), image).Ok());
    OpenInConverter(app, app.dir.File("p.pkav"));
    // Filter 4 is RKAV.
    app.dialogs.Answer(app.dir.File("r"), 4);
    Windows().converterWindow->save();
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(app.messages.Texts().empty());
    gui::RleCompressionWindow* rle = Windows().rle.compression;
    QCOMPARE(rle->source().Width, 24);
    // The source path is the user's PKAV file, not the temporary bitmap the picture was passed
    // through.
    QCOMPARE(rle->source().Path, app.dir.File("p.pkav"));
    QCOMPARE(Child<QLabel>(rle, "statusPanel")->text(),
             QString::fromStdString(app.dir.File("p.pkav")));
    const std::string proposed =
        ProposedName(app.dialogs, [rle] { Child<QPushButton>(rle, "BtnLoad")->click(); });
    // The RLE window's load proposes a name outside the temporary folder.
    QVERIFY(!proposed.starts_with(platform::TempFolderName()));
}

void ConverterTest::fileMenuHasTheDesktopKeysAndQuits() {
    AppFixture app;
    gui::ConverterWindow* conv = Windows().converterWindow;
    QCOMPARE(Child<QAction>(conv, "miOuvrir")->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(Child<QAction>(conv, "miEnreg")->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(Child<QAction>(conv, "Informations1")->shortcut(), QKeySequence("Ctrl+I"));
    QCOMPARE(Child<QAction>(conv, "importAction")->shortcut(), QKeySequence("Ctrl+Shift+O"));
    QCOMPARE(Child<QAction>(conv, "quitAction")->shortcut(), QKeySequence("Ctrl+Q"));
    // Quit must be the last entry of the File menu.
    QCOMPARE(Child<QMenu>(conv, "miFichier")->actions().last(), Child<QAction>(conv, "quitAction"));
    QCOMPARE(Child<QAction>(conv, "quitAction")->text(), QString("Quitter"));
    QVERIFY(Child<QLabel>(conv, "startHint")->isVisibleTo(conv));
    QCOMPARE(Child<QLabel>(conv, "startHint")->text(),
             QString("Ouvrez une image (Ctrl+O) ou déposez-la ici"));
    Child<QAction>(conv, "quitAction")->trigger();
    // Quitting from the converter closes the whole frame.
    QVERIFY(!Windows().frame->isVisible());
}

void ConverterTest::recentFilesKeepTheLastEightAndForgetMissingOnes() {
    // The recent list is kept in QSettings, so it is cleared before and after the test and does
    // not carry over between runs.
    QSettings().remove("converter/recentFiles");
    AppFixture app;
    gui::ConverterWindow* conv = Windows().converterWindow;
    QVERIFY(!Child<QMenu>(conv, "recentMenu")->isEnabled());
    std::vector<std::string> paths;
    for (int i = 0; i < 9; ++i) {
        paths.push_back(app.dir.File("image" + std::to_string(i) + ".bmp"));
        // Each picture is one pixel wider than the previous one (widths 8 to 16), so its width
        // identifies which file was opened.
        WriteBitmap(paths.back(), MakePhotoLikeImage(8 + i, 8));
        OpenInConverter(app, paths.back());
    }
    // Eight are kept, newest first, so paths[0], the oldest, is dropped.
    QCOMPARE(conv->recentFiles().size(), 8);
    QCOMPARE(conv->recentFiles().first(), QString::fromStdString(paths[8]));
    QVERIFY(!conv->recentFiles().contains(QString::fromStdString(paths[0])));
    QCOMPARE(Child<QMenu>(conv, "recentMenu")->actions().size(), 8);

    // Chosen again from the menu, an entry opens; a file gone since is removed, with a word.
    Child<QMenu>(conv, "recentMenu")->actions().at(3)->trigger();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(conv->CurrentImage().Width, 8 + 5);
    std::filesystem::remove(paths[6]);
    // The restart reads the list back from the settings.
    app.Restart();  // kept between runs
    conv = Windows().converterWindow;
    const QList<QAction*> entries = Child<QMenu>(conv, "recentMenu")->actions();
    const auto gone = std::find_if(entries.begin(), entries.end(), [&](QAction* a) {
        // Menu entries show the full path, so the removed file's entry is found by its text.
        return a->text() == QString::fromStdString(paths[6]);
    });
    QVERIFY(gone != entries.end());
    (*gone)->trigger();
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"Le fichier " + paths[6] +
                                      " n'existe plus : il est retiré des fichiers récents."});
    // The missing file is dropped from the list when it is chosen.
    QVERIFY(!conv->recentFiles().contains(QString::fromStdString(paths[6])));
    QSettings().remove("converter/recentFiles");
}

void ConverterTest::statusBarNamesTheFileWrittenItsSizeAndRate() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(20, 10));
    OpenInConverter(app, app.dir.File("a.bmp"));
    app.dialogs.Answer(app.dir.File("s"), 3);
    Windows().converterWindow->save();
    QVERIFY(WaitForBackgroundWork());
    const std::string written = app.dir.File("s.pkav");
    // The real size of the written file goes into the expected status text.
    const auto size = std::int64_t(std::filesystem::file_size(written));
    const QString expected = QString("Fichier écrit : %1 (%2 octets, taux de compression %3 %)")
                                 .arg(QString::fromStdString(written))
                                 .arg(size)
                                 .arg(CompressionRate(size, 0, 20, 10));
    QCOMPARE(Windows().frame->statusBar()->currentMessage(), expected);
}

// Pictures of other formats come in through the general reader, are shown and described as an
// open would show them, and go out as any of the five kinds or as PNG.
void ConverterTest::importedPictureIsShownDescribedAndSavable() {
    AppFixture app;
    const sImage image = MakePhotoLikeImage(30, 20);
    QImage png(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const TColor c = image.Pixels[x][y];
            // TColor holds red in its low byte, so the channels are taken in that order for qRgb.
            png.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
    const std::string source = app.dir.File("photo.png");
    QVERIFY(png.save(QString::fromStdString(source)));
    gui::ConverterWindow* conv = Windows().converterWindow;

    app.dialogs.Answer(source);
    Child<QAction>(conv, "importAction")->trigger();
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(app.messages.Texts().empty());
    QCOMPARE(conv->CurrentImage().Pixels, image.Pixels);
    QCOMPARE(PictureView(conv)->size(), QSize(30, 20));
    QCOMPARE(app.infos.size(), std::size_t(1));
    // Row 1 gives the format that the general reader found.
    QCOMPARE(app.infos[0][1].second, std::string(" Image PNG"));
    QVERIFY(Child<QAction>(conv, "miEnreg")->isEnabled());

    app.dialogs.Answer(app.dir.File("photo"), 3);
    conv->save();
    QVERIFY(WaitForBackgroundWork());
    sImage back;
    // The imported picture saves as a lossless PKAV with the same pixels.
    QVERIFY(LoadPKAV(app.dir.File("photo.pkav"), back).Ok());
    QCOMPARE(back.Pixels, image.Pixels);

    // The typed name "export" gets ".png" added.
    app.dialogs.Answer(app.dir.File("export"));
    Child<QAction>(conv, "exportPngAction")->trigger();
    QVERIFY(WaitForBackgroundWork());
    const QImage exported(QString::fromStdString(app.dir.File("export.png")));
    // The exported picture is compared in the same RGB32 format the source was made in.
    QCOMPARE(exported.convertToFormat(QImage::Format_RGB32), png);
}

// Ctrl+O and the recent files read every picture the general reader reads, as an import does
// (the dialog offers them after the five kinds); a file that no reader takes says why, naming
// it, and leaves the picture shown as it was.
void ConverterTest::openReadsEveryPictureTheGeneralReaderReads() {
    QSettings().remove("converter/recentFiles");
    AppFixture app;
    gui::ConverterWindow* conv = Windows().converterWindow;
    WriteBitmap(app.dir.File("avant.bmp"), MakePhotoLikeImage(20, 12));
    struct Case {
        const char* name;
        const char* format;
        int width;
    };
    // The widths, 31 and 17, tell the two pictures apart from the one opened before.
    for (const Case& c : {Case{"photo.png", "PNG", 31}, Case{"photo.jpg", "JPEG", 17}}) {
        // avant.bmp is opened again on each pass, so that a change of width shows the new open
        // took effect.
        OpenInConverter(app, app.dir.File("avant.bmp"));
        const std::string path = app.dir.File(c.name);
        QImage picture(c.width, 9, QImage::Format_RGB32);
        picture.fill(qRgb(40, 160, 90));
        QVERIFY(picture.save(QString::fromStdString(path), c.format));
        const std::size_t infos = app.infos.size();

        app.dialogs.Answer(path);
        Child<QAction>(conv, "miOuvrir")->trigger();  // Ctrl+O
        QVERIFY(WaitForBackgroundWork());

        QCOMPARE(conv->CurrentImage().Width, c.width);
        QCOMPARE(PictureView(conv)->size(), QSize(c.width, 9));
        QCOMPARE(app.infos.size(), infos + 1);
        // Row 0 of the description contains the file's name.
        QVERIFY(app.infos.back()[0].second.find(c.name) != std::string::npos);
    }
    QVERIFY(app.messages.Texts().empty());
    // The last open dialog's filter lists the other images, including the PNG and JPEG patterns,
    // after the five kinds.
    const std::string other = app.dialogs.Requests().back().Filter;
    QVERIFY(other.find("|Autres images|") != std::string::npos);
    QVERIFY(other.find("*.png") != std::string::npos && other.find("*.jpg") != std::string::npos);

    // The recent entry of the PNG opens it again.
    const QString png =
        QFileInfo(QString::fromStdString(app.dir.File("photo.png"))).absoluteFilePath();
    for (QAction* entry : Child<QMenu>(conv, "recentMenu")->actions())
        if (entry->text() == png) entry->trigger();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(conv->CurrentImage().Width, 31);

    // Both files hold text; one has a PNG name and the other a text name. Each gives one message
    // naming the file, no description, and leaves the 31-pixel PNG shown.
    for (const char* name : {"abime.png", "notes.txt"}) {
        const std::string path = app.dir.File(name);
        WriteFileBytes(path, {'p', 'a', 's', ' ', 'u', 'n', 'e', ' ', 'i', 'm', 'a', 'g', 'e'});
        const std::size_t infos = app.infos.size();
        const std::size_t messages = app.messages.Texts().size();
        OpenInConverter(app, path);
        QCOMPARE(app.messages.Texts().size(), messages + 1);
        QVERIFY2(app.messages.Texts().back().find(name) != std::string::npos,
                 app.messages.Texts().back().c_str());
        QCOMPARE(app.infos.size(), infos);
        QCOMPARE(conv->CurrentImage().Width, 31);
        CheckIdle();
    }
    QSettings().remove("converter/recentFiles");
}

void ConverterTest::droppedPngIsImported() {
    AppFixture app;
    const std::string path = app.dir.File("glisse.png");
    QImage png(12, 7, QImage::Format_RGB32);
    png.fill(qRgb(10, 200, 30));
    QVERIFY(png.save(QString::fromStdString(path)));
    gui::ConverterWindow* conv = Windows().converterWindow;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(conv, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(conv, &drop);
    // The width is waited for first, then the background work is let finish before the messages
    // are read.
    QTRY_COMPARE(conv->CurrentImage().Width, 12);
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{});
    // qRgb(10, 200, 30) becomes 10 | 200 << 8 | 30 << 16, with red in the low byte.
    QCOMPARE(conv->CurrentImage().Pixels[0][0], TColor(10 | (200 << 8) | (30 << 16)));
    QVERIFY(app.messages.Texts().empty());
}

// A bitmap variant that the bitmap reader refuses: its message, then the offer of the general
// reader, which reads it on "Oui".
void ConverterTest::refusedBitmapVariantOffersTheGeneralReader() {
    AppFixture app;
    const std::string path = app.dir.File("palette.bmp");
    QImage picture(9, 5, QImage::Format_Indexed8);
    // This is a palette of three colours, and every pixel uses index 1, red.
    picture.setColorCount(3);
    picture.setColor(0, qRgb(0, 0, 0));
    picture.setColor(1, qRgb(255, 0, 0));
    picture.setColor(2, qRgb(0, 0, 255));
    picture.fill(1);
    QVERIFY(picture.save(QString::fromStdString(path), "BMP"));  // states its colour count
    gui::ConverterWindow* conv = Windows().converterWindow;
    // The general reader's offer is refused on the first pass and accepted on the second.
    for (const bool answer : {false, true}) {
        QuestionRecorder questions(answer);
        OpenInConverter(app, path);
        QCOMPARE(questions.asked, std::vector<std::string>{
                                      "Importer ce fichier avec le lecteur d'images général ?"});
        // The refusal leaves no picture (width 0); the acceptance reads it at 9 pixels wide.
        QCOMPARE(conv->CurrentImage().Width, answer ? 9 : 0);
    }
    // The bitmap reader refuses the file on both opens, before the question is asked.
    QCOMPARE(app.messages.Texts(), (std::vector<std::string>{"Ce format n'est pas supporté",
                                                             "Ce format n'est pas supporté"}));
    // Pixel (4, 2) reads back as TColor(255): red, in the low byte.
    QCOMPARE(conv->CurrentImage().Pixels[4][2], TColor(255));
}

// The converter's work ends with the converter in front, even when the frame had no active
// child when the work began (a dialog closed just before leaves the frame inactive).
void ConverterTest::openAndSaveLeaveTheConverterActive() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 16));
    gui::ConverterWindow* conv = Windows().converterWindow;
    QMdiArea* area = Windows().frame->MdiArea();
    auto check = [&](const std::function<void()>& work) {
        // No active child is left, as if a dialog closed just before had left the frame inactive.
        area->setActiveSubWindow(nullptr);
        work();
        QVERIFY(WaitForBackgroundWork());
        // After the work, the converter's own sub-window must be the active one.
        QVERIFY(area->activeSubWindow() && area->activeSubWindow() == gui::SubWindowOf(conv));
    };
    check([&] {
        app.dialogs.Answer(app.dir.File("a.bmp"));
        conv->open();
    });
    check([&] {
        app.dialogs.Answer(app.dir.File("b"), 3);
        conv->save();
    });
}

}  // namespace kav::test
