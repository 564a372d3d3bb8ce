// The rate-distortion chart: its points, what hovering and clicking them does, its exports.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <optional>
#include <utility>

#include "cli/commands.h"
#include "compare_fixture.h"
#include "gui/common/translation.h"
#include "gui/compare/bd_rate_table.h"
#include "gui/compare/compared_views.h"
#include "gui/compare/picture_view.h"
#include "gui/compare/rate_distortion_chart.h"
#include "gui/compare/technique_table_model.h"
#include "tests.h"

namespace kav::test {
namespace {

using techniques::Family;
using techniques::Technique;

constexpr Family kLossless[] = {Family::Pkav,        Family::Png,  Family::RkavRows,
                                Family::RkavColumns, Family::Wkav, Family::Deflate};

constexpr int kMarkerRadius = 5;  // of the lossless points

// Every lossless point on one line inside the strip, whole, and every point of the curves
// under the strip.
void CheckLosslessOnTop(const gui::RateDistortionChart& chart) {
    const QRect strip = chart.losslessStrip();
    QVERIFY(strip.height() > 4 * kMarkerRadius);
    const auto top = chart.positionOf({Family::Pkav});
    QVERIFY(top);
    for (const Family family : kLossless) {
        const QPoint at = *chart.positionOf({family});
        QCOMPARE(at.y(), top->y());
        QVERIFY2(
            at.y() - kMarkerRadius > strip.top() && at.y() + kMarkerRadius < strip.bottom(),
            qPrintable(QString("%1 in %2..%3").arg(at.y()).arg(strip.top()).arg(strip.bottom())));
    }
    for (const Family family : {Family::Jkav, Family::Jpeg})
        for (int quality = 5; quality <= 100; quality += 5)
            QVERIFY(chart.positionOf({family, quality})->y() >= strip.bottom());
}

// The rings of the current quality: one on each curve's point at quality.
void CheckCurrentQualityRinged(const gui::RateDistortionChart& chart, int quality) {
    std::vector<QPoint> expected;
    for (const Family family : techniques::AllFamilies())
        if (techniques::HasQuality(family))
            expected.push_back(*chart.positionOf({family, quality}));
    std::vector<QPoint> marks = chart.currentQualityMarks();
    const auto order = [](QPoint a, QPoint b) {
        return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
    };
    std::sort(expected.begin(), expected.end(), order);
    std::sort(marks.begin(), marks.end(), order);
    QCOMPARE(marks, expected);
}

}  // namespace

void ComparisonChartTest::curvesCoverEveryQualityAndLosslessSitOnTop() {
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(48, 40, 11))));
    gui::RateDistortionChart* chart = f.Chart();
    QCOMPARE(chart->pointCount(Family::Jkav), 21);  // 5, 10, ..., 100 and the default
    QCOMPARE(chart->pointCount(Family::Jpeg), 21);
    QVERIFY(chart->positionOf({Family::Jkav, techniques::kDefaultQuality}));
    CheckLosslessOnTop(*chart);
    if (QTest::currentTestFailed()) return;
    // Higher quality costs more bits: the curve runs to the right.
    QVERIFY(chart->positionOf({Family::Jkav, 90})->x() >
            chart->positionOf({Family::Jkav, 10})->x());

    const QPoint psnrPlace = *chart->positionOf({Family::Jkav, 50});
    f.MeasureBox()->setCurrentIndex(1);
    QCOMPARE(chart->measure(), gui::RateDistortionChart::Measure::Ssim);
    QVERIFY(*chart->positionOf({Family::Jkav, 50}) != psnrPlace);
    CheckLosslessOnTop(*chart);
    QVERIFY(chart->toolTipAt(*chart->positionOf({Family::Png})).contains("SSIM 1"));
}

// The table under the chart: JKAV's curve against JPEG's, as `kav bench --bd-rate` measures the
// same qualities.
void ComparisonChartTest::bdRateTableAgreesWithKavBench() {
    ComparisonFixture f;
    const std::string path = f.WriteBitmap("photo.bmp", MakePhotoLikeImage(48, 40, 12));
    QVERIFY(f.Open(path));
    QVERIFY(f.WaitUntilIdle());
    const gui::BdRateTable* table = f.BdRateTable();
    QVERIFY(table->isVisible());
    // Every lossy technique but JPEG, the anchor, in kav bench's order.
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->item(0, gui::BdRateTable::TechniqueColumn)->text(), QString("JKAV"));
    QCOMPARE(table->item(4, gui::BdRateTable::TechniqueColumn)->text(), QString("JPEG XL"));

    std::string qualities = "default";
    for (int q = 5; q <= 100; q += 5) {
        qualities += ',';
        qualities += std::to_string(q);
    }
    const CommandOutcome bench =
        RunCommand(cli::RunBench, {path, "--quality", qualities, "--techniques", "jkav,jpeg",
                                   "--bd-rate", "--format", "json"});
    QCOMPARE(bench.status, 0);
    std::vector<QJsonObject> bdRates;
    for (const QString& line : QString::fromStdString(bench.out).split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject row = QJsonDocument::fromJson(line.toUtf8()).object();
        if (row.contains("bd_rate")) bdRates.push_back(row);
    }
    QCOMPARE(bdRates.size(), std::size_t(2));  // JKAV's, the first row
    for (const auto& [row, column] :
         {std::pair{0, gui::BdRateTable::PsnrColumn}, std::pair{1, gui::BdRateTable::SsimColumn}}) {
        const QVariant shown = table->item(0, column)->data(Qt::UserRole);
        QVERIFY(shown.isValid());
        QVERIFY(std::abs(shown.toDouble() - bdRates[std::size_t(row)]["bd_rate"].toDouble()) <
                1e-5);
        QVERIFY(table->item(0, column)->text().endsWith(" %"));
    }

    // Its CSV export: the second table of `kav bench --format csv --bd-rate`.
    f.dialogs.Answer(f.dir.File("bd"));
    f.ExportBdRatesButton()->click();
    QVERIFY(f.WaitUntilIdle());
    const std::vector<std::uint8_t> bytes = ReadFileBytes(f.dir.File("bd.csv"));
    const QStringList lines =
        QString::fromUtf8(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())))
            .split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 5 * 2);
    QCOMPARE(lines[0], QString("picture,technique,anchor,metric,bd_rate,bits_per_pixel,pictures"));
    QVERIFY2(lines[1].contains(",jkav,jpeg,psnr,"), qPrintable(lines[1]));
    const double psnr = lines[1].split(',')[4].toDouble();
    QVERIFY(std::abs(psnr - bdRates[0]["bd_rate"].toDouble()) < 1e-5);
}

// Each lossy technique has its curve; a click on its legend entry hides it (its points can no
// longer be chosen) and another shows it again.
void ComparisonChartTest::legendEntriesShowAndHideTheCurves() {
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(40, 30, 13))));
    QVERIFY(f.WaitUntilIdle());
    gui::RateDistortionChart* chart = f.Chart();
    for (const Family family : {Family::Jpeg2000, Family::Webp, Family::Avif, Family::Jxl})
        QCOMPARE(chart->pointCount(family), 21);
    const QPoint avif = *chart->positionOf({Family::Avif, 50});
    QCOMPARE(chart->techniqueAt(avif), std::optional(Technique{Family::Avif, 50}));
    chart->clickLegendEntry(Family::Avif);
    QVERIFY(!chart->curveShown(Family::Avif));
    QVERIFY(chart->curveShown(Family::Jpeg));
    QVERIFY(chart->techniqueAt(avif) != std::optional(Technique{Family::Avif, 50}));
    f.MeasureBox()->setCurrentIndex(1);  // a rebuilt chart keeps it hidden
    QVERIFY(!chart->curveShown(Family::Avif));
    chart->clickLegendEntry(Family::Avif);
    QVERIFY(chart->curveShown(Family::Avif));
}

void ComparisonChartTest::hoverTellsAndClickShowsThatQuality() {
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(48, 40, 12))));
    gui::RateDistortionChart* chart = f.Chart();
    const QPoint q35 = *chart->positionOf({Family::Jkav, 35});
    const QString tip = chart->toolTipAt(q35);
    for (const char* part : {"JKAV q35", "qualité 35", "bits par pixel", "PSNR", "SSIM"})
        QVERIFY2(tip.contains(part), qPrintable(tip));
    QVERIFY(chart->toolTipAt(QPoint(2, 2)).isEmpty());  // away from every point

    // The pointer rests on the point: the tooltip shows (Qt's own tooltip event hid it).
    QHelpEvent rest(QEvent::ToolTip, q35, chart->viewport()->mapToGlobal(q35));
    QCoreApplication::sendEvent(chart->viewport(), &rest);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();

    // A click brings the table to that quality and selects its row: the chart, the table and
    // the views show one choice, ringed on the chart.
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, q35);
    QVERIFY(f.WaitUntilIdle());
    gui::ComparedViews* views = f.Views();
    QCOMPARE(views->technique(), std::optional(Technique{Family::Jkav, 35}));
    QVERIFY(f.DecodedCaption()->text().contains("JKAV q35"));
    QVERIFY(!f.DecodedView()->image().isNull());
    QCOMPARE(f.QualityBox()->value(), 35);
    const QModelIndexList chosenRows = f.Table()->selectionModel()->selectedRows();
    QCOMPARE(chosenRows.size(), 1);
    QCOMPARE(chosenRows[0].data().toString(), QString("JKAV q35"));
    QCOMPARE(chart->chosenMark(), chart->positionOf({Family::Jkav, 35}));
    CheckCurrentQualityRinged(*chart, 35);
    QVERIFY2(chart->legendEntries().contains("Tableau : q35"),
             qPrintable(chart->legendEntries().join('|')));

    // A default point (a square, as the legend says) brings the table to "Défaut".
    QVERIFY(chart->legendEntries().contains("Défaut"));
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {},
                      *chart->positionOf({Family::Jpeg, techniques::kDefaultQuality}));
    QVERIFY(f.WaitUntilIdle());
    QCOMPARE(f.QualityBox()->text(), QString("Défaut"));
    QVERIFY(f.Table()->selectionModel()->selectedRows().value(0).data().toString().startsWith(
        "JPEG défaut"));
    CheckCurrentQualityRinged(*chart, techniques::kDefaultQuality);
    QVERIFY(chart->legendEntries().contains("Tableau : Défaut"));

    // A row chosen in the table moves the chart's ring.
    f.Table()->selectRow(
        f.SortModel()->mapFromSource(f.TableModel()->index(f.RowNamed("PKAV"), 0)).row());
    QCOMPARE(chart->chosenMark(), chart->positionOf({Family::Pkav}));

    // A lossless point is a table row: clicking it selects that row too (the first that no
    // other point of the same rate hides).
    const auto shown = std::find_if(std::begin(kLossless), std::end(kLossless), [&](Family family) {
        return chart->techniqueAt(*chart->positionOf({family})) == std::optional(Technique{family});
    });
    QVERIFY(shown != std::end(kLossless));
    const Technique lossless{*shown};
    const QPoint at = *chart->positionOf(lossless);
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(f.WaitUntilIdle());
    QCOMPARE(views->technique(), std::optional(lossless));
    const QModelIndexList selected = f.Table()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].data().toString(),
             QString::fromStdString(f.TableModel()->row(f.TableModel()->rowOf(lossless)).Name));
    QCOMPARE(chart->chosenMark(), at);
}

// The names over the lossless strip and in the tooltips are the table's, in the interface's
// language ("JPEG XL sans perte" stayed French in the English chart).
void ComparisonChartTest::losslessNamesFollowTheLanguage() {
    ScopedLanguage english(Language::English);
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(48, 40, 13))));
    gui::RateDistortionChart* chart = f.Chart();
    int named = 0;  // the points that no other point of the same rate hides
    for (const auto& [family, name] : {std::pair(Family::JxlLossless, "JPEG XL lossless"),
                                       std::pair(Family::WebpLossless, "WebP lossless")}) {
        const std::optional<QPoint> at = chart->positionOf({family});
        QVERIFY(at);
        if (chart->techniqueAt(*at) != std::optional(Technique{family})) continue;
        const QString tip = chart->toolTipAt(*at);
        QVERIFY2(tip.startsWith(name), qPrintable(tip));
        ++named;
    }
    QVERIFY(named > 0);
}

void ComparisonChartTest::exportsPngAndSvg_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::newRow("png by name") << "graphique.png" << 2 << "graphique.png";
    QTest::newRow("svg by name") << "graphique.svg" << 1 << "graphique.svg";
    QTest::newRow("png by filter") << "graphique" << 1 << "graphique.png";
    QTest::newRow("svg by filter") << "graphique" << 2 << "graphique.svg";
}

void ComparisonChartTest::exportsPngAndSvg() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(32, 24, 13))));
    f.dialogs.Answer(f.dir.File(typed.toStdString()), filter);
    f.ExportChartButton()->click();
    QVERIFY(f.WaitUntilIdle());
    const QString path = QString::fromStdString(f.dir.File(written.toStdString()));
    if (written.endsWith(".png")) {
        const QImage image(path);
        QCOMPARE(image.size(), f.Chart()->size() * 2);
    } else {
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(QPoint(), f.Chart()->size()));
        QImage drawn(svg.viewBox().size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        svg.render(&painter);
        int coloured = 0;  // the curves, the points, the axes' texts
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                coloured += QColor(drawn.pixel(x, y)).saturation() > 100;
        QVERIFY(coloured > 100);
    }
    // The export names the picture it measures.
    QCOMPARE(f.Chart()->title(), QString("Débit et distorsion : photo.bmp"));
    if (written.endsWith(".svg")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("<title>Débit et distorsion : photo.bmp</title>"));
    }
    QVERIFY(f.messages.Texts().empty());
    // Confirmed as the converter confirms its saves.
    QCOMPARE(f.StatusLine()->text(),
             QString("Fichier écrit : %1 (%2 octets)").arg(path).arg(QFileInfo(path).size()));
}

}  // namespace kav::test
