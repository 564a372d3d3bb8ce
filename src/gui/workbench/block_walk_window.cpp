#include "gui/workbench/block_walk_window.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/app/app_windows.h"
#include "gui/app/busy.h"
#include "gui/app/image_control.h"
#include "gui/app/status_box.h"
#include "gui/workbench/block_grid.h"
#include "gui/workbench/messages.h"
#include "gui/workbench/treatments.h"
#include "image/bitmap.h"
#include "image/compare.h"
#include "image/rounding.h"
#include "jkav/dct.h"
#include "jkav/jkav.h"
#include "jkav/ycbcr.h"
#include "pkav/pkav.h"
#include "platform/messages.h"
#include "platform/qt/modal.h"

namespace kav::gui {
namespace {

constexpr int kEnlargement = 10;  // each pixel of a block shown as a 10 x 10 square
constexpr int kRebuiltX = 100;    // where the rebuilt block is shown in Image1

QLineEdit* NewEdit(const char* text, bool readOnly, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setReadOnly(readOnly);
    edit->setFixedWidth(40);
    return edit;
}

QPushButton* NewButton(const char* caption, QWidget* parent) {
    return new QPushButton(QString::fromUtf8(caption), parent);
}

QLabel* NewLabel(const char* caption, QWidget* parent) {
    return new QLabel(QString::fromUtf8(caption), parent);
}

// Reads a picture to compare by the upper-cased extension of its name, in the busy state;
// any other extension reads nothing.
void ReadComparedPicture(const std::string& path, sImage& image) {
    BusyScope busy;
    const ProgressProc progress = ProgressCallback();
    const std::string ext = UpperExtension(path);
    if (ext == ".BMP")
        ShowStatus(LoadBitmap(path, image, progress));
    else if (ext == ".JKAV")
        ShowStatus(LoadJKAV(path, image, progress));
    else if (ext == ".PKAV")
        ShowStatus(LoadPKAV(path, image, progress));
}

std::uint8_t LowByte(std::int32_t value) {
    return std::uint8_t(value & 0xff);
}

void SetGrey(QImage& image, int x, int y, std::int32_t level) {
    const int l = std::clamp(level, 0, 255);
    image.setPixel(x, y, qRgb(l, l, l));
}

}  // namespace

BlockWalkWindow::BlockWalkWindow(QWidget* parent)
    : QWidget(parent),
      dlgOpen(platform::FileDialogKind::Open, wbmsg::kBitmapFilter),
      dlgOpen2(platform::FileDialogKind::Open, wbmsg::kCompareFilter) {
    setObjectName("fmTests");  // the design's name of this window
    setWindowTitle(QString::fromUtf8(wbmsg::kTestsCaption));

    btnOuvrir = NewButton(wbmsg::kOuvrir, this);
    btnSuivant = NewButton(wbmsg::kSuivant, this);
    btnArreter = NewButton(wbmsg::kArreter, this);
    btnDCT = NewButton(wbmsg::kDCT, this);
    btnQuant = NewButton(wbmsg::kQuant, this);
    btnQuAuto = NewButton(wbmsg::kQuAuto, this);
    btnDequant = NewButton(wbmsg::kDequant, this);
    btnIDCT = NewButton(wbmsg::kIDCT, this);
    Edit10 = NewEdit(wbmsg::kQuFactor, false, this);
    StringGrid1 = new BlockGrid(this);
    StringGrid2 = new BlockGrid(this);
    StringGrid3 = new BlockGrid(this);
    StringGrid4 = new BlockGrid(this);
    StringGrid5 = new BlockGrid(this);
    StringGrid6 = new BlockGrid(this);
    QPalette silver = StringGrid3->palette();
    silver.setColor(QPalette::Base, QColor(0xc0, 0xc0, 0xc0));
    StringGrid3->setPalette(silver);

    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1 = new ImageControl(bevel);
    Image1->SetPictureSize(180, 80, Qt::white);
    Image1->setFixedSize(180, 80);
    auto* bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->setContentsMargins(2, 2, 2, 2);
    bevelLayout->addWidget(Image1);
    bevel->setFixedSize(bevel->sizeHint());
    Image2 = QImage(8, 8, QImage::Format_RGB32);
    Image2.fill(kBackground);

    GroupBox1 = new QGroupBox(QString::fromUtf8(wbmsg::kColourGroup), this);
    Edit3 = NewEdit(wbmsg::kColourInitial, false, GroupBox1);
    Edit4 = NewEdit(wbmsg::kColourInitial, false, GroupBox1);
    Edit5 = NewEdit(wbmsg::kColourInitial, false, GroupBox1);
    btnChargerLC = NewButton(wbmsg::kChargerCouleur, GroupBox1);
    ColorDialog1 = new QColorDialog(this);
    btnTransfoLC = NewButton(wbmsg::kTransformer, GroupBox1);
    Edit6 = NewEdit("", true, GroupBox1);
    Edit7 = NewEdit("", true, GroupBox1);
    Edit8 = NewEdit("", true, GroupBox1);
    Edit1 = NewEdit("", true, GroupBox1);
    Edit2 = NewEdit("", true, GroupBox1);
    Edit9 = NewEdit("", true, GroupBox1);
    Button1 = NewButton(wbmsg::kEQM, this);

    // The colour panel: the colour, its two buttons, Y Cb Cr, the colour rebuilt.
    auto* colour = new QGridLayout(GroupBox1);
    QLineEdit* const colourRows[3][3] = {
        {Edit3, Edit4, Edit5}, {Edit6, Edit7, Edit8}, {Edit1, Edit2, Edit9}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            colour->addWidget(colourRows[row][column], row == 0 ? 0 : row + 1, column);
    auto* colourButtons = new QVBoxLayout;
    colourButtons->addWidget(btnChargerLC);
    colourButtons->addWidget(btnTransfoLC);
    colour->addLayout(colourButtons, 1, 0, 1, 3);

    // The matrices: the forward steps left to right on top, the way back right to left below.
    auto* matrices = new QGridLayout;
    matrices->addWidget(NewLabel(wbmsg::kPixelMatrix, this), 0, 0);
    matrices->addWidget(NewLabel(wbmsg::kDctMatrix, this), 0, 2);
    matrices->addWidget(NewLabel(wbmsg::kQuantisedMatrix, this), 0, 4);
    matrices->addWidget(StringGrid1, 1, 0);
    matrices->addWidget(btnDCT, 1, 1, Qt::AlignVCenter);
    matrices->addWidget(StringGrid2, 1, 2);
    matrices->addWidget(btnQuant, 1, 3, Qt::AlignVCenter);
    matrices->addWidget(StringGrid4, 1, 4);
    auto* quantHeader = new QHBoxLayout;
    quantHeader->addWidget(NewLabel(wbmsg::kQuantMatrix, this));
    quantHeader->addWidget(Edit10);
    quantHeader->addWidget(btnQuAuto);
    quantHeader->addStretch();
    matrices->addLayout(quantHeader, 2, 2, 1, 3);
    matrices->addWidget(bevel, 3, 0, Qt::AlignCenter);
    matrices->addWidget(StringGrid3, 3, 2);
    matrices->addWidget(btnDequant, 3, 3, 2, 1, Qt::AlignVCenter);
    matrices->addWidget(StringGrid6, 4, 0);
    matrices->addWidget(btnIDCT, 4, 1, Qt::AlignVCenter);
    matrices->addWidget(StringGrid5, 4, 2);
    matrices->setRowMinimumHeight(2, 24);

    auto* side = new QVBoxLayout;
    side->addWidget(btnOuvrir);
    side->addWidget(btnSuivant);
    side->addWidget(btnArreter);
    side->addSpacing(16);
    side->addWidget(GroupBox1);
    side->addSpacing(16);
    side->addWidget(Button1);
    side->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(matrices);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addSpacing(16);
    layout->addLayout(side);
    layout->addStretch();
    resize(sizeHint());

    connect(btnOuvrir, &QPushButton::clicked, this, &BlockWalkWindow::btnOuvrirClick);
    connect(btnSuivant, &QPushButton::clicked, this, &BlockWalkWindow::btnSuivantClick);
    connect(btnArreter, &QPushButton::clicked, this, &BlockWalkWindow::btnArreterClick);
    connect(btnDCT, &QPushButton::clicked, this, &BlockWalkWindow::btnDCTClick);
    connect(btnQuAuto, &QPushButton::clicked, this, &BlockWalkWindow::btnQuAutoClick);
    connect(btnQuant, &QPushButton::clicked, this, &BlockWalkWindow::btnQuantClick);
    connect(btnDequant, &QPushButton::clicked, this, &BlockWalkWindow::btnDequantClick);
    connect(btnIDCT, &QPushButton::clicked, this, &BlockWalkWindow::btnIDCTClick);
    connect(btnChargerLC, &QPushButton::clicked, this, &BlockWalkWindow::btnChargerLCClick);
    connect(btnTransfoLC, &QPushButton::clicked, this, &BlockWalkWindow::btnTransfoLCClick);
    connect(Button1, &QPushButton::clicked, this, &BlockWalkWindow::Button1Click);
}

void BlockWalkWindow::btnOuvrirClick() {
    if (!dlgOpen.Execute(this)) return;
    ShowStatus(LoadBitmap(dlgOpen.FileName, Image));
    setWindowTitle(QString::fromStdString(dlgOpen.FileName));
    JpegWalkStop() = false;
    WalkBlocks(Image);
}

void BlockWalkWindow::WalkBlocks(const sImage& image) {
    // Counted once: a picture read during the walk (by a nested walk or by "EQM") does not
    // change the walk, but a block that no longer lies inside it ends the walk.
    const int rows = image.Height / 8;
    const int columns = image.Width / 8;
    const QPointer<BlockWalkWindow> self(this);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QRect block(8 * c, 8 * r, 8, 8);
            if (!QRect(0, 0, image.Pixels.Columns(), image.Pixels.Rows()).contains(block)) return;
            ShowBlock(image, block);
            NextBlock = false;
            emit BlockShown(block.x(), block.y());
            // The whole application stays usable while the block is on show.
            while (!NextBlock) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                if (!self || JpegWalkStop()) return;
            }
        }
    }
}

void BlockWalkWindow::ShowBlock(const sImage& image, const QRect& block) {
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            const std::int32_t level = Luminance(image.Pixels[block.x() + i][block.y() + j]);
            StringGrid1->SetCell(i, j, std::int64_t(level));
            SetGrey(Image2, i, j, level);
        }
    }
    ShowScratch(0);
}

// Copies Image2, enlarged, into Image1 at x.
void BlockWalkWindow::ShowScratch(int x) {
    EnlargeCopy(Image2, Image2.rect(), kEnlargement, Image1->Picture(), QPoint(x, 0));
    Image1->update();
}

void BlockWalkWindow::btnSuivantClick() {
    NextBlock = true;
}

void BlockWalkWindow::btnArreterClick() {
    JpegWalkStop() = true;
}

void BlockWalkWindow::closeEvent(QCloseEvent* event) {
    JpegWalkStop() = true;
    QWidget::closeEvent(event);
}

void BlockWalkWindow::btnDCTClick() {
    RunStep([this] {
        DctBlock coefficients;
        ForwardDCT(StringGrid1->ReadBlock(), coefficients);
        StringGrid2->WriteBlock(coefficients);
    });
}

void BlockWalkWindow::btnQuAutoClick() {
    RunStep([this] {
        const std::int64_t k = ReadInteger(*Edit10);
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) StringGrid3->SetCell(i, j, k * (i + j + 1) + 1);
    });
}

void BlockWalkWindow::btnQuantClick() {
    RunStep([this] {
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                const std::int32_t c = StringGrid2->ReadCell(i, j);
                const std::int32_t d = StringGrid3->ReadCell(i, j);
                if (d == 0) throw StepFailure(wbmsg::kZeroDivisor);
                StringGrid4->SetCell(i, j, RoundHalfEven(static_cast<long double>(c) / d));
            }
        }
    });
}

void BlockWalkWindow::btnDequantClick() {
    RunStep([this] {
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                StringGrid5->SetCell(
                    i, j, std::int64_t(StringGrid4->ReadCell(i, j)) * StringGrid3->ReadCell(i, j));
    });
}

void BlockWalkWindow::btnIDCTClick() {
    RunStep([this] {
        DctBlock pixels;
        InverseDCT(StringGrid5->ReadBlock(), pixels);
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                const std::int32_t level = std::clamp(pixels[8 * i + j], 0, 255);
                StringGrid6->SetCell(i, j, std::int64_t(level));
                SetGrey(Image2, i, j, level);
            }
        }
        ShowScratch(kRebuiltX);
    });
}

void BlockWalkWindow::btnChargerLCClick() {
    if (platform::ExecModal(*ColorDialog1) != QDialog::Accepted) return;
    const QColor chosen = ColorDialog1->currentColor();
    Edit3->setText(QString::number(chosen.red()));
    Edit4->setText(QString::number(chosen.green()));
    Edit5->setText(QString::number(chosen.blue()));
}

void BlockWalkWindow::btnTransfoLCClick() {
    RunStep([this] {
        const std::uint8_t r = LowByte(ReadInteger(*Edit3));
        const std::uint8_t g = LowByte(ReadInteger(*Edit4));
        const std::uint8_t b = LowByte(ReadInteger(*Edit5));
        sYCbCr colour;
        colour.FromRGB(RGB(r, g, b));
        Edit6->setText(QString::number(colour.Y));
        Edit7->setText(QString::number(colour.Cb));
        Edit8->setText(QString::number(colour.Cr));
        const TColor back = colour.ToRGB();
        Edit1->setText(QString::number(GetRValue(back)));
        Edit2->setText(QString::number(GetGValue(back)));
        Edit9->setText(QString::number(GetBValue(back)));
    });
}

void BlockWalkWindow::Button1Click() {
    if (!dlgOpen2.Execute(this)) return;
    ReadComparedPicture(dlgOpen2.FileName, Image);
    if (!dlgOpen2.Execute(this)) return;
    ReadComparedPicture(dlgOpen2.FileName, SecondImage);
    platform::ShowMessage(platform::MessageKind::Plain,
                          wbmsg::kEqmResult + std::to_string(CompareImages(Image, SecondImage)));
    SecondImage = sImage{};
}

}  // namespace kav::gui
