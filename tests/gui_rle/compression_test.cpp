/*
 * Drives the RLE workbench windows through the RleApp fixture. Each test builds a fresh RleApp,
 * then either loads a bitmap written by WriteSource or opens an RKAV file. It clicks buttons and
 * reads labels, progress bars and saved files by their object names through Child. File dialogs
 * are answered with the path given to dialogs.Answer and their requests are recorded; messages are
 * recorded with their kinds; overwrite questions go to app.asked and get app.answerYes. Work
 * started on a worker thread is awaited with WaitForBackgroundWork before anything is checked, and
 * the results window's formatters ComputeRatioAndGain and IntervalText are checked directly from
 * table rows.
 */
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

#include "gui/common/image_canvas.h"
#include "gui/common/mdi_child.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decoded_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "gui/rle/rle_widgets.h"
#include "gui/shell/main_frame.h"
#include "rle/messages.h"
#include "rle/rkav_image.h"
#include "rle/rle.h"
#include "rle_fixture.h"
#include "support/background_work.h"
#include "support/find_child.h"
#include "support/language_rows.h"
#include "tests.h"

namespace kav::test {
namespace {

using namespace std::chrono_literals;
namespace rle_msg = gui::rle_msg;

QString Text(const QLabel* label) {
    return label->text();
}

// A bitmap of 40 x 30 with runs and noise, written in the fixture's folder.
std::string WriteSource(RleApp& app, const std::string& name = "a.bmp") {
    const std::string path = app.dir.File(name);
    // The same 40 x 30 picture is rebuilt by tests that compare the loaded grid with it, so it
    // must not depend on anything but its size.
    WriteBitmap(path, MakePhotoLikeImage(40, 30));
    return path;
}

}  // namespace

void CompressionTest::ratioAndGainUseTheLocaleSeparators_data() {
    QTest::addColumn<qint64>("source");
    QTest::addColumn<qint64>("compressed");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("gain");
    // Read from the default locale, so the grouped row expects whatever group separator that
    // locale uses; the other rows are too short to be grouped.
    const QString sep = QLocale().groupSeparator();
    // Ratio is compressed over source times 100 with three decimals and a comma: 512 / 1000 gives
    // 51,200 %. The gain is 100 minus the ratio, 48,800 %.
    QTest::newRow("half") << qint64(1000) << qint64(512) << "51,200 %"
                          << "48,800 %";
    // 2 / 3 × 100 = 66.666… is shown rounded to 66,667, and the gain 33,333 keeps the two summing
    // to 100.
    QTest::newRow("rounded") << qint64(3) << qint64(2) << "66,667 %"
                             << "33,333 %";
    QTest::newRow("equal") << qint64(1000) << qint64(1000) << "100,000 %"
                           << "0,000 %";
    // When the compressed size is above the source size, the gain is replaced by a text instead of
    // a negative percentage.
    QTest::newRow("larger") << qint64(1000) << qint64(1500) << "150,000 %"
                            << "RLE inefficace";
    // 12345 / 1 × 100 = 1234500, shown with two group separators and the usual three decimals.
    QTest::newRow("grouped") << qint64(1) << qint64(12345) << "1" + sep + "234" + sep + "500,000 %"
                             << "RLE inefficace";
}

void CompressionTest::ratioAndGainUseTheLocaleSeparators() {
    QFETCH(qint64, source);
    QFETCH(qint64, compressed);
    RleApp app;
    const auto shown = gui::RleResultsWindow::ComputeRatioAndGain(source, compressed);
    QTEST(shown.ratio, "ratio");
    QTEST(shown.gain, "gain");
}

void CompressionTest::intervalIsWholeMillisecondsOfTheDay() {
    using gui::RleResultsWindow;
    QCOMPARE(RleResultsWindow::IntervalText(0ms), std::string("0"));
    // 1999 µs is cut down to 1 ms, not rounded up to 2.
    QCOMPARE(RleResultsWindow::IntervalText(1999us), std::string("1"));
    // 1 h 2 min 3 s 4 ms = 3600000 + 120000 + 3000 + 4 = 3723004 ms.
    QCOMPARE(RleResultsWindow::IntervalText(1h + 2min + 3s + 4ms), std::string("3723004"));
    // Only the time of day of the elapsed time counts.
    QCOMPARE(RleResultsWindow::IntervalText(25h + 5ms), std::string("3600005"));
}

void CompressionTest::previewBeforeAnyBitmapShowsTheNoImageMessage() {
    RleApp app;
    // Clicking the preview label with nothing loaded gives a single information message. It opens
    // no preview and leaves compression disabled.
    QTest::mouseClick(Child<QLabel>(app.rleCompressionWindow(), "LShowBMP"), Qt::LeftButton);
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{rle_msg::kNoImage});
    QCOMPARE(app.messages.Kinds()[0], platform::MessageKind::Information);
    QVERIFY(!app.rleSourcePreview()->isVisible());
    QVERIFY(!Child<QPushButton>(app.rleCompressionWindow(), "BtnCompress")->isEnabled());
}

void CompressionTest::loadDescribesTheBitmapAndDrawsItsPreview() {
    RleApp app;
    const std::string path = WriteSource(app);
    const sImage image = MakePhotoLikeImage(40, 30);
    // LoadBitmap goes through the open dialog, so the dialog's first recorded request is the
    // bitmap one checked below.
    app.LoadBitmap(path);

    gui::RleCompressionWindow* compression = app.rleCompressionWindow();
    // The bitmaps come first, as they always have.
    QVERIFY(app.dialogs.Requests().at(0).Filter.starts_with(
        std::string(rle_msg::kOpenBitmapFilter) + "|"));
    QCOMPARE(app.dialogs.Requests().at(0).Title, std::string(rle_msg::kOpenBitmapTitle));
    QCOMPARE(Text(Child<QLabel>(compression, "LabelN")), QString("a.bmp"));
    QCOMPARE(Text(Child<QLabel>(compression, "LabelH")), QString("30 pix."));
    QCOMPARE(Text(Child<QLabel>(compression, "LabelW")), QString("40 pix."));
    // The size shown is that of the file on disk, headers included, not width × height × 3.
    QCOMPARE(Text(Child<QLabel>(compression, "LabelS")),
             QString::number(std::filesystem::file_size(path)) + " oct.");
    QCOMPARE(Text(Child<QLabel>(compression, "LabelC")), QString("24 bits"));
    // The status panel holds the full path, while LabelN shows only the file name.
    QCOMPARE(Child<QLabel>(compression, "statusPanel")->text(), QString::fromStdString(path));
    QVERIFY(Child<QPushButton>(compression, "BtnCompress")->isEnabled());
    // The grid is indexed [x][y], the same way as sImage::Pixels.
    QCOMPARE(compression->source().Grid, image.Pixels);

    // The preview: a client area 10 pixels larger each way, the picture 5 pixels inside.
    gui::RleSourcePreview* preview = app.rleSourcePreview();
    QVERIFY(preview->isVisible());
    // 40 x 30 plus 10 each way gives 50 x 40, for the window and for the picture it paints alike.
    QCOMPARE(preview->size(), QSize(50, 40));
    const QImage& shown = preview->Picture();
    QCOMPARE(shown.size(), QSize(50, 40));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) QCOMPARE(PixelOf(shown, x + 5, y + 5), image.Pixels[x][y]);
    // These are corners of the 5-pixel border: (0,0) and (4,4) at the top left, (45,35) and
    // (49,39) at the bottom right. All are painted in the window's own colour.
    for (const QPoint& p : {QPoint(0, 0), QPoint(4, 4), QPoint(45, 35), QPoint(49, 39)})
        QCOMPARE(PixelOf(shown, p.x(), p.y()), WindowColour(preview));
    QVERIFY(app.messages.Texts().empty());
}

void CompressionTest::refusedBitmapKeepsThePreviousImage() {
    RleApp app;
    const std::string good = WriteSource(app);
    const std::string bad = app.dir.File("bad.bmp");
    // Starts like a bitmap but is far too short to hold a header, so loading it is refused.
    WriteFileBytes(bad, {'B', 'M', 1, 2, 3});
    app.LoadBitmap(good);
    const PixGrid before = app.rleCompressionWindow()->source().Grid;
    app.LoadBitmap(bad);

    // Exactly one message, the refusal; every field checked below still describes the first file.
    QCOMPARE(app.messages.Texts().size(), std::size_t(1));
    QCOMPARE(Text(Child<QLabel>(app.rleCompressionWindow(), "LabelN")), QString("a.bmp"));
    QCOMPARE(Text(Child<QLabel>(app.rleCompressionWindow(), "LabelH")), QString("30 pix."));
    QCOMPARE(app.rleCompressionWindow()->source().Height, 30);
    QCOMPARE(app.rleCompressionWindow()->source().Grid, before);
    QCOMPARE(Child<QLabel>(app.rleCompressionWindow(), "statusPanel")->text(),
             QString::fromStdString(good));
}

void CompressionTest::spinKComesBackIntoItsRange() {
    RleApp app;
    QSpinBox* spin = Child<QSpinBox>(app.rleCompressionWindow(), "SpinK");
    // K starts at 2 and is bounded to 1..9.
    QCOMPARE(spin->value(), 2);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 9);
    // An out-of-range 0 and an empty field, each confirmed with Return, both land on the minimum 1
    // rather than keeping the earlier 5.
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
    gui::RleCompressionWindow* compression = app.rleCompressionWindow();
    // Only the vertical pass is requested. Auto start is on, so the passes begin as soon as the
    // results open, and K is set to 3.
    Child<QCheckBox>(compression, "CheckHorz")->setChecked(false);
    Child<QCheckBox>(compression, "CheckAuto")->setChecked(true);
    Child<QSpinBox>(compression, "SpinK")->setValue(3);
    app.Compress();

    gui::RleResultsWindow& results = *app.rleResultsWindow();
    // Compress opens the results window once, and modally.
    QCOMPARE(app.ResultsShown(), 1);
    QVERIFY(app.ResultsWereModal());
    QVERIFY(results.isVisible());
    QVERIFY(!Child<QGroupBox>(&results, "GBHorz")->isEnabled());
    QVERIFY(Child<QGroupBox>(&results, "GBVert")->isEnabled());
    QVERIFY(!Child<QGroupBox>(&results, "GBAffl")->isEnabled() &&
            !Child<QGroupBox>(&results, "GBC2x2")->isEnabled());
    QVERIFY(!Child<QPushButton>(&results, "BtnAfflSave")->isEnabled() &&
            !Child<QPushButton>(&results, "BtnC2x2Save")->isEnabled());
    // The horizontal pass never ran, so its labels keep the unknown text and its result stays at
    // Direction 0.
    for (QLabel* label :
         {Child<QLabel>(&results, "LTpsHorz"), Child<QLabel>(&results, "LSizeHorz"),
          Child<QLabel>(&results, "LTauxHorz"), Child<QLabel>(&results, "LGainHorz")})
        QCOMPARE(Text(label), QString(rle_msg::kUnknown));
    QCOMPARE(results.horizontalResult().Direction, std::uint8_t(0));
    QCOMPARE(Text(Child<QLabel>(&results, "LSourceHeight")), QString("30"));
    QCOMPARE(Text(Child<QLabel>(&results, "LSourceWidth")), QString("40"));
    QCOMPARE(Text(Child<QLabel>(&results, "LSourceColors")), QString("24"));
    QCOMPARE(Text(Child<QLabel>(&results, "LSourceSize")),
             QString::number(std::filesystem::file_size(path)));

    // The vertical pass ran with K from the spin edit.
    TRLE expected;
    // Reference vertical encoding of the same grid, with height 30, width 40 and K 3. The window's
    // temporary file must match it byte for byte.
    QVERIFY(RLEVert(compression->source().Grid, expected, 30, 40, 3).Ok());
    const TRLE& got = results.verticalResult();
    QCOMPARE(got.Direction, std::uint8_t(2));
    QCOMPARE(got.DataSize, expected.DataSize);
    QCOMPARE(ReadFileBytes(got.TempName), ReadFileBytes(expected.TempName));
    // The shown size is the data plus 12 header bytes, the same total later found in a saved RKAV
    // file.
    QCOMPARE(Text(Child<QLabel>(&results, "LSizeVert")),
             QString::number(expected.DataSize + 12) + " octets");
    QVERIFY(Text(Child<QLabel>(&results, "LTpsVert")).endsWith(" ms."));
    // Ratio and gain compare the source file's size on disk with the full compressed size, header
    // included.
    const auto rate = gui::RleResultsWindow::ComputeRatioAndGain(compression->source().FileSize,
                                                                 expected.DataSize + 12);
    QCOMPARE(Text(Child<QLabel>(&results, "LTauxVert")), rate.ratio);
    QCOMPARE(Text(Child<QLabel>(&results, "LGainVert")), rate.gain);
    QCOMPARE(Child<QProgressBar>(&results, "PBarVert")->value(), 100);
    // The K used by the pass is kept in the source description.
    QCOMPARE(compression->source().K, std::uint8_t(3));
    QVERIFY(app.messages.Texts().empty());
}

void CompressionTest::manualStartWaitsForTheRestartButton() {
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    // With auto start off, the results open with every value unknown until BitBtn4 is clicked.
    Child<QCheckBox>(app.rleCompressionWindow(), "CheckAuto")->setChecked(false);
    app.Compress();
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    QCOMPARE(app.ResultsShown(), 1);
    QCOMPARE(Text(Child<QLabel>(&results, "LSizeHorz")), QString(rle_msg::kUnknown));
    QCOMPARE(Text(Child<QLabel>(&results, "LSizeVert")), QString(rle_msg::kUnknown));
    QCOMPARE(results.horizontalResult().Direction, std::uint8_t(0));

    // BitBtn4 runs the passes on a worker thread, so nothing is filled until the background work
    // ends. After that, horizontal is Direction 1 and vertical Direction 2.
    Child<QPushButton>(&results, "BitBtn4")->click();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(results.horizontalResult().Direction, std::uint8_t(1));
    QCOMPARE(results.verticalResult().Direction, std::uint8_t(2));
    QVERIFY(Text(Child<QLabel>(&results, "LSizeHorz")).endsWith(" octets"));
    QVERIFY(Text(Child<QLabel>(&results, "LGainVert")) != QString(rle_msg::kUnknown));
    QCOMPARE(Child<QProgressBar>(&results, "PBarHorz")->value(), 100);
    QCOMPARE(Child<QProgressBar>(&results, "PBarVert")->value(), 100);
}

void CompressionTest::passesShowAsTheyFinish() {
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    Child<QCheckBox>(app.rleCompressionWindow(), "CheckAuto")->setChecked(false);
    app.Compress();
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    // What the window shows each time a pass is on show.
    std::vector<std::pair<QString, QString>> shown;
    // passShown fires once per finished pass. The first emission sees horizontal done and vertical
    // still unknown, the second sees both done.
    QObject::connect(&results, &gui::RleResultsWindow::passShown, [&] {
        shown.emplace_back(Text(Child<QLabel>(&results, "LSizeHorz")),
                           Text(Child<QLabel>(&results, "LSizeVert")));
    });
    // compressAgain returns at once. While the passes run, the results report Compressing and the
    // main frame is disabled, and both are undone when the work ends.
    results.compressAgain();
    // The window is not held while the passes run: the workbench shows its busy state.
    QVERIFY(results.Compressing());
    QVERIFY(!Windows().frame->isEnabled());
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(shown.size(), std::size_t(2));
    QVERIFY(shown[0].first.endsWith(" octets"));
    QCOMPARE(shown[0].second, QString(rle_msg::kUnknown));
    QVERIFY(shown[1].second.endsWith(" octets"));
    QVERIFY(!results.Compressing());
    QVERIFY(Windows().frame->isEnabled());
}

void CompressionTest::unmeasuredGroupsSaySo() {
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    app.Compress();
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    // Each group the workbench never measures, with its four value labels in the order time, size,
    // ratio, gain.
    const struct {
        const char* group;
        const char* values[4];  // time, size, ratio, gain
    } unmeasured[] = {
        {"GBAffl", {"LTpsAffl", "LSizeAffl", "LTauxAffl", "LGainAffl"}},
        {"GBC2x2", {"LTpsC2x2", "LSizeC2x2", "LTauxc2x2", "LGainC2x2"}},
    };
    for (const auto& rows : unmeasured) {
        // The groups are disabled and every value in them carries the not-measured text, not the
        // unknown text used for passes not yet run.
        QVERIFY(!Child<QGroupBox>(&results, rows.group)->isEnabled());
        for (const char* value : rows.values)
            QCOMPARE(Text(Child<QLabel>(&results, value)),
                     QString::fromUtf8(rle_msg::kNotMeasured));
    }
    // The groups keep the captions they have always had.
    QCOMPARE(Child<QGroupBox>(&results, "GBAffl")->title(),
             QString::fromUtf8(" Compression Affilée "));
    QCOMPARE(Child<QGroupBox>(&results, "GBC2x2")->title(),
             QString::fromUtf8(" Compression Carrés 2x2"));
}

void CompressionTest::resultValuesAreNeverCut_data() {
    // Each row is among the longest texts a value label can meet: sizes of nine digits, ratios
    // with thousands grouping, the last millisecond of a day, and the inefficiency text, in both
    // languages.
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("size of a large picture") << Language::French << "36091124 octets";
    QTest::newRow("size in the hundreds of millions") << Language::French << "999999999 octets";
    QTest::newRow("ratio above a thousand percent")
        << Language::French << QLocale(QLocale::French).toString(123456.0, 'f', 3) + " %";
    QTest::newRow("time of a day") << Language::French << "86399999 ms.";
    QTest::newRow("inefficient") << Language::French << "RLE inefficace";
    QTest::newRow("English size") << Language::English << "999999999 bytes";
    QTest::newRow("English ratio")
        << Language::English << QLocale(QLocale::English).toString(123456.0, 'f', 3) + " %";
    QTest::newRow("English inefficient") << Language::English << "RLE ineffective";
}

void CompressionTest::resultValuesAreNeverCut() {
    QFETCH(Language, language);
    QFETCH(QString, text);
    // The language is set before RleApp exists, so the windows are built with that language's
    // texts.
    ScopedLanguage shown(language);
    RleApp app;
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    results.show();
    for (QLabel* label :
         {Child<QLabel>(&results, "LSizeHorz"), Child<QLabel>(&results, "LTauxVert"),
          Child<QLabel>(&results, "LTpsHorz"), Child<QLabel>(&results, "LGainVert")}) {
        label->setText(text);
        // Layout changes caused by setText are delivered here before the label's width is compared
        // with its size hint.
        QCoreApplication::sendPostedEvents();
        // A failing label is reported by its object name.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }
    results.hide();
}

void CompressionTest::saveAppendsTheExactExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // Only an exact lower-case .rkav counts as the extension. RKAV in upper case, no extension or
    // any other extension gets .rkav appended.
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
    // The path expected on disk after the save, which may differ from the name typed in the
    // dialog.
    const std::string target = app.dir.File(written.toStdString());
    app.Compress();
    QCOMPARE(app.ResultsShown(), 1);
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    app.dialogs.Answer(app.dir.File(typed.toStdString()));
    Child<QPushButton>(&results, "BtnHorzSave")->click();
    QVERIFY(WaitForBackgroundWork());
    // The save dialog offers the RKAV filter, and the button caption turns to Succès once the file
    // is written.
    QCOMPARE(app.dialogs.Requests().back().Filter, std::string(rle_msg::kRkavFilter));
    QCOMPARE(Child<QPushButton>(&results, "BtnHorzSave")->text(), QString("Succès"));
    const std::vector<std::uint8_t> bytes = ReadFileBytes(target);
    // The file holds a 12-byte header plus the data. It starts with RKAV, and byte 11 holds the
    // direction, 1 for this horizontal save.
    QCOMPARE(bytes.size(), std::size_t(results.horizontalResult().DataSize + 12));
    QCOMPARE(std::string(bytes.begin(), bytes.begin() + 4), std::string("RKAV"));
    QCOMPARE(int(bytes[11]), 1);
    // Both spellings are counted, so finding exactly one proves the upper-case row did not also
    // write image.RKAV.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(app.dir.Path()))
        files += entry.path().extension() == ".rkav" || entry.path().extension() == ".RKAV";
    QCOMPARE(files, std::size_t(1));
}

void CompressionTest::appendedNameIsNotReplacedWithoutAsking() {
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    // This existing file has the very name that typing x.RKAV produces once the extension is
    // appended.
    const std::string existing = app.dir.File("x.RKAV.rkav");
    WriteFileBytes(existing, {'k', 'e', 'e', 'p'});
    app.Compress();
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    app.dialogs.Answer(app.dir.File("x.RKAV"));
    Child<QPushButton>(&results, "BtnVertSave")->click();
    QVERIFY(WaitForBackgroundWork());
    // The question concerns the appended name. Left unanswered yes, it keeps the file's four bytes
    // and the caption stays Save.
    QCOMPARE(app.asked.size(), std::size_t(1));
    QCOMPARE(ReadFileBytes(existing), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
    QCOMPARE(Child<QPushButton>(&results, "BtnVertSave")->text(), QString("Save"));

    // Answered yes this time, the same save replaces the file with the vertical result: header
    // plus data.
    app.answerYes = true;
    app.dialogs.Answer(app.dir.File("x.RKAV"));
    Child<QPushButton>(&results, "BtnVertSave")->click();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(Child<QPushButton>(&results, "BtnVertSave")->text(), QString("Succès"));
    QCOMPARE(ReadFileBytes(existing).size(), std::size_t(results.verticalResult().DataSize + 12));
}

// The source bitmap is never replaced by its own compression, even through a link that ends in
// the RKAV extension.
void CompressionTest::saveOverTheSourceBitmapIsRefused() {
    RleApp app;
    const std::string source = WriteSource(app);
    app.LoadBitmap(source);
    const std::vector<std::uint8_t> before = ReadFileBytes(source);
    const std::string link = app.dir.File("lien.rkav");
    // lien.rkav already ends in the exact extension, so nothing is appended, and the path written
    // would resolve through the link to the source bitmap.
    std::filesystem::create_symlink(source, link);
    app.Compress();
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    app.dialogs.Answer(link);
    Child<QPushButton>(&results, "BtnHorzSave")->click();
    QVERIFY(WaitForBackgroundWork());
    // The refusal is a message naming the link as given. It comes before any overwrite question,
    // and the source bytes stay as they were.
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"Le fichier « " + link +
                                                            " » est à la fois l'entrée et la "
                                                            "sortie : rien n'a été écrit."});
    QVERIFY(app.asked.empty());
    QCOMPARE(ReadFileBytes(source), before);
    QCOMPARE(Child<QPushButton>(&results, "BtnHorzSave")->text(), QString("Save"));
}

void CompressionTest::resultNeverFilledIsSavedAsAnError() {
    RleApp app;
    app.LoadBitmap(WriteSource(app));
    // Vertical is unchecked, so the vertical result is never filled; saving it anyway must fail.
    Child<QCheckBox>(app.rleCompressionWindow(), "CheckVert")->setChecked(false);
    app.Compress();
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    app.dialogs.Answer(app.dir.File("v"));
    Child<QPushButton>(&results, "BtnVertSave")->click();
    QVERIFY(WaitForBackgroundWork());
    // A failed save shows Erreur on its button and adds the single save-error message checked
    // below.
    QCOMPARE(Child<QPushButton>(&results, "BtnVertSave")->text(), QString("Erreur"));
    // Cancelling leaves the caption as it is.
    app.dialogs.Cancel();
    // A cancelled dialog adds no message: the list still holds only the earlier error.
    Child<QPushButton>(&results, "BtnHorzSave")->click();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(Child<QPushButton>(&results, "BtnHorzSave")->text(), QString("Save"));
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{rle::msg::kSaveError});
    // The failed save left no file behind under the appended name.
    QVERIFY(!std::filesystem::exists(app.dir.File("v.rkav")));
}

void CompressionTest::generalPicturesAreReadByTheGeneralReader() {
    RleApp app;
    const sImage image = MakePhotoLikeImage(40, 30);
    const std::string png = app.dir.File("photo.png");
    // The PNG is built from the same pixels through ToQRgb, so the grid read back can be compared
    // exactly with the source image.
    QImage written(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) written.setPixel(x, y, platform::ToQRgb(image.Pixels[x][y]));
    QVERIFY(written.save(QString::fromStdString(png), "PNG"));
    app.LoadBitmap(png);

    // The open dialog's filter lists PNG files as well as bitmaps.
    QVERIFY(app.dialogs.Requests().at(0).Filter.find("*.png") != std::string::npos);
    gui::RleCompressionWindow* compression = app.rleCompressionWindow();
    QVERIFY(app.messages.Texts().empty());
    QCOMPARE(compression->source().Grid, image.Pixels);
    QCOMPARE(Text(Child<QLabel>(compression, "LabelN")), QString("photo.png"));
    QCOMPARE(Text(Child<QLabel>(compression, "LabelH")), QString("30 pix."));
    QCOMPARE(Text(Child<QLabel>(compression, "LabelW")), QString("40 pix."));
    QCOMPARE(Text(Child<QLabel>(compression, "LabelS")),
             QString::number(std::filesystem::file_size(png)) + " oct.");
    QCOMPARE(Text(Child<QLabel>(compression, "LabelC")), QString("24 bits"));
    // The bottom-right pixel lands at offset 5 in the preview, as for a bitmap.
    QCOMPARE(PixelOf(app.rleSourcePreview()->Picture(), 5 + 39, 5 + 29), image.Pixels[39][29]);

    // A .bmp goes through the bitmap reader whatever it holds: a PNG under that name is refused
    // with its message, and the picture loaded before stays.
    const std::string disguised = app.dir.File("photo.bmp");
    // Same PNG bytes under a bitmap name.
    std::filesystem::copy_file(png, disguised);
    app.LoadBitmap(disguised);
    QCOMPARE(app.messages.Texts().size(), std::size_t(1));
    QCOMPARE(Text(Child<QLabel>(compression, "LabelN")), QString("photo.png"));
}

void CompressionTest::saveAsksOnceAboutTheFileReallyWritten_data() {
    QTest::addColumn<bool>("decompression");  // the decompression window's save, or the results'
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("asked");  // the file asked about; empty for no question
    // Each row gives the typed name, a file already on disk, and the one file the overwrite
    // question must name, if any. With x typed, x.rkav is written, so the existing x is neither
    // asked about nor touched.
    QTest::newRow("results, existing name") << false << "x.rkav"
                                            << "x.rkav"
                                            << "x.rkav";
    QTest::newRow("results, extension appended") << false << "x"
                                                 << "x"
                                                 << "";
    QTest::newRow("results, other file replaced") << false << "x.RKAV"
                                                  << "x.RKAV.rkav"
                                                  << "x.RKAV.rkav";
    // The decompression window's save asks about the typed name only when that name is the file
    // really written.
    QTest::newRow("bitmap, existing name") << true << "c.bmp"
                                           << "c.bmp"
                                           << "c.bmp";
    QTest::newRow("bitmap, extension appended") << true << "c"
                                                << "c"
                                                << "";
}

void CompressionTest::saveAsksOnceAboutTheFileReallyWritten() {
    QFETCH(bool, decompression);
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(QString, asked);
    RleApp app;
    const std::vector<std::uint8_t> kept{'k', 'e', 'e', 'p'};
    const std::string existingPath = app.dir.File(existing.toStdString());
    WriteFileBytes(existingPath, kept);
    if (decompression) {
        const std::string rkav = app.dir.File("p.rkav");
        // A small 6 x 5 RKAV file is saved, opened and decompressed, so the decompression window
        // has a bitmap to save.
        QVERIFY(SaveRKAV(rkav, MakePhotoLikeImage(6, 5), true, 2));
        app.OpenRkav(rkav);
        app.rleDecompressionWindow()->decompress();
        QVERIFY(WaitForBackgroundWork());
        app.dialogs.Answer(app.dir.File(typed.toStdString()));
        Child<QPushButton>(app.rleDecompressionWindow(), "BtnSave")->click();
    } else {
        app.LoadBitmap(WriteSource(app));
        app.Compress();
        app.dialogs.Answer(app.dir.File(typed.toStdString()));
        Child<QPushButton>(app.rleResultsWindow(), "BtnHorzSave")->click();
    }
    QVERIFY(WaitForBackgroundWork());

    // The dialog itself does not ask: it cannot know the name that will be written.
    QVERIFY(!app.dialogs.Requests().back().ConfirmOverwrite);
    if (asked.isEmpty()) {
        QVERIFY(app.asked.empty());
    } else {
        QCOMPARE(app.asked.size(), std::size_t(1));
        const std::string about = app.dir.File(asked.toStdString());
        // The question may quote the path in guillemets or follow it with a space. Either way it
        // must name the file really written and offer to replace it.
        QVERIFY(app.asked[0].find("« " + about + " »") != std::string::npos ||
                app.asked[0].find(about + " ") != std::string::npos);
        QVERIFY(app.asked[0].find("remplacer") != std::string::npos);
    }
    // Not replaced: the question was answered no, or it was about no file at all.
    QCOMPARE(ReadFileBytes(existingPath), kept);
}

void CompressionTest::designNamesStayAsObjectNames() {
    RleApp app;
    // Each window must keep the widget object names listed with it. findChild checks them, so a
    // missing one fails with its own name.
    const std::pair<QWidget*, std::vector<const char*>> windows[] = {
        {app.rleCompressionWindow(),
         {"BtnLoad", "LabelN", "LabelH", "LabelW", "LabelS", "LabelC", "CheckHorz", "CheckVert",
          "CheckAffl", "CheckBox1", "SpinK", "BtnCompress", "CheckAuto", "LShowBMP",
          "LShowDecompress", "StatusBar"}},
        {app.rleResultsWindow(),
         {"LSourceHeight", "LSourceWidth", "LSourceColors", "LSourceSize", "BitBtn4",
          "GBHorz",        "GBVert",       "GBAffl",        "GBC2x2",      "LTpsHorz",
          "LSizeHorz",     "LTauxHorz",    "LGainHorz",     "LTpsVert",    "LSizeVert",
          "LTauxVert",     "LGainVert",    "LTpsAffl",      "LTauxc2x2",   "PBarHorz",
          "PBarVert",      "PBarAffl",     "ProgressBar1",  "BtnHorzSave", "BtnVertSave",
          "BtnAfflSave",   "BtnC2x2Save"}},
        {app.rleDecompressionWindow(),
         {"BtnOpen", "LabelNv", "LabelHv", "LabelLv", "LabelTv", "LabelCv", "BtnDecompress",
          "ProgressBar", "BtnSave", "BtnSee"}},
    };
    for (const auto& [window, names] : windows)
        for (const char* name : names) QVERIFY2(window->findChild<QWidget*>(name), name);
    // The five windows keep their form names as object names, numbered in the order compression,
    // results, source preview, decompression, decoded preview.
    QCOMPARE(app.rleCompressionWindow()->objectName(), QString("Form1"));
    QCOMPARE(app.rleResultsWindow()->objectName(), QString("Form2"));
    QCOMPARE(app.rleSourcePreview()->objectName(), QString("Form3"));
    QCOMPARE(app.rleDecompressionWindow()->objectName(), QString("Form4"));
    QCOMPARE(app.rleDecodedPreview()->objectName(), QString("Form5"));
}

}  // namespace kav::test
