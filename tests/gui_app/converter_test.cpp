#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "app_fixture.h"
#include "gui/app/main_frame.h"
#include "gui/app/app_windows.h"
#include "gui/app/converter_window.h"
#include "gui/app/image_control.h"
#include "gui/app/quality_dialog.h"
#include "gui/app/messages.h"
#include "gui/app/progress_window.h"
#include "gui/lzw/lzw_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_decompression_window.h"
#include "image/bitmap.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "platform/qt/beep.h"
#include "platform/qt/image_canvas.h"
#include "tests.h"

namespace kav::test {
namespace {

using gui::Windows;

// Answers the quality dialog: types text in the box and clicks OK (the exit clamps first).
std::function<int(QDialog&)> TypeQuality(const QString& text) {
    return [text](QDialog& dialog) {
        auto* options = qobject_cast<gui::QualityDialog*>(&dialog);
        if (!options) return int(QDialog::Rejected);
        options->rbQualite->click();
        options->edQualite->setText(text);
        options->Button1Click();
        return options->result();
    };
}

// The frame is usable again and the progress window gone.
void CheckIdle() {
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
    const int beeps = platform::BeepCount();

    app.dialogs.Answer(path);
    conv->btnOuvrirClick();

    QCOMPARE(app.dialogs.Requests().size(), std::size_t(1));
    QCOMPARE(app.dialogs.Requests()[0].Filter, std::string(gui::msg::kOpenFilter));
    QCOMPARE(conv->CurrentImage.Pixels, image.Pixels);
    QCOMPARE(conv->ImageAff->geometry(), QRect(3, 3, 40, 30));
    platform::ImageCanvas canvas = conv->ImageAff->Canvas();
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 9) QCOMPARE(canvas.GetPixel(x, y), image.Pixels[x][y]);
    QVERIFY(!conv->ScrollBar1->isVisibleTo(conv) && !conv->ScrollBar2->isVisibleTo(conv));
    QCOMPARE(app.infos.size(), std::size_t(1));
    QCOMPARE(app.infos[0][1].second, std::string(" Image BMP Windows"));
    QCOMPARE(platform::BeepCount(), beeps + 1);
    QVERIFY(conv->miEnreg->isEnabled());
    CheckIdle();
}

void ConverterTest::scrollBarsFollowTheOverflowRules() {
    AppFixture app;
    WriteBitmap(app.dir.File("grand.bmp"),
                MakeImage(1000, 800, [](int x, int y) { return TColor(x ^ y); }));
    WriteBitmap(app.dir.File("petit.bmp"),
                MakeImage(100, 80, [](int, int) { return TColor(0x112233); }));
    gui::ConverterWindow conv("");  // a converter of its own, with a client area we choose
    conv.resize(780, 580);

    conv.OpenChosenFile(app.dir.File("grand.bmp"));
    QVERIFY(conv.ScrollBar1->isVisibleTo(&conv) && conv.ScrollBar2->isVisibleTo(&conv));
    QCOMPARE(conv.ScrollBar1->maximum(), 239);
    QCOMPARE(conv.ScrollBar2->maximum(), 239);
    QCOMPARE(conv.ScrollBar1->singleStep(), 5);
    QCOMPARE(conv.ScrollBar1->pageStep(), 50);
    conv.ScrollBar1->setValue(100);
    conv.ScrollBar2->setValue(40);
    QCOMPARE(conv.ImageAff->pos(), QPoint(3 - 100, 3 - 40));
    // The frame stays in front of the picture.
    QVERIFY(conv.children().indexOf(conv.Shape1) > conv.children().indexOf(conv.ImageAff));

    conv.OpenChosenFile(app.dir.File("petit.bmp"));
    QVERIFY(!conv.ScrollBar1->isVisibleTo(&conv) && !conv.ScrollBar2->isVisibleTo(&conv));
    QCOMPARE(conv.ImageAff->pos(), QPoint(3, 3));

    // Only one dimension overflowing: 790 wide in 780 shows the horizontal bar alone.
    WriteBitmap(app.dir.File("large.bmp"), MakeImage(790, 100, [](int, int) { return TColor(0); }));
    conv.OpenChosenFile(app.dir.File("large.bmp"));
    QVERIFY(conv.ScrollBar1->isVisibleTo(&conv) && !conv.ScrollBar2->isVisibleTo(&conv));
    QCOMPARE(conv.ScrollBar1->maximum(), 16);
}

void ConverterTest::savesEachKindUnderTheProposedName() {
    AppFixture app;
    const std::string source = app.dir.File("a.bmp");
    const sImage image = MakePhotoLikeImage(33, 17);
    WriteBitmap(source, image);
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(source);
    conv->btnOuvrirClick();
    std::filesystem::create_directories(app.dir.Path() / "sortie");

    struct Case {
        int index;
        const char* extension;
    };
    for (const Case& c : {Case{1, ".bmp"}, Case{3, ".pkav"}}) {
        const int beeps = platform::BeepCount();
        app.dialogs.Answer(app.dir.File("sortie/a"), c.index);
        conv->btnEnregClick();
        QCOMPARE(app.dialogs.Requests().back().Kind, platform::FileDialogKind::Save);
        QCOMPARE(app.dialogs.Requests().back().FileName, std::string("a"));
        QCOMPARE(platform::BeepCount(), beeps + 1);
        CheckIdle();
        sImage back;
        const std::string written = app.dir.File(std::string("sortie/a") + c.extension);
        QVERIFY2(std::filesystem::exists(written), written.c_str());
        QVERIFY((c.index == 1 ? LoadBitmap(written, back) : LoadPKAV(written, back)).Ok());
        QCOMPARE(back.Pixels, image.Pixels);
    }
    // A name that ends in another extension keeps it.
    app.dialogs.Answer(app.dir.File("sortie/photo.jkav"), 1);
    conv->btnEnregClick();
    QVERIFY(std::filesystem::exists(app.dir.File("sortie/photo.jkav.bmp")));
    // An extension already there, in any case, is not repeated.
    app.dialogs.Answer(app.dir.File("sortie/B.BMP"), 1);
    conv->btnEnregClick();
    QVERIFY(std::filesystem::exists(app.dir.File("sortie/B.BMP")));
    QVERIFY(!std::filesystem::exists(app.dir.File("sortie/B.BMP.bmp")));
    QVERIFY(app.messages.Texts().empty());
}

void ConverterTest::jkavSaveUsesTheClampedQuality() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(32, 32));
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(app.dir.File("a.bmp"));
    conv->btnOuvrirClick();

    app.otherDialogs = TypeQuality("150");
    app.dialogs.Answer(app.dir.File("q"), 2);
    conv->btnEnregClick();
    CheckIdle();
    if (app.messages.Joined().find("non disponible") != std::string::npos)
        QSKIP("JKAV codec not available yet");
    QCOMPARE(Windows().qualityDialog->edQualite->text(), QString("100"));
    app.dialogs.Answer(app.dir.File("q.jkav"));
    conv->btnOuvrirClick();
    QCOMPARE(app.infos.back().size(), std::size_t(8));
    QCOMPARE(app.infos.back()[6].second, std::string(" 100"));
    QCOMPARE(conv->CurrentImage.Width, 32);
    QVERIFY(app.messages.Texts().empty());
}

void ConverterTest::cancellingTheQualityDialogWritesNothingButBeeps() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 16));
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(app.dir.File("a.bmp"));
    conv->btnOuvrirClick();
    const int beeps = platform::BeepCount();
    app.otherDialogs = [](QDialog&) { return int(QDialog::Rejected); };
    app.dialogs.Answer(app.dir.File("rien"), 2);
    conv->btnEnregClick();
    QVERIFY(!std::filesystem::exists(app.dir.File("rien.jkav")));
    QCOMPARE(platform::BeepCount(), beeps + 1);
    CheckIdle();
}

void ConverterTest::nonNumericQualityAbandonsTheSaveAndEnablesTheFrame() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 16));
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(app.dir.File("a.bmp"));
    conv->btnOuvrirClick();
    // Accepted with the text as typed, as the Enter key of the box would.
    app.otherDialogs = [](QDialog& dialog) {
        auto* options = qobject_cast<gui::QualityDialog*>(&dialog);
        options->rbQualite->click();
        options->edQualite->setText("abc");
        return int(QDialog::Accepted);
    };
    app.dialogs.Answer(app.dir.File("mauvais"), 2);
    conv->btnEnregClick();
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
    conv->btnOuvrirClick();
    app.otherDialogs = TypeQuality("50");
    for (const auto& [index, extension] : {std::pair{1, ".bmp"}, {2, ".jkav"}, {3, ".pkav"}}) {
        const std::string name = app.dir.File(std::string("absent/a") + extension);
        app.dialogs.Answer(app.dir.File("absent/a"), index);
        conv->btnEnregClick();
        QCOMPARE(app.messages.Texts().back(), "Impossible d'écrire le fichier " + name);
        CheckIdle();
    }
    QCOMPARE(app.messages.Texts().size(), std::size_t(3));
}

void ConverterTest::appendedExtensionDoesNotReplaceAFileWithoutAsking() {
    AppFixture app;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 16));
    WriteFileBytes(app.dir.File("b.pkav"), {'m', 'i', 'e', 'n'});
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(app.dir.File("a.bmp"));
    conv->btnOuvrirClick();

    std::vector<std::string> questions;
    bool answer = false;
    const auto previous = platform::SetQuestionHandler([&](const std::string& text) {
        questions.push_back(text);
        return answer;
    });
    app.dialogs.Answer(app.dir.File("b"), 3);
    conv->btnEnregClick();
    QCOMPARE(questions.size(), std::size_t(1));
    QCOMPARE(ReadFileBytes(app.dir.File("b.pkav")),
             (std::vector<std::uint8_t>{'m', 'i', 'e', 'n'}));
    answer = true;
    app.dialogs.Answer(app.dir.File("b"), 3);
    conv->btnEnregClick();
    QVERIFY(ReadFileBytes(app.dir.File("b.pkav")).size() > 4);
    platform::SetQuestionHandler(previous);
}

void ConverterTest::informationsWithoutAPictureShowsTheError() {
    AppFixture app;
    Windows().converterWindow->Informations1->trigger();
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"Il n'y a aucune information à afficher"});
    QVERIFY(app.infos.empty());
}

void ConverterTest::largeBitmapOpensWithMovingProgress() {
    AppFixture app;
    const std::string path = app.dir.File("grand.bmp");
    WriteBitmap(path,
                MakeImage(4000, 3000, [](int x, int y) { return TColor((x * 7) ^ (y << 8)); }));
    QSet<int> shown;
    bool frameDisabledMeanwhile = false;
    QProgressBar* bar = Windows().progressWindow->ProgressBar;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        shown.insert(value);
        frameDisabledMeanwhile |=
            !Windows().frame->isEnabled() && Windows().progressWindow->isVisible();
    });
    app.dialogs.Answer(path);
    Windows().converterWindow->btnOuvrirClick();
    QVERIFY(shown.size() > 50);
    QVERIFY(frameDisabledMeanwhile);
    QCOMPARE(Windows().converterWindow->ImageAff->size(), QSize(4000, 3000));
    platform::ImageCanvas canvas = Windows().converterWindow->ImageAff->Canvas();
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
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(conv, &drop);
    QTRY_COMPARE(conv->CurrentImage.Width, 20);
    QCOMPARE(conv->dlgOpen.FileName, path);
    QCOMPARE(app.infos.size(), std::size_t(1));
}

void ConverterTest::rkavAndWkavGoToTheirWindows() {
    AppFixture app;
    gui::ConverterWindow* conv = Windows().converterWindow;
    if (!Windows().lzwWindow || !Windows().rleDecompressionWindow) QSKIP("the RLE and LZW windows are not built");
    const int beeps = platform::BeepCount();

    app.dialogs.Answer(app.dir.File("x.WKAV"));
    conv->btnOuvrirClick();
    QCOMPARE(Windows().lzwWindow->Edit1->text(), QString::fromStdString(app.dir.File("x.WKAV")));
    QMdiSubWindow* active = Windows().frame->MdiArea()->activeSubWindow();
    QVERIFY(active && active->widget() == Windows().lzwWindow && active->isMaximized());

    app.dialogs.Answer(app.dir.File("x.rkav"));
    conv->btnOuvrirClick();
    QCOMPARE(Windows().rleDecompressionWindow->ODialog.FileName, app.dir.File("x.rkav"));
    QVERIFY(Windows().rleDecompressionWindow->isVisible());

    // Nothing of the converter changes.
    QCOMPARE(platform::BeepCount(), beeps);
    QVERIFY(app.infos.empty());
    QVERIFY(!conv->miEnreg->isEnabled());
    QCOMPARE(conv->windowTitle(), QString("Fichiers"));
}

void ConverterTest::savingAsRkavOrWkavHandsOverTheLastOpenedFile() {
    AppFixture app;
    if (!Windows().lzwWindow || !Windows().rleCompressionWindow || !Windows().rleResultsWindow)
        QSKIP("the RLE and LZW windows are not built");
    const std::string source = app.dir.File("a.bmp");
    WriteBitmap(source, MakePhotoLikeImage(24, 16));
    gui::ConverterWindow* conv = Windows().converterWindow;
    app.dialogs.Answer(source);
    conv->btnOuvrirClick();

    app.dialogs.Answer(app.dir.File("z"), 5);
    conv->btnEnregClick();
    QCOMPARE(Windows().lzwWindow->Edit1->text(), QString::fromStdString(source));
    QCOMPARE(Windows().lzwWindow->Edit3->text(), QString::fromStdString(app.dir.File("z.wkav")));
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{gui::msg::kLzwReady});

    // The RLE window loads the bitmap without its dialog and opens its results window.
    bool resultsShown = false;
    app.otherDialogs = [&](QDialog& dialog) {
        resultsShown |= &dialog == static_cast<QDialog*>(Windows().rleResultsWindow);
        return int(QDialog::Rejected);
    };
    const std::size_t asked = app.dialogs.Requests().size();
    app.dialogs.Answer(app.dir.File("r"), 4);
    conv->btnEnregClick();
    QVERIFY(resultsShown);
    QCOMPARE(app.dialogs.Requests().size(), asked + 1);  // only the converter's save dialog
    QCOMPARE(Windows().rleResultsWindow->SDialog.FileName, app.dir.File("r.rkav"));
    QCOMPARE(Windows().rleCompressionWindow->OPDialog.FileName, source);
    QCOMPARE(Windows().rleCompressionWindow->Source.Width, 24);
}

}  // namespace kav::test
