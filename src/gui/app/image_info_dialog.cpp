/*
 * A fixed-size dialog holding a two-column grid, labels on the left and values on the right, that
 * ShowImageInfo fills from ImageInfoRows and runs modally. The grid takes no input; OK trims it
 * back to its six fixed rows before closing.
 */
#include "gui/app/image_info_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "gui/app/app_windows.h"
#include "gui/app/messages.h"
#include "image/image_info.h"
#include "platform/qt/modal.h"

namespace kav::gui {
namespace {

// The rows the grid holds at rest; a shown image may set more or fewer.
constexpr int kFixedRows = 6;

// Reuses the cell's item when there is one, so a refill only changes its text; a new item is
// handed to the grid, which owns it.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(QString::fromStdString(text));
}

}  // namespace

ImageInfoDialog::ImageInfoDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("fmInfos");  // the design's name of this window
    setWindowTitle(msg::kInfosCaption);
    setFixedSize(369, 269);

    SG = new QTableWidget(kFixedRows, 2, this);
    SG->setGeometry(10, 10, 350, 204);
    SG->horizontalHeader()->hide();
    SG->verticalHeader()->hide();
    SG->verticalHeader()->setDefaultSectionSize(24);
    SG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = SG->font();
    font.setPixelSize(13);
    SG->setFont(font);
    // Not interactive, yet drawn in normal colours.
    SG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG->setSelectionMode(QAbstractItemView::NoSelection);
    SG->setFocusPolicy(Qt::NoFocus);
    SG->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The labels of the six fixed rows, as the table at rest shows them.
    sFichier none;
    // ImageInfoRows must give at least kFixedRows rows here, because the loop indexes them
    // directly.
    const std::vector<InfoRow> rows = ImageInfoRows(sImage{}, none);
    for (int r = 0; r < kFixedRows; ++r) SetCell(SG, r, 0, rows[std::size_t(r)].Label);
    // Column 0 is 100 pixels wide unless this font needs more for its labels; column 1 takes
    // the rest of the grid.
    SG->resizeColumnToContents(0);
    SG->setColumnWidth(0, std::max(100, SG->columnWidth(0)));
    // Column 1 fills the inside of the frame: with a 1-pixel frame and a 100-pixel column 0 it
    // gets 350 - 2 - 100 = 248.
    SG->setColumnWidth(1, 350 - 2 * SG->frameWidth() - SG->columnWidth(0));
    Button1 = new QPushButton(msg::kOk, this);
    Button1->setGeometry(10, 226, 351, 31);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &ImageInfoDialog::Button1Click);
}

void ImageInfoDialog::Button1Click() {
    SG->setRowCount(kFixedRows);
    accept();
}

void ShowImageInfo(const sImage& Image, sFichier& FileInfo) {
    ImageInfoDialog* infos = Windows().imageInfoDialog;
    if (!infos) return;
    const std::vector<InfoRow> rows = ImageInfoRows(Image, FileInfo);
    // Every row is rewritten and the count matches the rows given, so nothing from an earlier show
    // remains.
    infos->SG->setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SetCell(infos->SG, int(r), 0, rows[r].Label);
        SetCell(infos->SG, int(r), 1, rows[r].Value);
    }
    platform::ExecModal(*infos);
}

}  // namespace kav::gui
