/*
 * Builds and fills the image information dialog, a two-column table of labels and values above an
 * OK button. The constructor lays out six fixed rows whose labels come from ImageInfoRows on an
 * empty picture. describe refills the table from a picture and its description, possibly with more
 * rows, then fitToContents widens the columns and the dialog so nothing is cut. acknowledge
 * shrinks the table back to six rows before closing. ShowImageInfo calls describe and then shows
 * the dialog modally.
 */
#include "gui/converter/image_info_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "gui/common/mdi_child.h"
#include "gui/common/messages.h"
#include "gui/common/modal.h"
#include "gui/common/translation.h"
#include "image/image_info.h"

namespace kav::gui {
namespace {

constexpr int kFixedRows = 6;
constexpr int kTableWidth = 350;
constexpr int kDialogWidth = 369;
constexpr int kDialogHeight = 269;
constexpr int kCellPadding = 16;  // beside the text of a cell, both sides

// Reuses the item already in the cell and creates one only the first time; the text always passes
// through TranslateMessage.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(TranslateMessage(text));
}

}  // namespace

ImageInfoDialog::ImageInfoDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("fmInfos");  // the design's name of this window
    setWindowTitle(Tr(msg::kInfosCaption));
    setFixedSize(kDialogWidth, kDialogHeight);

    table_ = new QTableWidget(kFixedRows, 2, this);
    table_->setObjectName("SG");
    table_->setGeometry(10, 10, kTableWidth, 204);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(24);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = table_->font();
    font.setPixelSize(13);
    table_->setFont(font);
    // Not interactive, yet drawn in normal colours.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The labels of the six fixed rows, as the table at rest shows them.
    sFichier none;
    // rows is indexed up to 5 below, so ImageInfoRows must give at least six rows even for an
    // empty picture and description.
    const std::vector<InfoRow> rows = ImageInfoRows(sImage{}, none);
    for (int r = 0; r < kFixedRows; ++r) SetCell(table_, r, 0, rows[std::size_t(r)].Label);
    okButton_ = new QPushButton(Tr(msg::kOk), this);
    okButton_->setObjectName("Button1");
    okButton_->setGeometry(10, 226, 351, 31);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &ImageInfoDialog::acknowledge);
    fitToContents();
}

void ImageInfoDialog::acknowledge() {
    table_->setRowCount(kFixedRows);
    accept();
}

// The table keeps its design width while its texts fit; a longer label (an extra row) or value
// (a long file name) widens it and the dialog rather than being cut.
void ImageInfoDialog::fitToContents() {
    const QFontMetrics metrics(table_->font());
    // The label column never goes below 100 pixels; the value column starts at 0 and grows with
    // its longest text.
    int labels = 100, values = 0;
    for (int r = 0; r < table_->rowCount(); ++r) {
        if (QTableWidgetItem* label = table_->item(r, 0))
            labels = std::max(labels, metrics.horizontalAdvance(label->text()) + kCellPadding);
        if (QTableWidgetItem* value = table_->item(r, 1))
            values = std::max(values, metrics.horizontalAdvance(value->text()) + kCellPadding);
    }
    const int frame = 2 * table_->frameWidth();
    // Example: labels 120, values 300 and frame 2 give 422, wider than 350, so column 1 gets 422 -
    // 2 - 120 = 300 and the dialog becomes 369 + 72 = 441 wide.
    const int width = std::max(kTableWidth, labels + values + frame);
    table_->setColumnWidth(0, labels);
    table_->setColumnWidth(1, width - frame - labels);
    table_->resize(width, table_->height());
    // The button stays one pixel wider than the table, as in the design (351 beside 350).
    okButton_->resize(width + 1, okButton_->height());
    setFixedSize(kDialogWidth + width - kTableWidth, kDialogHeight);
}

void ImageInfoDialog::describe(const sImage& Image, sFichier& FileInfo) {
    const std::vector<InfoRow> rows = ImageInfoRows(Image, FileInfo);
    // May grow past the six rows at rest; acknowledge shrinks the table back before the next
    // showing.
    table_->setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SetCell(table_, int(r), 0, rows[r].Label);
        SetCell(table_, int(r), 1, rows[r].Value);
    }
    fitToContents();
}

void ShowImageInfo(ImageInfoDialog& dialog, const sImage& Image, sFichier& FileInfo) {
    dialog.describe(Image, FileInfo);
    platform::ExecModal(dialog);
}

}  // namespace kav::gui
