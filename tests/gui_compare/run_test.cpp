// The comparison's runs and its picture: without one, stopped, restarted, with a technique
// that cannot run, from a file that cannot be read, and from the converter at start-up.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "compare_fixture.h"
#include "gui/common/mdi_child.h"
#include "gui/common/modal.h"
#include "gui/compare/compared_views.h"
#include "gui/compare/comparison_worker.h"
#include "gui/compare/folder_summary_view.h"
#include "gui/compare/picture_view.h"
#include "gui/compare/rate_distortion_chart.h"
#include "gui/compare/technique_table_model.h"
#include "gui/compare/view_pictures.h"
#include "gui/converter/converter_window.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/startup.h"
#include "image/bitmap.h"
#include "support/background_work.h"
#include "support/find_child.h"
#include "support/repeated_names.h"
#include "support/running_shell.h"
#include "techniques/messages.h"
#include "tests.h"

namespace kav::test {
namespace {

using techniques::Family;
using techniques::TechniqueResult;

constexpr int kLongMs = 120000;

// A picture that keeps the worker busy for a while.
sImage LargePicture() {
    return MakePhotoLikeImage(800, 600, 21);
}

// A 24-bit bitmap as SaveBitmap writes it (54-byte header), stored from its top row down: the
// rows in the other order and a negative height.
std::vector<std::uint8_t> TopDownBitmap(std::vector<std::uint8_t> bitmap, int width, int height) {
    constexpr std::size_t kHeader = 54;
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> flipped(bitmap.begin(), bitmap.begin() + kHeader);
    for (int y = height - 1; y >= 0; --y) {
        const auto row = bitmap.begin() + std::ptrdiff_t(kHeader + std::size_t(y) * rowBytes);
        flipped.insert(flipped.end(), row, row + std::ptrdiff_t(rowBytes));
    }
    const std::uint32_t negative = std::uint32_t(-height);
    for (int i = 0; i < 4; ++i) flipped[22 + i] = std::uint8_t(negative >> (8 * i));
    return flipped;
}

int CurvePoints(const gui::ComparisonWindow& window) {
    const auto* chart = Child<gui::RateDistortionChart>(&window, "rateDistortionChart");
    return chart->pointCount(Family::Jkav) + chart->pointCount(Family::Jpeg);
}

}  // namespace

void ComparisonRunTest::withoutPictureTheWindowSaysHowToGetOne() {
    ComparisonFixture f;
    QCOMPARE(f.Pages()->currentWidget(), f.NoPictureLabel());
    QCOMPARE(f.NoPictureLabel()->text(), QString("Ouvrez une image dans « Fichiers » ou ici"));
    QCOMPARE(RepeatedObjectNames(f.window.get()), QStringList());
    // A source without a picture changes nothing.
    f.window->setPictureSource({[] { return std::make_shared<const sImage>(); }, {}});
    f.window->sourcePictureChanged();
    QCOMPARE(f.Pages()->currentWidget(), f.NoPictureLabel());
    QVERIFY(!f.window->isComputing());
    QVERIFY(!f.ProgressBar()->isVisible());
    f.ExportCsvButton()->click();  // nothing to export: no dialog
    QVERIFY(f.dialogs.Requests().empty());
}

void ComparisonRunTest::stopLeavesNoWorkerRunning() {
    ComparisonFixture f;
    f.window->setPicture(LargePicture(), "grande.bmp");
    QVERIFY(f.ProgressBar()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(f.TableModel()->rowCount() >= 1, kLongMs);
    QTest::mouseClick(f.StopButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(gui::ComparisonWorker::threadsAlive(), 0, kLongMs);
    QVERIFY(f.WaitUntilIdle());
    QVERIFY(!f.ProgressBar()->isVisible());
    QVERIFY(!f.StopButton()->isVisible());
    QVERIFY(CurvePoints(*f.window) < 42);  // stopped before the curves were done
    // What was computed stays: the rows shown are whole.
    for (int r = 0; r < f.TableModel()->rowCount(); ++r)
        QVERIFY(f.TableModel()->row(r).CompressedBytes > 0);
    // And the tool bar says what is missing, until the next run.
    QVERIFY(f.PartialLabel()->isVisible());
    const int rows = f.TableModel()->rowCount();
    QCOMPARE(f.PartialLabel()->text(),
             rows < kTableRows
                 ? QString("Comparaison arrêtée : tableau partiel (%1 lignes sur %2), "
                           "courbes incomplètes")
                       .arg(rows)
                       .arg(kTableRows)
                 : QString("Comparaison arrêtée : courbes incomplètes"));
    f.QualityBox()->setValue(50);
    QVERIFY(!f.PartialLabel()->isVisible());
}

void ComparisonRunTest::changingPictureOrQualityCancelsTheRun() {
    ComparisonFixture f;
    f.window->setPicture(LargePicture(), "grande.bmp");
    QTRY_VERIFY_WITH_TIMEOUT(f.TableModel()->rowCount() >= 1, kLongMs);
    f.window->setPicture(MakeNoiseImage(40, 32, 3), "petite.bmp");
    QVERIFY(f.WaitUntilIdle());
    QCOMPARE(gui::ComparisonWorker::threadsAlive(), 0);
    QCOMPARE(f.TableModel()->rowCount(), kTableRows);
    for (int r = 0; r < kTableRows; ++r)  // every row is the small picture's
        QCOMPARE(f.TableModel()->row(r).OriginalBytes, techniques::BitmapFileBytes(40, 32));
    QCOMPARE(CurvePoints(*f.window), 42);

    f.window->setPicture(LargePicture(), "grande.bmp");
    QTRY_VERIFY_WITH_TIMEOUT(f.TableModel()->rowCount() >= 1, kLongMs);
    f.QualityBox()->setValue(50);
    QVERIFY(f.WaitUntilIdle());
    QCOMPARE(f.TableModel()->rowCount(), kTableRows);
    QVERIFY(f.RowNamed("JKAV q50") >= 0 && f.RowNamed("JPEG q50") >= 0);
    QCOMPARE(f.RowNamed("JKAV q80"), -1);
    QCOMPARE(CurvePoints(*f.window), 42);
}

void ComparisonRunTest::tooWideForJpegOnlyThatRowFails() {
    ComparisonFixture f;
    // 65536 pixels a side: too wide for the JPEG, WebP and AVIF writers, and for an RKAV header.
    QVERIFY(f.Open(f.WriteBitmap("large.bmp", MakeNoiseImage(65536, 2))));
    QCOMPARE(f.TableModel()->rowCount(), kTableRows);
    for (int r = 0; r < kTableRows; ++r) {
        const TechniqueResult& row = f.TableModel()->row(r);
        const QModelIndex remark = f.TableModel()->index(r, gui::TechniqueTableModel::RemarkColumn);
        switch (row.technique.family) {
            case Family::Jpeg:
                QCOMPARE(row.Error, std::string(techniques::msg::kTooLargeForJpeg));
                QCOMPARE(remark.data().toString(), QString(techniques::msg::kTooLargeForJpeg));
                break;
            case Family::RkavRows:
            case Family::RkavColumns:
                QCOMPARE(remark.data().toString(), QString(techniques::msg::kRkavTooWide));
                break;
            case Family::Webp:
            case Family::WebpLossless:
            case Family::Avif:
                QVERIFY(!row.Ok());
                break;
            default:
                QVERIFY2(row.Ok(), row.Error.c_str());
        }
    }
    QVERIFY(!f.Table()->isColumnHidden(gui::TechniqueTableModel::RemarkColumn));
    QCOMPARE(f.Chart()->pointCount(Family::Jpeg), 0);
    QCOMPARE(f.Chart()->pointCount(Family::Jkav), 21);
    QVERIFY(!f.ProgressBar()->isVisible());
    QVERIFY(f.messages.Texts().empty());  // the rows say it, no box
}

// "Ouvrir…" reads what the general reader reads, also the bitmaps the codecs' own reader
// refuses (stored from the top row down), and compares exactly the picture the file holds.
void ComparisonRunTest::opensEveryPictureTheGeneralReaderReads_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG") << QString("photo.png");
    QTest::newRow("bitmap stored top-down") << QString("photo-inversee.bmp");
}

void ComparisonRunTest::opensEveryPictureTheGeneralReaderReads() {
    QFETCH(QString, name);
    ComparisonFixture f;
    const sImage picture = MakePhotoLikeImage(32, 24, 4);
    const QImage expected = gui::ToQImage(picture);
    const std::string path = f.dir.File(name.toStdString());
    if (name.endsWith(".png")) {
        QVERIFY(expected.save(QString::fromStdString(path)));
    } else {
        QVERIFY(SaveBitmap(path, picture));
        WriteFileBytes(path, TopDownBitmap(ReadFileBytes(path), 32, 24));
        sImage refused;
        QVERIFY(!LoadBitmap(path, refused));  // not a variant the codecs' reader knows
    }
    QVERIFY(f.Open(path));
    QVERIFY2(f.messages.Texts().empty(), f.messages.Joined().c_str());
    QVERIFY(f.PictureLabel()->text().startsWith(name + " — 32 × 24"));
    QCOMPARE(f.TableModel()->rowCount(), kTableRows);
    const QImage shown = f.OriginalView()->image();
    QCOMPARE(shown.size(), expected.size());
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            QCOMPARE(shown.pixelColor(x, y).rgb(), expected.pixelColor(x, y).rgb());
}

void ComparisonRunTest::unreadableFileIsReportedAndKeepsThePicture() {
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(32, 24, 1))));
    const QString shown = f.PictureLabel()->text();
    std::vector<std::uint8_t> cut = ReadFileBytes(f.dir.File("photo.bmp"));
    cut.resize(30);
    WriteFileBytes(f.dir.File("coupée.bmp"), cut);
    WriteFileBytes(f.dir.File("notes.txt"), {'a', 'b'});
    for (const char* name : {"coupée.bmp", "notes.txt"}) {
        const std::size_t before = f.messages.Texts().size();
        QVERIFY(f.Open(f.dir.File(name)));
        QVERIFY2(f.messages.Texts().size() > before, name);
        QCOMPARE(f.PictureLabel()->text(), shown);
        QCOMPARE(f.TableModel()->rowCount(), kTableRows);
    }
    QVERIFY(f.messages.Joined().find("notes.txt") != std::string::npos);
}

// The comparison window is created hidden after the converter, which stays the active window;
// "Aller à" > "Comparaison" shows it on the converter's picture, and while it is shown it
// follows every picture the converter opens.
// "Dossier…" runs every file of a folder, subfolders too and whatever their names, on the
// worker: its means are those of `kav bench --summary`, the file that is no picture is named,
// and the summary's CSV export is that of `kav bench --summary --format csv`.
void ComparisonRunTest::folderGivesKavBenchSummaryAndNamesWhatItSkipped() {
    ComparisonFixture f;
    const std::string folder = f.dir.File("photos");
    std::filesystem::create_directories(folder + "/sub");
    QVERIFY(SaveBitmap(folder + "/a.bmp", MakePhotoLikeImage(32, 24, 31)));
    QVERIFY(SaveBitmap(folder + "/sub/b-sans-extension", MakePhotoLikeImage(32, 24, 32)));
    const std::string text = folder + "/notes.txt";
    WriteFileBytes(text, {'p', 'a', 's', ' ', 'u', 'n', 'e', ' ', 'i', 'm', 'a', 'g', 'e'});

    f.dialogs.Answer(folder);
    f.FolderButton()->click();
    QCOMPARE(f.dialogs.Requests().back().Kind, platform::FileDialogKind::Folder);
    QVERIFY(f.StopButton()->isVisible());
    QVERIFY(f.WaitUntilIdle());
    QVERIFY(!f.ProgressBar()->isVisible());
    QCOMPARE(f.LowerTabs()->currentWidget(), f.FolderView());
    QVERIFY2(f.messages.Texts().empty(), f.messages.Joined().c_str());  // told in the tab

    const gui::FolderSummaryView& view = *f.FolderView();
    QVERIFY(view.summary() && view.summary()->completed);
    QCOMPARE(view.summary()->pictures, std::size_t(2));
    QVERIFY(f.SkippedLabel()->isVisible());
    QVERIFY2(f.SkippedLabel()->text().contains(QString::fromStdString(text)),
             qPrintable(f.SkippedLabel()->text()));
    QVERIFY(!f.SkippedLabel()->text().contains("a.bmp"));
    // Each lossy technique but JPEG for PSNR and SSIM, then each lossless one.
    const QTableWidget& table = *f.SummaryTable();
    int bdRates = 0, lossless = 0;
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString measure = table.item(r, gui::FolderSummaryView::MeasureColumn)->text();
        const bool bits = measure == "bits par pixel (sans perte)";
        (bits ? lossless : bdRates) += 1;
        if (!bits) QVERIFY2(measure.endsWith(" contre JPEG"), qPrintable(measure));
        if (bits)
            QVERIFY(
                table.item(r, gui::FolderSummaryView::MeanColumn)->data(Qt::UserRole).isValid());
    }
    QCOMPARE(bdRates, 5 * 2);
    QCOMPARE(lossless, 8);
    QCOMPARE(table.item(0, gui::FolderSummaryView::TechniqueColumn)->text(), QString("JKAV"));
    QVERIFY(table.item(0, gui::FolderSummaryView::MeanColumn)->data(Qt::UserRole).isValid());
    QCOMPARE(table.item(0, gui::FolderSummaryView::PicturesColumn)->text(), QString("2"));
    QCOMPARE(table.item(table.rowCount() - 1, gui::FolderSummaryView::PicturesColumn)->text(),
             QString("2"));

    f.dialogs.Answer(f.dir.File("resume"));
    f.ExportSummaryButton()->click();
    QVERIFY(f.WaitUntilIdle());
    const std::string path = f.dir.File("resume.csv");
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    const std::vector<std::string> lines = Lines(std::string(bytes.begin(), bytes.end()));
    const std::vector<std::string> bench = BenchSummaryCsvLines(folder, f.ThresholdBox()->value());
    QCOMPARE(lines.size(), std::size_t(1 + 5 * 2 + 8));
    QCOMPARE(lines, bench);
    QCOMPARE(f.StatusLine()->text(), QString("Fichier écrit : %1 (%2 octets)")
                                         .arg(QString::fromStdString(path))
                                         .arg(bytes.size()));
}

void ComparisonRunTest::startupLeavesTheConverterActiveAndFollowsItsPicture() {
    TempDir dir;
    MessageRecorder messages;
    const platform::ScopedModalRunner acceptEveryDialog(
        [](QDialog&) { return int(QDialog::Accepted); });
    gui::StartupOptions options;
    options.ProgramPath = dir.File("kav-studio");
    options.DataHome = dir.File("data");
    options.IconFolder = dir.File("data/icons");
    RunningShell shell(options);
    const gui::ShellWindows& w = Windows();
    gui::MainFrame* frame = w.frame;

    QMdiSubWindow* active = frame->MdiArea()->activeSubWindow();
    QVERIFY(active && active == gui::SubWindowOf(w.converterWindow));
    QVERIFY(w.comparisonWindow && !w.comparisonWindow->isVisible());
    QAction* comparisonEntry = Child<QAction>(frame, "comparisonAction");
    QCOMPARE(comparisonEntry->text(), QString("Comparaison"));
    QCOMPARE(comparisonEntry->shortcut(), QKeySequence("Alt+6"));
    QVERIFY(Child<QMenu>(frame, "miAllerA")->actions().contains(comparisonEntry));

    const std::string first = dir.File("première.bmp");
    const std::string second = dir.File("seconde.bmp");
    QVERIFY(SaveBitmap(first, MakePhotoLikeImage(48, 40, 2)));
    QVERIFY(SaveBitmap(second, MakePhotoLikeImage(32, 24, 3)));
    w.converterWindow->openFile(first);
    QVERIFY(WaitForBackgroundWork());
    // A file the converter could not read leaves its picture, and the comparison's name, as
    // they were: the header and the exports name the picture measured.
    const std::string broken = dir.File("chelsea.png");
    WriteFileBytes(broken, {'n', 'o', 'n'});
    w.converterWindow->openFile(broken);
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(messages.Texts().size(), std::size_t(1));
    QVERIFY(!w.comparisonWindow->hasPicture());  // taken when shown
    comparisonEntry->trigger();
    QCOMPARE(frame->MdiArea()->activeSubWindow(), gui::SubWindowOf(w.comparisonWindow));
    QVERIFY(w.comparisonWindow->hasPicture());
    // The converter's picture itself, shared: no 48 MB copy of a large one on the interface
    // thread, and the converter's next picture replaces it instead of changing it.
    const sImage* shared = w.comparisonWindow->picture();
    QCOMPARE(shared, &w.converterWindow->CurrentImage());
    QCOMPARE(Child<QLabel>(w.comparisonWindow, "pictureLabel")->text(),
             QString("première.bmp — 48 × 40 pixels"));
    w.converterWindow->openFile(second);
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(Child<QLabel>(w.comparisonWindow, "pictureLabel")->text().contains("32 × 24"));
    QCOMPARE(w.comparisonWindow->picture(), &w.converterWindow->CurrentImage());
    QTRY_VERIFY_WITH_TIMEOUT(!w.comparisonWindow->isComputing(), kLongMs);
    QCOMPARE(messages.Texts().size(), std::size_t(1));
    w.converterWindow->openFile(broken);
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(Child<QLabel>(w.comparisonWindow, "pictureLabel")->text(),
             QString("seconde.bmp — 32 × 24 pixels"));
    platform::ScopedFileDialogAnswers dialogs;
    dialogs.Answer(dir.File("tableau.csv"));
    Child<QPushButton>(w.comparisonWindow, "exportCsvButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.comparisonWindow->isComputing(), kLongMs);
    QCOMPARE(dialogs.Requests().back().FileName, std::string("seconde-comparaison.csv"));
    const std::vector<std::uint8_t> csv = ReadFileBytes(dir.File("tableau.csv"));
    const std::string text(csv.begin(), csv.end());
    QVERIFY2(text.find("seconde.bmp") != std::string::npos, text.c_str());
    QVERIFY(text.find("chelsea") == std::string::npos);
}

}  // namespace kav::test
