/*
 * Fills a read-only table from the BD-rates that PictureBdRates computes against JPEG. setCurves
 * keeps those rows for rows(), then walks them. It opens a table row when a technique's translated
 * name differs from the last row's and puts each percentage in the PSNR or SSIM column, so a
 * technique's rows merge only when they come one after another.
 */
#include "gui/compare/bd_rate_table.h"

#include <QHeaderView>
#include <QLocale>

#include "gui/common/translation.h"

namespace kav::gui {
namespace {

using techniques::CurveMetric;
using techniques::Family;

// Kept beside the table rather than in the window's messages, so that the table comes whole.
constexpr const char* kHeadings[] = {QT_TRANSLATE_NOOP("kav", "BD-rate contre JPEG"), "PSNR",
                                     "SSIM"};
constexpr const char* kNotAvailable = QT_TRANSLATE_NOOP("kav", "n/d");
constexpr const char* kToolTip = QT_TRANSLATE_NOOP(
    "kav",
    "Bits de plus (+) ou de moins (-) que JPEG pour la même qualité, en moyenne sur les "
    "qualités que les deux courbes atteignent (ajustement cubique de log10(bits/px))");
constexpr Family kAnchor = Family::Jpeg;

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the user can select the cells but not change them.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidgetItem* PercentCell(const std::optional<double>& percent) {
    if (!percent) return Cell(Tr(kNotAvailable));
    QTableWidgetItem* item = Cell(BdRateText(percent));
    // Only real values carry Qt::UserRole; an "n/d" cell leaves it invalid.
    item->setData(Qt::UserRole, *percent);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

QString BdRateText(const std::optional<double>& percent) {
    if (!percent) return Tr(kNotAvailable);
    // Zero and positive values get an explicit "+", negatives keep the sign from toString: 12.3 in
    // a French locale gives "+12,30 %", and 0 gives "+0,00 %".
    return (*percent >= 0 ? "+" : "") + QLocale().toString(*percent, 'f', 2) + " %";
}

BdRateTable::BdRateTable(QWidget* parent) : QTableWidget(0, ColumnCount, parent) {
    setObjectName("bdRateTable");
    QStringList headings;
    for (const char* heading : kHeadings) headings << Tr(heading);
    setHorizontalHeaderLabels(headings);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setToolTip(Tr(kToolTip));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();  // until a picture has curves
}

void BdRateTable::setCurves(const std::vector<techniques::TechniqueResult>& points) {
    rows_ = techniques::PictureBdRates(points, kAnchor);
    setRowCount(0);
    for (const techniques::BdRateRow& row : rows_) {
        const QString name =
            TranslateMessage(std::string(techniques::FamilyDisplayName(row.technique)));
        const int last = rowCount() - 1;
        // An empty table has no last row, which opens the first row without reading an item.
        if (last < 0 || item(last, TechniqueColumn)->text() != name) {
            insertRow(rowCount());
            setItem(rowCount() - 1, TechniqueColumn, Cell(name));
        }
        setItem(rowCount() - 1, row.metric == CurveMetric::Psnr ? PsnrColumn : SsimColumn,
                PercentCell(row.percent));
    }
    // Shown only while some technique other than the anchor has a row.
    setVisible(rowCount() > 0);
}

}  // namespace kav::gui
