#include "gui/rle/rle_compression_window.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include "gui/app/app_windows.h"
#include "gui/app/status_box.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_widgets.h"
#include "image/bitmap.h"
#include "platform/messages.h"
#include "platform/qt/modal.h"

namespace kav::gui {
namespace {

constexpr int kFormWidth = 720;
constexpr int kFormHeight = 500;
constexpr int kStatusHeight = 24;

QGroupBox* NewGroup(const char* title, QWidget* parent, int x, int y, int w, int h) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    group->setGeometry(x, y, w, h);
    return group;
}

QCheckBox* NewCheck(const char* text, QWidget* parent, int x, int y, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setGeometry(x, y, 116, 22);
    box->setChecked(checked);
    return box;
}

QLabel* NewNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    return note;
}

}  // namespace

RleCompressionWindow::RleCompressionWindow(QWidget* parent)
    : QWidget(parent),
      OPDialog(platform::FileDialogKind::Open, rlemsg::kOpenBitmapFilter,
               rlemsg::kOpenBitmapTitle) {
    setObjectName("Form1");  // the design's name of this window
    setWindowTitle(QString::fromUtf8(rlemsg::kForm1Caption));
    resize(kFormWidth, kFormHeight);

    QGroupBox* load = NewGroup(rlemsg::kLoadGroup, this, 8, 8, 230, 60);
    BtnLoad = new QPushButton(QString::fromUtf8(rlemsg::kBtnLoad), load);
    BtnLoad->setGeometry(12, 24, 206, 28);

    QGroupBox* info = NewGroup(rlemsg::kInfoGroup, this, 8, 74, 230, 136);
    AddInfoRows(info, 12, 24, 76, 136,
                {{rlemsg::kNom, &LabelN},
                 {rlemsg::kHauteur, &LabelH},
                 {rlemsg::kLargeur, &LabelW},
                 {rlemsg::kTaille, &LabelS},
                 {rlemsg::kCouleurs, &LabelC}});

    QGroupBox* options = NewGroup(rlemsg::kOptionsGroup, this, 246, 8, 250, 112);
    CheckHorz = NewCheck(rlemsg::kCheckHorz, options, 12, 24, true);
    CheckVert = NewCheck(rlemsg::kCheckVert, options, 12, 50, true);
    CheckAffl = NewCheck(rlemsg::kCheckAffl, options, 130, 24, false);
    CheckAffl->setEnabled(false);
    CheckBox1 = NewCheck(rlemsg::kCheckCarres, options, 130, 50, false);
    CheckBox1->setEnabled(false);
    auto* before = new QLabel(QString::fromUtf8(rlemsg::kSpinBefore), options);
    before->setGeometry(12, 80, 118, 22);
    SpinK = new QSpinBox(options);
    SpinK->setGeometry(130, 78, 40, 26);
    SpinK->setRange(1, 9);
    SpinK->setValue(2);
    // A value typed outside 1..9 comes back into the range when the field is left.
    SpinK->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    auto* after = new QLabel(QString::fromUtf8(rlemsg::kSpinAfter), options);
    after->setGeometry(176, 80, 70, 22);

    QGroupBox* compression = NewGroup(rlemsg::kCompressionGroup, this, 246, 126, 250, 84);
    BtnCompress = new QPushButton(QString::fromUtf8(rlemsg::kBtnCompress), compression);
    BtnCompress->setGeometry(12, 24, 226, 28);
    BtnCompress->setEnabled(false);
    CheckAuto = new QCheckBox(QString::fromUtf8(rlemsg::kCheckAuto), compression);
    CheckAuto->setGeometry(12, 56, 226, 22);
    CheckAuto->setChecked(true);

    QGroupBox* voir = NewGroup(rlemsg::kVoirGroup, this, 504, 8, 208, 202);
    LShowBMP = new LinkLabel(QString::fromUtf8(rlemsg::kShowBmp), voir);
    LShowBMP->setGeometry(16, 40, 176, 40);
    LShowDecompress = new LinkLabel(QString::fromUtf8(rlemsg::kShowDecompress), voir);
    LShowDecompress->setGeometry(16, 120, 176, 40);

    auto* notes = new QWidget(this);
    notes->setGeometry(8, 218, kFormWidth - 16, kFormHeight - 218 - kStatusHeight - 4);
    auto* layout = new QVBoxLayout(notes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The first two notes make one paragraph.
    layout->addWidget(NewNote(QString::fromUtf8(rlemsg::kNote1) + rlemsg::kNote2));
    layout->addSpacing(8);
    layout->addWidget(NewNote(QString::fromUtf8(rlemsg::kNote3)));
    layout->addSpacing(8);
    layout->addWidget(NewNote(QString::fromUtf8(rlemsg::kNote4)));
    layout->addStretch();

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    PlaceStatusBar();
    StatusPanel = new QLabel(StatusBar);
    StatusPanel->setFixedWidth(700);
    StatusBar->addWidget(StatusPanel);

    connect(BtnLoad, &QPushButton::clicked, this, &RleCompressionWindow::BtnLoadClick);
    connect(BtnCompress, &QPushButton::clicked, this, &RleCompressionWindow::BtnCompressClick);
    connect(LShowBMP, &LinkLabel::clicked, this, &RleCompressionWindow::LShowBMPClick);
    connect(LShowDecompress, &LinkLabel::clicked, this, &RleCompressionWindow::LShowDecompressClick);
}

void RleCompressionWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceStatusBar();
}

// The status bar runs along the bottom edge, however large the window is made.
void RleCompressionWindow::PlaceStatusBar() {
    StatusBar->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
}

// Reads the bitmap into values of its own and takes them only when a grid came out of it, so
// that a file refused at its header leaves the image loaded before untouched.
bool RleCompressionWindow::ReadBitmap(const std::string& path) {
    RleSource read;
    ShowStatus(
        LoadBitmapGrid(path, read.Height, read.Width, read.FileSize, read.ColorBits, read.Grid));
    if (read.Grid.IsNull()) return false;
    Source.Height = read.Height;
    Source.Width = read.Width;
    Source.FileSize = read.FileSize;
    Source.ColorBits = read.ColorBits;
    Source.Grid = std::move(read.Grid);
    return true;
}

void RleCompressionWindow::ShowDescription(const std::string& path) {
    LabelN->setText(QString::fromStdString(FileNameOnly(path)));
    LabelH->setText(QString::number(Source.Height) + rlemsg::kPixels);
    LabelW->setText(QString::number(Source.Width) + rlemsg::kPixels);
    LabelS->setText(QString::number(Source.FileSize) + rlemsg::kOctetsShort);
    LabelC->setText(QString::number(Source.ColorBits) + rlemsg::kBits);
    BtnCompress->setEnabled(true);
}

void RleCompressionWindow::LoadAndCompress(const std::string& bitmap, const std::string& target) {
    if (RleResultsWindow* results = Windows().rleResultsWindow) results->SDialog.FileName = target;
    OPDialog.FileName = bitmap;
    const bool loaded = ReadBitmap(bitmap);
    StatusPanel->setText(QString::fromStdString(bitmap));
    CheckHorz->setChecked(true);
    CheckVert->setChecked(true);
    SpinK->setValue(2);
    CheckAuto->setChecked(true);
    // Only the picture just read is compressed: after a refused file the results window would
    // otherwise offer the previous picture under the new file's name.
    if (!loaded) return;
    ShowDescription(bitmap);
    BtnCompressClick();
}

void RleCompressionWindow::BtnLoadClick() {
    if (!OPDialog.Execute(this)) return;
    const std::string path = OPDialog.FileName;
    const bool loaded = ReadBitmap(path);
    if (RleSourcePreview* preview = Windows().rleSourcePreview) {
        preview->Redessiner();
        ShowAndRaise(preview);
    }
    if (!loaded) return;
    StatusPanel->setText(QString::fromStdString(path));
    ShowDescription(path);
}

void RleCompressionWindow::BtnCompressClick() {
    Source.Horz = CheckHorz->isChecked();
    Source.Vert = CheckVert->isChecked();
    Source.Affl = CheckAffl->isChecked();
    Source.Carres = CheckBox1->isChecked();
    Source.K = std::uint8_t(SpinK->value());
    if (RleResultsWindow* results = Windows().rleResultsWindow) platform::ExecModal(*results);
}

void RleCompressionWindow::LShowBMPClick() {
    if (Source.Grid.IsNull())
        return platform::ShowMessage(platform::MessageKind::Information, rlemsg::kNoImage);
    if (RleSourcePreview* preview = Windows().rleSourcePreview) {
        ShowAndRaise(preview);
        preview->Redessiner();
    }
}

void RleCompressionWindow::LShowDecompressClick() {
    ShowAndRaise(Windows().rleDecompressionWindow);
}

}  // namespace kav::gui
