// The comparison table: the same rows as `kav bench`, sorting, the CSV export, the copy.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "compare_fixture.h"
#include "gui/compare/bd_rate_table.h"
#include "gui/compare/rate_distortion_chart.h"
#include "gui/compare/technique_table_model.h"
#include "tests.h"

namespace kav::test {
namespace {

using gui::TechniqueTableModel;
using techniques::TechniqueResult;

bool Near(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance;
}

// The fields of a CSV line whose texts hold no comma.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

constexpr std::size_t kBytesField = 7;
constexpr std::size_t kEncodeField = 10;  // then decode_ms: the times differ from run to run

std::vector<std::string> WithoutTimes(const std::string& line) {
    std::vector<std::string> fields = Fields(line);
    fields.erase(fields.begin() + kEncodeField, fields.begin() + kEncodeField + 2);
    return fields;
}

}  // namespace

void ComparisonTableTest::rowsEqualKavBench_data() {
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("benchQuality");
    QTest::addColumn<int>("threshold");
    QTest::newRow("q80, K=2") << 80 << "80" << 2;
    QTest::newRow("défaut, K=5") << 0 << "default" << 5;
}

void ComparisonTableTest::rowsEqualKavBench() {
    QFETCH(int, quality);
    QFETCH(QString, benchQuality);
    QFETCH(int, threshold);
    ComparisonFixture f;
    const std::string path = f.WriteBitmap("photo.bmp", MakePhotoLikeImage(48, 40, 3));
    f.QualityBox()->setValue(quality);
    f.ThresholdBox()->setValue(threshold);
    QVERIFY(f.Open(path));

    // The ratio column says "Rapport" ("Taux" is the converter's saved share).
    QCOMPARE(f.Table()->model()->headerData(TechniqueTableModel::RatioColumn, Qt::Horizontal),
             QVariant(QString("Rapport")));
    const std::vector<QJsonObject> bench = BenchJson(path, benchQuality.toStdString(), threshold);
    QCOMPARE(bench.size(), std::size_t(kTableRows));
    QCOMPARE(f.TableModel()->rowCount(), kTableRows);
    for (std::size_t i = 0; i < bench.size(); ++i) {
        const QJsonObject& b = bench[i];
        const TechniqueResult& row = f.TableModel()->row(int(i));  // in kav bench's order
        const QByteArray name = b["name"].toString().toUtf8();
        QCOMPARE(QByteArray::fromStdString(row.Name), name);
        QVERIFY2(row.Ok(), name);
        QCOMPARE(row.Standard, b["standard"].toBool());
        QCOMPARE(row.CompressedBytes, b["bytes"].toInteger());
        QVERIFY2(Near(row.BitsPerPixel, b["bits_per_pixel"].toDouble(), 1e-6), name);
        QVERIFY2(Near(row.Ratio, b["ratio"].toDouble(), 1e-6), name);
        QCOMPARE(row.Measures.Eqm, b["eqm"].toInt());
        QVERIFY2(Near(row.Measures.Error.Mse, b["mse"].toDouble(), 1e-6), name);
        QCOMPARE(std::isinf(row.Measures.Psnr), b["psnr"].isNull());
        if (!b["psnr"].isNull())
            QVERIFY2(Near(row.Measures.Psnr, b["psnr"].toDouble(), 1e-6), name);
        QVERIFY2(Near(row.Measures.Ssim, b["ssim"].toDouble(), 1e-8), name);
        QCOMPARE(row.Measures.Error.MaxDifference, b["max_difference"].toInt());
        QCOMPARE(row.Measures.Error.DifferingPixels, b["differing_pixels"].toInteger());
        QCOMPARE(row.Exact, b["exact"].toBool());
    }
    QVERIFY(f.messages.Texts().empty());
}

// After a change of quality the JKAV and JPEG rows come back at the top, in `kav bench`'s
// order, and the row the user had chosen is chosen again at its new quality.
void ComparisonTableTest::qualityChangeKeepsTheOrderAndTheChosenRow() {
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(40, 32, 4))));
    f.Table()->selectRow(f.RowNamed("JPEG q80"));
    f.QualityBox()->setValue(50);
    QVERIFY(f.WaitUntilIdle());
    QCOMPARE(f.RowNamed("JKAV q50"), 0);
    QCOMPARE(f.RowNamed("JPEG q50"), 1);
    QCOMPARE(f.RowNamed("JPEG 2000 q50"), 2);
    QCOMPARE(f.RowNamed("JPEG XL q50"), 5);
    QCOMPARE(f.RowNamed("PKAV"), 6);
    const QModelIndexList chosen = f.Table()->selectionModel()->selectedRows();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0].data().toString(), QString("JPEG q50"));
}

// A picture too wide for the JPEG writer and the RKAV header gives rows without values: they
// go last whichever way a column is sorted.
void ComparisonTableTest::sortsByEveryColumnWithFailuresLast() {
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("large.bmp", MakeNoiseImage(65536, 2))));
    QTableView* table = f.Table();
    const QAbstractItemModel* sorted = table->model();
    QCOMPARE(sorted->rowCount(), kTableRows);

    // A click on a heading sorts by it.
    QHeaderView* header = table->horizontalHeader();
    const int x = header->sectionViewportPosition(TechniqueTableModel::BytesColumn) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), int(TechniqueTableModel::BytesColumn));

    for (int column = 0; column < TechniqueTableModel::ColumnCount; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            table->sortByColumn(column, order);
            const QByteArray where = QByteArray::number(column) + (order ? " desc" : " asc");
            bool missingSeen = false;
            for (int r = 0; r + 1 < sorted->rowCount(); ++r) {
                const QVariant a = sorted->index(r, column).data(TechniqueTableModel::SortRole);
                const QVariant b = sorted->index(r + 1, column).data(TechniqueTableModel::SortRole);
                missingSeen |= !a.isValid();
                QVERIFY2(!missingSeen || !b.isValid(), where);  // nothing after the first gap
                if (!a.isValid() || !b.isValid()) continue;
                const int sign =
                    a.typeId() == QMetaType::QString
                        ? QString::localeAwareCompare(a.toString(), b.toString())
                        : (a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble());
                QVERIFY2(order == Qt::AscendingOrder ? sign <= 0 : sign >= 0, where);
            }
        }
    }
}

void ComparisonTableTest::csvExportIsKavBenchCsvInTheTableOrder() {
    ComparisonFixture f;
    const std::string path = f.WriteBitmap("photo.bmp", MakePhotoLikeImage(48, 40, 5));
    QVERIFY(f.Open(path));
    f.Table()->sortByColumn(TechniqueTableModel::BytesColumn, Qt::AscendingOrder);
    f.dialogs.Answer(f.dir.File("résultats"));  // the extension is added
    f.ExportCsvButton()->click();
    QVERIFY(f.WaitUntilIdle());
    const std::vector<std::uint8_t> bytes = ReadFileBytes(f.dir.File("résultats.csv"));
    const std::vector<std::string> lines = Lines(std::string(bytes.begin(), bytes.end()));
    QCOMPARE(f.StatusLine()->text(), QString("Fichier écrit : %1 (%2 octets)")
                                         .arg(QString::fromStdString(f.dir.File("résultats.csv")))
                                         .arg(bytes.size()));

    const std::vector<std::string> bench = BenchCsvLines(path, "80", 2);
    QCOMPARE(lines.size(), bench.size());
    QCOMPARE(lines[0], bench[0]);  // the same header
    std::vector<std::vector<std::string>> ours, theirs;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ours.push_back(WithoutTimes(lines[i]));
        theirs.push_back(WithoutTimes(bench[i]));
        // In the table's order: by size.
        if (i > 1)
            QVERIFY(std::stoll(ours[i - 2][kBytesField]) <= std::stoll(ours[i - 1][kBytesField]));
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    QCOMPARE(ours, theirs);
}

void ComparisonTableTest::copyPutsTheChosenRowsOnTheClipboard() {
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(32, 24, 2))));
    QTableView* table = f.Table();
    table->clearSelection();
    table->selectionModel()->select(table->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(3, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.window->activateWindow();
    table->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);

    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].split('\t').first(), QString("Technique"));
    QCOMPARE(lines[0].split('\t').size(), int(TechniqueTableModel::ColumnCount));
    for (int i = 1; i <= 2; ++i) {
        const QStringList cells = lines[i].split('\t');
        QCOMPARE(cells.size(), int(TechniqueTableModel::ColumnCount));
        QCOMPARE(cells[0], table->model()->index(i == 1 ? 1 : 3, 0).data().toString());
        QCOMPARE(cells[2], table->model()->index(i == 1 ? 1 : 3, 2).data().toString());
    }
}

}  // namespace kav::test

namespace kav::test {

// Maximised in the frame on a 1280x1024 screen: every column and every row of the table shows
// without scrolling, and the chart keeps room beside it. (The offscreen platform's font is
// wider than a desktop's: the window is as much wider as the table's columns are.)
void ComparisonTableTest::everyColumnAndRowShowsOnAFullScreen() {
    ComparisonFixture f;
    f.window->resize(1268, 900);
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(451, 300, 21))));
    const int columns = f.Table()->horizontalHeader()->length();
    f.window->resize(std::max(1268, columns * 10 / 7 + 60), 900);
    QVERIFY(f.WaitUntilIdle());
    QCOMPARE(f.TableModel()->rowCount(), kTableRows);
    QCOMPARE(f.Table()->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(f.Table()->verticalScrollBar()->maximum(), 0);
    QVERIFY(f.Chart()->width() >= f.window->width() * 3 / 10);
    QVERIFY(f.BdRateTable()->isVisible());
    QCOMPARE(f.BdRateTable()->verticalScrollBar()->maximum(), 0);
}

// A new run (another picture, another quality) empties the table for a moment: the split
// between the table and the chart stays where it was.
void ComparisonTableTest::splitStaysWhereItWasAcrossRuns() {
    ComparisonFixture f;
    f.window->resize(1268, 900);
    auto* split = f.window->findChild<QSplitter*>("tableChartSplitter");
    QVERIFY(split);
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(64, 48, 22))));
    const QList<int> sizes = split->sizes();
    f.window->setPicture(MakePhotoLikeImage(40, 30, 23), "autre.bmp");
    QCOMPARE(split->sizes(), sizes);
    f.QualityBox()->setValue(30);
    QCOMPARE(split->sizes(), sizes);
    QVERIFY(f.WaitUntilIdle());
    QCOMPARE(split->sizes(), sizes);
}

// The frame opens at 685x554: the window, maximised in it, fits without scrolling sideways,
// whatever the picture's name.
void ComparisonTableTest::fitsTheFrameAtItsDefaultSize() {
    ComparisonFixture f;
    f.window->resize(640, 460);
    QVERIFY(f.Open(f.WriteBitmap("une-photo-de-vacances-au-bord-de-la-mer-en-aout-2026.bmp",
                                 MakePhotoLikeImage(451, 300, 24))));
    const auto fits = [&](const char* when) {
        const QSize least = f.window->minimumSizeHint();
        QVERIFY2(least.width() <= 640 && least.height() <= 460,
                 qPrintable(QString("%1: %2x%3").arg(when).arg(least.width()).arg(least.height())));
    };
    fits("idle");
    f.QualityBox()->setValue(50);  // a run shows its progress bar and its stop button
    QVERIFY(f.ProgressBar()->isVisible());
    fits("running");
    f.StopButton()->click();
    QVERIFY(f.WaitUntilIdle());
}

}  // namespace kav::test
