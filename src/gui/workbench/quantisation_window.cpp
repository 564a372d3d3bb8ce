#include "gui/workbench/quantisation_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "gui/app/app_windows.h"
#include "gui/app/image_control.h"
#include "gui/app/status_box.h"
#include "gui/app/zoom_window.h"
#include "gui/workbench/block_grid.h"
#include "gui/workbench/messages.h"
#include "image/bitmap.h"
#include "platform/draw_image.h"
#include "platform/qt/beep.h"

namespace kav::gui {
namespace {

// To clear a picture is to fill this rectangle with the background.
const QRect kClearedRect(0, 0, 400, 226);
constexpr int kUpperPictureHeight = 255;
constexpr int kControlsWidth = 252;
// The zoom panes are grown to show the enlarged pictures up to this many pixels a side; past
// it the panes could only be seen on a wall of screens.
constexpr int kZoomMaxSide = 4096;

QPushButton* NewButton(const char* caption, QWidget* parent) {
    return new QPushButton(QString::fromUtf8(caption), parent);
}

QLineEdit* NewEdit(const char* text, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setFixedWidth(48);
    return edit;
}

// The table cell (i, j) of a "Qualité auto": k * shape(i, j) + 1.
template <typename Shape>
void FillTable(BlockGrid& grid, const QLineEdit& factor, Shape shape) {
    RunStep([&] {
        const std::int64_t k = ReadInteger(factor);
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) grid.SetCell(i, j, k * shape(i, j) + 1);
    });
}

// A whole table of divisors; none may be 0.
DctBlock ReadDivisors(const BlockGrid& grid) {
    const DctBlock divisors = grid.ReadBlock();
    if (std::find(divisors.begin(), divisors.end(), 0) != divisors.end())
        throw StepFailure(wbmsg::kZeroDivisor);
    return divisors;
}

// The wait cursor while a treatment keeps the application busy.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QScrollArea* NewPictureArea(ImageControl* picture, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidget(picture);
    area->setWidgetResizable(false);
    return area;
}

}  // namespace

QuantisationWindow::QuantisationWindow(QWidget* parent)
    : QWidget(parent), dlgOpen(platform::FileDialogKind::Open, wbmsg::kPictureFilter) {
    setObjectName("fmEssais");  // the design's name of this window
    setWindowTitle(QString::fromUtf8(wbmsg::kEssaisCaption));

    Panel2 = new QWidget(this);
    Image1 = new ImageControl;
    Image2 = new ImageControl;
    scroll1_ = NewPictureArea(Image1, Panel2);
    scroll2_ = NewPictureArea(Image2, Panel2);
    scroll1_->setFixedHeight(kUpperPictureHeight);
    auto* pictures = new QVBoxLayout(Panel2);
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->addWidget(scroll1_);
    pictures->addWidget(scroll2_, 1);
    FitPictures();

    Panel1 = new QWidget(this);
    Panel1->setFixedWidth(kControlsWidth);
    Button6 = NewButton(wbmsg::kOuvrir, Panel1);
    Button7 = NewButton(wbmsg::kZoom, Panel1);
    Edit3 = NewEdit(wbmsg::kZoomFactor, Panel1);

    GroupBox1 = new QGroupBox(QString::fromUtf8(wbmsg::kQuantGroup), Panel1);
    Label1 = new QLabel(QString::fromUtf8(wbmsg::kLuminance), GroupBox1);
    Edit1 = NewEdit(wbmsg::kFactorInitial, GroupBox1);
    Button2 = NewButton(wbmsg::kQualiteAuto, GroupBox1);
    StringGrid1 = new BlockGrid(GroupBox1);
    Label2 = new QLabel(QString::fromUtf8(wbmsg::kChrominance), GroupBox1);
    Edit2 = NewEdit(wbmsg::kFactorInitial, GroupBox1);
    Button3 = NewButton(wbmsg::kQualiteAuto, GroupBox1);
    StringGrid2 = new BlockGrid(GroupBox1);
    Button5 = NewButton(wbmsg::kQuantification, GroupBox1);
    auto* quant = new QGridLayout(GroupBox1);
    quant->addWidget(Label1, 0, 0);
    quant->addWidget(Edit1, 0, 1);
    quant->addWidget(Button2, 0, 2);
    quant->addWidget(StringGrid1, 1, 0, 1, 3, Qt::AlignHCenter);
    quant->addWidget(Label2, 2, 0);
    quant->addWidget(Edit2, 2, 1);
    quant->addWidget(Button3, 2, 2);
    quant->addWidget(StringGrid2, 3, 0, 1, 3, Qt::AlignHCenter);
    quant->addWidget(Button5, 4, 0, 1, 3);

    GroupBox2 = new QGroupBox(QString::fromUtf8(wbmsg::kColourGroup), Panel1);
    Button1 = NewButton(wbmsg::kLumChrom, GroupBox2);
    Button8 = NewButton(wbmsg::kLum, GroupBox2);
    Button9 = NewButton(wbmsg::kChrom, GroupBox2);
    Label3 = new QLabel(QString::fromUtf8(wbmsg::kScale), GroupBox2);
    Edit5 = NewEdit(wbmsg::kScaleInitial, GroupBox2);
    auto* subsampling = new QGridLayout(GroupBox2);
    subsampling->addWidget(Button1, 0, 0, 1, 2);
    subsampling->addWidget(Button8, 1, 0);
    subsampling->addWidget(Button9, 1, 1);
    subsampling->addWidget(Label3, 2, 0, 1, 2);
    subsampling->addWidget(Edit5, 3, 0);

    auto* top = new QHBoxLayout;
    top->addWidget(Button6);
    top->addStretch();
    top->addWidget(Button7);
    top->addWidget(Edit3);
    auto* controls = new QVBoxLayout(Panel1);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addLayout(top);
    controls->addWidget(GroupBox1);
    controls->addWidget(GroupBox2);
    controls->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel1);
    resize(800, 600);

    connect(Button6, &QPushButton::clicked, this, &QuantisationWindow::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &QuantisationWindow::Button7Click);
    connect(Button2, &QPushButton::clicked, this, &QuantisationWindow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QuantisationWindow::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &QuantisationWindow::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &QuantisationWindow::Button1Click);
    connect(Button8, &QPushButton::clicked, this, &QuantisationWindow::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &QuantisationWindow::Button9Click);
}

// Both pictures cover the cleared rectangle, the picture and the blocks of 8 x 8 that reach
// past it; they only ever grow, keeping what they show.
void QuantisationWindow::FitPictures() {
    const int width = std::max(kClearedRect.width(), (std::max(Image.Width, 0) / 8 + 1) * 8);
    const int height = std::max(kClearedRect.height(), (std::max(Image.Height, 0) / 8 + 1) * 8);
    for (ImageControl* picture : {Image1, Image2}) {
        GrowPicture(picture->Picture(), width, height);
        picture->resize(picture->Picture().size());
        picture->update();
    }
}

void QuantisationWindow::Button6Click() {
    ClearRect(Image1->Picture(), kClearedRect);
    Image1->update();
    if (!dlgOpen.Execute(this)) return;
    ShowStatus(LoadBitmap(dlgOpen.FileName, Image));
    FitPictures();
    platform::ImageCanvas canvas = Image1->Canvas();
    DrawImage(Image, canvas);
    Image1->update();
}

void QuantisationWindow::Button2Click() {
    FillTable(*StringGrid1, *Edit1, [](int i, int j) { return i + j + 1; });
}

void QuantisationWindow::Button3Click() {
    FillTable(*StringGrid2, *Edit2, [](int i, int j) { return i * i + j * j + 1; });
}

void QuantisationWindow::Button5Click() {
    RunStep([this] {
        ClearRect(Image2->Picture(), kClearedRect);
        Image2->update();
        const DctBlock luminance = ReadDivisors(*StringGrid1);
        const DctBlock chrominance = ReadDivisors(*StringGrid2);
        {
            const WaitCursor wait;
            QuantifyPicture(Image1->Picture(), Image2->Picture(), Image.Width, Image.Height,
                            luminance, chrominance);
        }
        Image2->update();
        platform::Beep();
    });
}

void QuantisationWindow::Subsample(Subsampling kind, bool clearFirst) {
    RunStep([&] {
        if (clearFirst) {
            ClearRect(Image2->Picture(), kClearedRect);
            Image2->update();
        }
        const std::int32_t scale = ReadInteger(*Edit5);
        if (scale == 0) throw StepFailure(wbmsg::kZeroScale);
        const WaitCursor wait;
        SubsamplePicture(kind, Image1->Picture(), Image2->Picture(), Image.Width, Image.Height,
                         scale);
        Image2->update();
    });
}

void QuantisationWindow::Button1Click() {
    Subsample(Subsampling::LumChrom, true);
}

void QuantisationWindow::Button8Click() {
    Subsample(Subsampling::Lum, false);
}

void QuantisationWindow::Button9Click() {
    Subsample(Subsampling::Chrom, false);
}

void QuantisationWindow::Button7Click() {
    ZoomWindow* zoom = Windows().zoomWindow;
    if (!zoom) return;
    RunStep([&] {
        const QRect panes(0, 0, zoom->width() / 2, zoom->height());
        for (ImageControl* pane : {zoom->Image1, zoom->Image2}) {
            GrowPicture(pane->Picture(), panes.width(), panes.height());
            ClearRect(pane->Picture(), panes);
        }
        const std::int32_t k = ReadInteger(*Edit3);
        const QRect picture(0, 0, Image.Width, Image.Height);
        if (k >= 1) {
            const auto side = [k](int length) {
                return int(std::min<std::int64_t>(std::int64_t(k) * length, kZoomMaxSide));
            };
            const std::pair<ImageControl*, ImageControl*> copies[] = {{Image1, zoom->Image1},
                                                                      {Image2, zoom->Image2}};
            for (const auto& [from, pane] : copies) {
                GrowPicture(pane->Picture(), side(Image.Width), side(Image.Height));
                EnlargeCopy(from->Picture(), picture, k, pane->Picture(), QPoint(0, 0));
            }
        }
        ShowAndRaise(zoom);
        zoom->Image1->update();
        zoom->Image2->update();
    });
}

}  // namespace kav::gui
