/*
 * Drives the folder tab from a FolderSummary. The constructor builds a heading, a read-only table
 * with one column per Column entry, a list of skipped files and an export button; the list starts
 * hidden and the button disabled. clear and showRunning put the tab back to that empty state under
 * a new heading. setSummary rebuilds the table with a row for each BD-rate mean, then a row for
 * each lossless bits-per-pixel mean, and keeps the summary for summary().
 */
#include "gui/compare/folder_summary_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/common/translation.h"
#include "gui/compare/bd_rate_table.h"
#include "gui/compare/messages.h"

namespace kav::gui {
namespace {

namespace text = compare_msg;
using techniques::CurveMetric;

// Appends one row. cells[] is indexed by the loop up to ColumnCount, so it must list technique,
// measure, mean and picture count in Column order. value goes under Qt::UserRole in the mean cell
// only when present, so a missing mean leaves that role invalid while its text still shows.
void AddRow(QTableWidget* table, techniques::Family family, const QString& measure,
            const QString& mean, const std::optional<double>& value, std::size_t pictures) {
    const int row = table->rowCount();
    table->insertRow(row);
    const QString cells[] = {TranslateMessage(std::string(techniques::FamilyDisplayName(family))),
                             measure, mean, QString::number(pictures)};
    for (int column = 0; column < FolderSummaryView::ColumnCount; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        // ItemIsEditable is left out, so cells can be selected but never edited.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // MeanColumn and PicturesColumn hold numbers, hence the right alignment.
        if (column >= FolderSummaryView::MeanColumn)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (column == FolderSummaryView::MeanColumn && value) item->setData(Qt::UserRole, *value);
        table->setItem(row, column, item);
    }
}

}  // namespace

FolderSummaryView::FolderSummaryView(QWidget* parent) : QWidget(parent) {
    setObjectName("folderSummaryView");
    // The tab takes the room the pictures leave; its table scrolls rather than grow the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The same text that clear() restores, so a fresh tab and a cleared one look alike.
    headingLabel = new QLabel(Tr(text::kFolderNone), this);
    headingLabel->setObjectName("folderHeadingLabel");
    headingLabel->setWordWrap(true);
    summaryTable = new QTableWidget(0, ColumnCount, this);
    summaryTable->setObjectName("folderSummaryTable");
    QStringList headings;
    for (const char* heading : text::kSummaryHeadings) headings << Tr(heading);
    summaryTable->setHorizontalHeaderLabels(headings);
    summaryTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    summaryTable->verticalHeader()->hide();
    skippedLabel = new QLabel(this);
    skippedLabel->setObjectName("folderSkippedLabel");
    skippedLabel->setWordWrap(true);
    skippedLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays hidden until setSummary finds at least one skipped file.
    skippedLabel->hide();
    exportSummaryButton = new QPushButton(Tr(text::kExportSummary), this);
    exportSummaryButton->setObjectName("exportSummaryButton");
    // Enabled only by setSummary, once a summary with measured pictures exists.
    exportSummaryButton->setEnabled(false);
    connect(exportSummaryButton, &QPushButton::clicked, this, &FolderSummaryView::exportAsked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    layout->addWidget(summaryTable, 1);
    layout->addWidget(skippedLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportSummaryButton);
    layout->addLayout(buttons);
}

void FolderSummaryView::clear() {
    summary_.reset();
    summaryTable->setRowCount(0);
    skippedLabel->hide();
    exportSummaryButton->setEnabled(false);
    headingLabel->setText(Tr(text::kFolderNone));
}

void FolderSummaryView::showRunning(const QString& folder) {
    // Clearing first drops the previous folder's rows and summary_, so summary() is empty while
    // this folder runs.
    clear();
    headingLabel->setText(Tr(text::kFolderRunning).arg(folder));
}

void FolderSummaryView::setSummary(FolderSummary summary) {
    const QString folder = QString::fromStdString(summary.folder);
    // %1 takes the folder and %2 the pictures measured whole; for a stopped run that is only the
    // pictures that went through all their techniques.
    headingLabel->setText(Tr(summary.completed ? text::kFolderDone : text::kFolderStopped)
                              .arg(folder)
                              .arg(summary.pictures));
    // setSummary may follow an earlier summary without clear(), so old rows are removed here.
    summaryTable->setRowCount(0);
    for (const auto& mean : summary.summary.BdRates()) {
        const QString measure =
            Tr(text::kSummaryBdRate)
                .arg(mean.row.metric == CurveMetric::Psnr ? Tr(text::kPsnr) : Tr(text::kSsim))
                .arg(TranslateMessage(std::string(techniques::FamilyDisplayName(mean.row.anchor))));
        AddRow(summaryTable, mean.row.technique, measure, BdRateText(mean.row.percent),
               mean.row.percent, mean.count);
    }
    // Lossless rows come after every BD-rate row; the mean is written with three decimals in the
    // user's locale, e.g. 2.5 becomes "2.500", or "2,500" under a French locale.
    for (const auto& [family, mean] : summary.summary.LosslessBitsPerPixel())
        AddRow(summaryTable, family, Tr(text::kSummaryBits), QLocale().toString(mean.value, 'f', 3),
               mean.value, mean.count);
    QStringList skipped;
    for (const std::string& file : summary.skipped) skipped << QString::fromStdString(file);
    // The text is built even with no files, but the label is shown only when the list is not
    // empty.
    skippedLabel->setText(Tr(text::kFolderSkipped) + "\n" + skipped.join('\n'));
    skippedLabel->setVisible(!skipped.isEmpty());
    // With zero pictures, such as a folder with no readable file or a stop before the first
    // picture ended, export stays disabled.
    exportSummaryButton->setEnabled(summary.pictures > 0);
    summary_ = std::move(summary);
}

}  // namespace kav::gui
