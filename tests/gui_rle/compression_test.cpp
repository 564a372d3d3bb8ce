#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "gui/rle/messages.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "gui/rle/rle_widgets.h"
#include "rle/messages.h"
#include "rle/rle.h"
#include "rle_fixture.h"
#include "tests.h"

namespace kav::test {
namespace {

using namespace std::chrono_literals;
namespace rlemsg = gui::rlemsg;

QString Text(const QLabel* label) {
    return label->text();
}

// A bitmap of 40 x 30 with runs and noise, written in the fixture's folder.
std::string WriteSource(RleApp& app, const std::string& name = "a.bmp") {
    const std::string path = app.dir.File(name);
    WriteBitmap(path, MakePhotoLikeImage(40, 30));
    return path;
}

}  // namespace

void CompressionTest::ratioAndGainUseTheLocaleSeparators_data() {
    QTest::addColumn<qint64>("source");
    QTest::addColumn<qint64>("compressed");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("gain");
    const QString sep = QLocale().groupSeparator();
    QTest::newRow("half") << qint64(1000) << qint64(512) << "51,200 %"
                          << "48,800 %";
    QTest::newRow("rounded") << qint64(3) << qint64(2) << "66,667 %"
                             << "33,333 %";
    QTest::newRow("equal") << qint64(1000) << qint64(1000) << "100,000 %"
                           << "0,000 %";
    QTest::newRow("larger") << qint64(1000) << qint64(1500) << "150,000 %"
                            << "RLE inefficace";
    QTest::newRow("grouped") << qint64(1) << qint64(12345) << "1" + sep + "234" + sep + "500,000 %"
                             << "RLE inefficace";
}

void CompressionTest::ratioAndGainUseTheLocaleSeparators() {
    QFETCH(qint64, source);
    QFETCH(qint64, compressed);
    RleApp app;
    app.rleResultsWindow()->CalcTaux(source, compressed);
    QTEST(app.rleResultsWindow()->Taux, "ratio");
    QTEST(app.rleResultsWindow()->Gain, "gain");
}

void CompressionTest::intervalIsWholeMillisecondsOfTheDay() {
    using gui::RleResultsWindow;
    QCOMPARE(RleResultsWindow::GetInterval(0ms), std::string("0"));
    QCOMPARE(RleResultsWindow::GetInterval(1999us), std::string("1"));
    QCOMPARE(RleResultsWindow::GetInterval(1h + 2min + 3s + 4ms), std::string("3723004"));
    // Only the time of day of the elapsed time counts.
    QCOMPARE(RleResultsWindow::GetInterval(25h + 5ms), std::string("3600005"));
}

void CompressionTest::previewBeforeAnyBitmapShowsTheNoImageMessage() {
    RleApp app;
    QTest::mouseClick(app.rleCompressionWindow()->LShowBMP, Qt::LeftButton);
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{rlemsg::kNoImage});
    QCOMPARE(app.messages.Kinds()[0], platform::MessageKind::Information);
    QVERIFY(!app.rleSourcePreview()->isVisible());
    QVERIFY(!app.rleCompressionWindow()->BtnCompress->isEnabled());
}

void CompressionTest::loadDescribesTheBitmapAndDrawsItsPreview() {
    RleApp app;
    const std::string path = WriteSource(app);
    const sImage image = MakePhotoLikeImage(40, 30);
    app.LoadBitmap(path);

    gui::RleCompressionWindow* form1 = app.rleCompressionWindow();
    QCOMPARE(app.dialogs.Requests().at(0).Filter, std::string(rlemsg::kOpenBitmapFilter));
    QCOMPARE(app.dialogs.Requests().at(0).Title, std::string(rlemsg::kOpenBitmapTitle));
    QCOMPARE(Text(form1->LabelN), QString("a.bmp"));
    QCOMPARE(Text(form1->LabelH), QString("30 pix."));
    QCOMPARE(Text(form1->LabelW), QString("40 pix."));
    QCOMPARE(Text(form1->LabelS), QString::number(std::filesystem::file_size(path)) + " oct.");
    QCOMPARE(Text(form1->LabelC), QString("24 bits"));
    QCOMPARE(form1->StatusPanel->text(), QString::fromStdString(path));
    QVERIFY(form1->BtnCompress->isEnabled());
    QCOMPARE(form1->Source.Grid, image.Pixels);

    // The preview: a client area 10 pixels larger each way, the picture 5 pixels inside.
    gui::RleSourcePreview* preview = app.rleSourcePreview();
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->size(), QSize(50, 40));
    const QImage& shown = preview->Picture();
    QCOMPARE(shown.size(), QSize(50, 40));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) QCOMPARE(PixelOf(shown, x + 5, y + 5), image.Pixels[x][y]);
    for (const QPoint& p : {QPoint(0, 0), QPoint(4, 4), QPoint(45, 35), QPoint(49, 39)})
        QCOMPARE(PixelOf(shown, p.x(), p.y()), WindowColour(preview));
    QVERIFY(app.messages.Texts().empty());
}

void CompressionTest::refusedBitmapKeepsThePreviousImage() {
    RleApp app;
    const std::string good = WriteSource(app);
    const std::string bad = app.dir.File("bad.bmp");
    WriteFileBytes(bad, {'B', 'M', 1, 2, 3});
    app.LoadBitmap(good);
    const PixGrid before = app.rleCompressionWindow()->Source.Grid;
    app.LoadBitmap(bad);

    QCOMPARE(app.messages.Texts().size(), std::size_t(1));
    QCOMPARE(Text(app.rleCompressionWindow()->LabelN), QString("a.bmp"));
    QCOMPARE(Text(app.rleCompressionWindow()->LabelH), QString("30 pix."));
    QCOMPARE(app.rleCompressionWindow()->Source.Height, 30);
    QCOMPARE(app.rleCompressionWindow()->Source.Grid, before);
    QCOMPARE(app.rleCompressionWindow()->StatusPanel->text(), QString::fromStdString(good));
}

void CompressionTest::spinKComesBackIntoItsRange() {
    RleApp app;
    QSpinBox* spin = app.rleCompressionWindow()->SpinK;
    QCOMPARE(spin->value(), 2);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 9);
    for (const char* typed : {"0", ""}) {
        spin->setValue(5);
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, typed);
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), 1);
    }
}

void CompressionTest::resultsFollowTheChosenDirections() {
    RleApp app;
    const std::string path = WriteSource(app);
    app.LoadBitmap(path);
    gui::RleCompressionWindow* form1 = app.rleCompressionWindow();
    form1->CheckHorz->setChecked(false);
    form1->CheckAuto->setChecked(true);
    form1->SpinK->setValue(3);

    bool checked = false;
    app.onResults = [&](gui::RleResultsWindow& results) {
        QVERIFY(!results.GBHorz->isEnabled());
        QVERIFY(results.GBVert->isEnabled());
        QVERIFY(!results.GBAffl->isEnabled() && !results.GBC2x2->isEnabled());
        QVERIFY(!results.BtnAfflSave->isEnabled() && !results.BtnC2x2Save->isEnabled());
        for (QLabel* label :
             {results.LTpsHorz, results.LSizeHorz, results.LTauxHorz, results.LGainHorz})
            QCOMPARE(Text(label), QString(rlemsg::kUnknown));
        QCOMPARE(results.HorzResult.Direction, std::uint8_t(0));
        QCOMPARE(Text(results.LSourceHeight), QString("30"));
        QCOMPARE(Text(results.LSourceWidth), QString("40"));
        QCOMPARE(Text(results.LSourceColors), QString("24"));
        QCOMPARE(Text(results.LSourceSize), QString::number(std::filesystem::file_size(path)));

        // The vertical pass ran with K from the spin edit.
        TRLE expected;
        QVERIFY(RLEVert(form1->Source.Grid, expected, 30, 40, 3).Ok());
        const TRLE& got = results.VertResult;
        QCOMPARE(got.Direction, std::uint8_t(2));
        QCOMPARE(got.DataSize, expected.DataSize);
        QCOMPARE(ReadFileBytes(got.TempName), ReadFileBytes(expected.TempName));
        QCOMPARE(Text(results.LSizeVert), QString::number(expected.DataSize + 12) + " octets");
        QVERIFY(Text(results.LTpsVert).endsWith(" ms."));
        results.CalcTaux(form1->Source.FileSize, expected.DataSize + 12);
        QCOMPARE(Text(results.LTauxVert), results.Taux);
        QCOMPARE(Text(results.LGainVert), results.Gain);
        QCOMPARE(results.PBarVert->value(), 100);
        checked = true;
    };
    form1->BtnCompress->click();
    QCOMPARE(app.resultsShown, 1);
    QVERIFY(checked);
    QCOMPARE(form1->Source.K, std::uint8_t(3));
    QVERIFY(app.messages.Texts().empty());
}

void CompressionTest::manualStartWaitsForTheRestartButton() {
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    app.rleCompressionWindow()->CheckAuto->setChecked(false);
    app.onResults = [&](gui::RleResultsWindow& results) {
        QCOMPARE(Text(results.LSizeHorz), QString(rlemsg::kUnknown));
        QCOMPARE(Text(results.LSizeVert), QString(rlemsg::kUnknown));
        QCOMPARE(results.HorzResult.Direction, std::uint8_t(0));
        results.BitBtn4->click();
        QCOMPARE(results.HorzResult.Direction, std::uint8_t(1));
        QCOMPARE(results.VertResult.Direction, std::uint8_t(2));
        QVERIFY(Text(results.LSizeHorz).endsWith(" octets"));
        QVERIFY(Text(results.LGainVert) != QString(rlemsg::kUnknown));
        QCOMPARE(results.PBarHorz->value(), 100);
        QCOMPARE(results.PBarVert->value(), 100);
    };
    app.rleCompressionWindow()->BtnCompress->click();
    QCOMPARE(app.resultsShown, 1);
}

void CompressionTest::eventsFlowBetweenThePasses() {
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    app.rleCompressionWindow()->CheckAuto->setChecked(false);
    QString horizontal, vertical;
    app.onResults = [&](gui::RleResultsWindow& results) {
        // Delivered by the event loop: it sees what the window shows when events flow.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                horizontal = Text(results.LSizeHorz);
                vertical = Text(results.LSizeVert);
            },
            Qt::QueuedConnection);
        results.BitBtn4Click();
    };
    app.rleCompressionWindow()->BtnCompress->click();
    QVERIFY(horizontal.endsWith(" octets"));
    QCOMPARE(vertical, QString(rlemsg::kUnknown));
}

void CompressionTest::saveAppendsTheExactExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("upper case") << "image.RKAV"
                                << "image.RKAV.rkav";
    QTest::newRow("none") << "image"
                          << "image.rkav";
    QTest::newRow("exact") << "image.rkav"
                           << "image.rkav";
    QTest::newRow("other") << "image.bmp"
                           << "image.bmp.rkav";
}

void CompressionTest::saveAppendsTheExactExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    const std::string target = app.dir.File(written.toStdString());
    app.onResults = [&](gui::RleResultsWindow& results) {
        app.dialogs.Answer(app.dir.File(typed.toStdString()));
        results.BtnHorzSave->click();
        QCOMPARE(app.dialogs.Requests().back().Filter, std::string(rlemsg::kRkavFilter));
        QCOMPARE(results.BtnHorzSave->text(), QString("Succès"));
        const std::vector<std::uint8_t> bytes = ReadFileBytes(target);
        QCOMPARE(bytes.size(), std::size_t(results.HorzResult.DataSize + 12));
        QCOMPARE(std::string(bytes.begin(), bytes.begin() + 4), std::string("RKAV"));
        QCOMPARE(int(bytes[11]), 1);
    };
    app.rleCompressionWindow()->BtnCompress->click();
    QCOMPARE(app.resultsShown, 1);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(app.dir.Path()))
        files += entry.path().extension() == ".rkav" || entry.path().extension() == ".RKAV";
    QCOMPARE(files, std::size_t(1));
}

void CompressionTest::appendedNameIsNotReplacedWithoutAsking() {
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    const std::string existing = app.dir.File("x.RKAV.rkav");
    WriteFileBytes(existing, {'k', 'e', 'e', 'p'});
    app.onResults = [&](gui::RleResultsWindow& results) {
        app.dialogs.Answer(app.dir.File("x.RKAV"));
        results.BtnVertSave->click();
        QCOMPARE(app.asked.size(), std::size_t(1));
        QCOMPARE(ReadFileBytes(existing), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
        QCOMPARE(results.BtnVertSave->text(), QString("Save"));

        app.answerYes = true;
        app.dialogs.Answer(app.dir.File("x.RKAV"));
        results.BtnVertSave->click();
        QCOMPARE(results.BtnVertSave->text(), QString("Succès"));
        QCOMPARE(ReadFileBytes(existing).size(), std::size_t(results.VertResult.DataSize + 12));
    };
    app.rleCompressionWindow()->BtnCompress->click();
}

void CompressionTest::resultNeverFilledIsSavedAsAnError() {
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    app.rleCompressionWindow()->CheckVert->setChecked(false);
    app.onResults = [&](gui::RleResultsWindow& results) {
        app.dialogs.Answer(app.dir.File("v"));
        results.BtnVertSave->click();
        QCOMPARE(results.BtnVertSave->text(), QString("Erreur"));
        // Cancelling leaves the caption as it is.
        app.dialogs.Cancel();
        results.BtnHorzSave->click();
        QCOMPARE(results.BtnHorzSave->text(), QString("Save"));
    };
    app.rleCompressionWindow()->BtnCompress->click();
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{rle::msg::kSaveError});
    QVERIFY(!std::filesystem::exists(app.dir.File("v.rkav")));
}

}  // namespace kav::test
