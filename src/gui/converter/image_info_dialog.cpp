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

    table = new QTableWidget(kFixedRows, 2, this);
    table->setObjectName("SG");
    table->setGeometry(10, 10, kTableWidth, 204);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(24);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = table->font();
    font.setPixelSize(13);
    table->setFont(font);
    // Not interactive, yet drawn in normal colours.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The labels of the six fixed rows, as the table at rest shows them.
    sFichier none;
    const std::vector<InfoRow> rows = ImageInfoRows(sImage{}, none);
    for (int r = 0; r < kFixedRows; ++r) SetCell(table, r, 0, rows[std::size_t(r)].Label);
    okButton = new QPushButton(Tr(msg::kOk), this);
    okButton->setObjectName("Button1");
    okButton->setGeometry(10, 226, 351, 31);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &ImageInfoDialog::acknowledge);
    fitToContents();
}

void ImageInfoDialog::acknowledge() {
    table->setRowCount(kFixedRows);
    accept();
}

// The table keeps its design width while its texts fit; a longer label (an extra row) or value
// (a long file name) widens it and the dialog rather than being cut.
void ImageInfoDialog::fitToContents() {
    const QFontMetrics metrics(table->font());
    int labels = 100, values = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (QTableWidgetItem* label = table->item(r, 0))
            labels = std::max(labels, metrics.horizontalAdvance(label->text()) + kCellPadding);
        if (QTableWidgetItem* value = table->item(r, 1))
            values = std::max(values, metrics.horizontalAdvance(value->text()) + kCellPadding);
    }
    const int frame = 2 * table->frameWidth();
    const int width = std::max(kTableWidth, labels + values + frame);
    table->setColumnWidth(0, labels);
    table->setColumnWidth(1, width - frame - labels);
    table->resize(width, table->height());
    okButton->resize(width + 1, okButton->height());
    setFixedSize(kDialogWidth + width - kTableWidth, kDialogHeight);
}

void ShowImageInfo(ImageInfoDialog& dialog, const sImage& Image, sFichier& FileInfo) {
    ImageInfoDialog* infos = &dialog;
    const std::vector<InfoRow> rows = ImageInfoRows(Image, FileInfo);
    infos->table->setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SetCell(infos->table, int(r), 0, rows[r].Label);
        SetCell(infos->table, int(r), 1, rows[r].Value);
    }
    infos->fitToContents();
    platform::ExecModal(*infos);
}

}  // namespace kav::gui
