#include "gui/rle/rle_decompression_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "gui/app/app_windows.h"
#include "gui/app/status_box.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle_decoded_preview.h"
#include "gui/rle/rle_widgets.h"
#include "image/bitmap.h"
#include "platform/messages.h"
#include "rle/messages.h"
#include "rle/rle.h"

namespace kav::gui {
namespace {

// The horizontal resolution this window's bitmaps carry, in pixels per metre.
constexpr std::int32_t kSaveResolution = 3790;

QPushButton* NewButton(const char* text, QWidget* parent, int x, int y, int w) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(x, y, w, 28);
    return button;
}

}  // namespace

RleDecompressionWindow::RleDecompressionWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ODialog(platform::FileDialogKind::Open, rlemsg::kOpenRkavFilter),
      SDialog(platform::FileDialogKind::Save, rlemsg::kSaveBmpFilter) {
    setObjectName("Form4");  // the design's name of this window
    setWindowTitle(QString::fromUtf8(rlemsg::kForm4Caption));
    setFixedSize(300, 350);

    auto* decompression = new QGroupBox(QString::fromUtf8(rlemsg::kDecompressionGroup), this);
    decompression->setGeometry(8, 8, 284, 152);
    BtnOpen = NewButton(rlemsg::kBtnOpen, decompression, 12, 24, 260);
    BtnDecompress = NewButton(rlemsg::kBtnDecompress, decompression, 12, 56, 260);
    BtnDecompress->setEnabled(false);
    ProgressBar = new QProgressBar(decompression);
    ProgressBar->setGeometry(12, 90, 260, 16);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    BtnSave = NewButton(rlemsg::kBtnSave, decompression, 12, 114, 260);
    BtnSave->setEnabled(false);

    auto* info = new QGroupBox(QString::fromUtf8(rlemsg::kInfoGroup), this);
    info->setGeometry(8, 166, 284, 134);
    AddInfoRows(info, 12, 24, 80, 180,
                {{rlemsg::kNom, &LabelNv},
                 {rlemsg::kHauteur, &LabelHv},
                 {rlemsg::kLargeur, &LabelLv},
                 {rlemsg::kTaille, &LabelTv},
                 {rlemsg::kCouleurs, &LabelCv}});
    BtnSee = NewButton(rlemsg::kBtnSee, this, 8, 310, 284);
    BtnSee->setEnabled(false);

    connect(BtnOpen, &QPushButton::clicked, this, &RleDecompressionWindow::BtnOpenClick);
    connect(BtnDecompress, &QPushButton::clicked, this, &RleDecompressionWindow::BtnDecompressClick);
    connect(BtnSave, &QPushButton::clicked, this, &RleDecompressionWindow::BtnSaveClick);
    connect(BtnSee, &QPushButton::clicked, this, &RleDecompressionWindow::BtnSeeClick);
}

void RleDecompressionWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    CentreOnScreen(this);
}

void RleDecompressionWindow::BtnOpenClick() {
    if (ODialog.Execute(this)) LoadInformations(false);
}

void RleDecompressionWindow::LoadInformations(bool decompress) {
    TRLE read;
    ShowStatus(MakeTRLE(ODialog.FileName, read));
    Record = std::move(read);
    // A refused file leaves a button that an earlier file enabled as it was.
    if (Record.Direction == 0)
        ShowError(rle::msg::kNotCompressedCorrectly);
    else
        BtnDecompress->setEnabled(true);
    LabelNv->setText(QString::fromStdString(FileNameOnly(ODialog.FileName)));
    LabelHv->setText(QString::number(Record.Height));
    LabelLv->setText(QString::number(Record.Width));
    LabelTv->setText(QString::number(std::int64_t(Record.DataSize) + kRkavHeaderSize));
    LabelCv->setText(QString::number(Record.ColorBits));
    if (decompress) BtnDecompressClick();
}

void RleDecompressionWindow::BtnDecompressClick() {
    if (Record.Direction == 0) return ShowError(rle::msg::kCompressionError);
    // Only rows (1) and columns (2) are coded; any other direction decodes to nothing.
    if (Record.Direction != 1 && Record.Direction != 2) return;
    const ProgressProc progress = BarProgress(ProgressBar);
    PixGrid grid;
    const Status decoded =
        Record.Direction == 1 ? ELRHorz(Record, grid, progress) : ELRVert(Record, grid, progress);
    ShowStatus(decoded);
    // The decoder refused the record (it said why, when it could tell): the last picture stays.
    if (!decoded) return;
    Decoded = std::move(grid);
    DecodedWidth = Record.Width;
    DecodedHeight = Record.Height;
    Redessiner2();
    ShowAndRaise(Windows().rleDecodedPreview);
    BtnSave->setEnabled(true);
    BtnSee->setEnabled(true);
}

void RleDecompressionWindow::Redessiner2() {
    RleDecodedPreview* preview = Windows().rleDecodedPreview;
    if (!preview) return;
    preview->Paint(DecodedWidth, DecodedHeight, &Decoded);
}

void RleDecompressionWindow::BtnSeeClick() {
    ShowAndRaise(Windows().rleDecodedPreview);
}

void RleDecompressionWindow::BtnSaveClick() {
    if (!SDialog.Execute(this)) return;
    const std::string name = WithExactExtension(SDialog.FileName, rlemsg::kBmpExtension);
    if (!MayReplace(SDialog.FileName, name)) return;
    if (SaveBMP(Decoded, name).Ok())
        platform::ShowMessage(platform::MessageKind::Information, rlemsg::kBitmapCreated);
    else
        ShowError(QString(rlemsg::kCannotWrite).arg(QString::fromStdString(name)).toStdString());
}

Status RleDecompressionWindow::SaveBMP(const PixGrid& grid, const std::string& fileName) {
    return SaveBitmapGrid(fileName, grid, kSaveResolution);
}

}  // namespace kav::gui
