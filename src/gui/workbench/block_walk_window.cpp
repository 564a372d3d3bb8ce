/*
 * Builds the DCT workbench window and runs its block walk. The constructor creates the widgets in
 * a fixed order, then lays them out, then wires each button to its slot. openAndWalk reads a
 * picture on a worker through RunBusy, then startWalk and showBlock copy one block's luminance
 * into pixelGrid. Each step button reads one grid and writes the next: pixels, DCT, quantised,
 * dequantised, rebuilt. A stale flag passes along that chain, so numbers left from the previous
 * block stay greyed until the steps are run again. The colour panel and the EQM comparison work on
 * their own and do not touch the walked picture.
 */
#include "gui/workbench/block_walk_window.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "gui/common/busy.h"
#include "gui/common/image_control.h"
#include "gui/common/modal.h"
#include "gui/common/translation.h"
#include "gui/workbench/block_grid.h"
#include "gui/workbench/block_overview.h"
#include "gui/workbench/messages.h"
#include "gui/workbench/picture_reading.h"
#include "gui/workbench/treatments.h"
#include "image/compare.h"
#include "image/rounding.h"
#include "jkav/dct.h"
#include "jkav/ycbcr.h"
#include "platform/messages.h"

namespace kav::gui {
namespace {

constexpr int kEnlargement = 10;  // each pixel of a block shown as a 10 x 10 square
// The read block fills x 0 to 79 at ten times its size, and the rebuilt block fills x 100 to 179,
// which ends exactly at the 180-pixel width of blockPicture.
constexpr int kRebuiltX = 100;    // where the rebuilt block is shown in blockPicture

QLineEdit* NewEdit(const char* name, const char* text, bool readOnly, QWidget* parent) {
    // Every text goes through Tr, the initial numbers "5" and "10" and the empty text included.
    auto* edit = new QLineEdit(Tr(text), parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    edit->setFixedWidth(40);
    return edit;
}

QPushButton* NewButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(Tr(caption), parent);
    button->setObjectName(name);
    return button;
}

BlockGrid* NewGrid(const char* name, QWidget* parent) {
    auto* grid = new BlockGrid(parent);
    grid->setObjectName(name);
    return grid;
}

QLabel* NewLabel(const char* caption, QWidget* parent) {
    return new QLabel(Tr(caption), parent);
}

// Keeps only the low 8 bits, so 300 becomes 44 and -1 becomes 255; values out of range wrap
// instead of clamping.
std::uint8_t LowByte(std::int32_t value) {
    return std::uint8_t(value & 0xff);
}

void SetGrey(QImage& image, int x, int y, std::int32_t level) {
    // Clamps rather than wraps, so a level of -5 shows black and 300 shows white.
    const int l = std::clamp(level, 0, 255);
    image.setPixel(x, y, qRgb(l, l, l));
}

// A picture read for the walk, with its overview.
struct OpenedPicture {
    // The worker fills all three fields, and the GUI-thread callback receives them through a
    // shared_ptr.
    sImage image;
    QImage thumbnail;
    double scale = 1;
};

}  // namespace

BlockWalkWindow::BlockWalkWindow(QWidget* parent)
    : QWidget(parent),
      openDialog(platform::FileDialogKind::Open,
                 WithGeneralFormats(TrStd(workbench_msg::kBitmapFilter))),
      compareDialog(platform::FileDialogKind::Open,
                    WithGeneralFormats(TrStd(workbench_msg::kCompareFilter))) {
    setObjectName("fmTests");  // the design's name of this window
    setWindowTitle(Tr(workbench_msg::kTestsCaption));

    // layOut places every widget the create functions made, and connectButtons needs the buttons
    // and the overview, so both come last.
    createMatrices();
    createBlockPicture();
    createOverview();
    createColourPanel();
    layOut();
    connectButtons();
}

void BlockWalkWindow::createMatrices() {
    openButton = NewButton("btnOuvrir", workbench_msg::kOuvrir, this);
    nextButton = NewButton("btnSuivant", workbench_msg::kSuivant, this);
    stopButton = NewButton("btnArreter", workbench_msg::kArreter, this);
    dctButton = NewButton("btnDCT", workbench_msg::kDCT, this);
    quantiseButton = NewButton("btnQuant", workbench_msg::kQuant, this);
    autoTableButton = NewButton("btnQuAuto", workbench_msg::kQuAuto, this);
    dequantiseButton = NewButton("btnDequant", workbench_msg::kDequant, this);
    inverseDctButton = NewButton("btnIDCT", workbench_msg::kIDCT, this);
    tableFactorEdit = NewEdit("Edit10", workbench_msg::kQuFactor, false, this);
    pixelGrid = NewGrid("StringGrid1", this);
    dctGrid = NewGrid("StringGrid2", this);
    divisorGrid = NewGrid("StringGrid3", this);
    quantisedGrid = NewGrid("StringGrid4", this);
    dequantisedGrid = NewGrid("StringGrid5", this);
    rebuiltGrid = NewGrid("StringGrid6", this);
    // Only the divisor grid gets the silver base, which sets the table typed by hand apart from
    // the computed grids.
    QPalette silver = divisorGrid->palette();
    silver.setColor(QPalette::Base, QColor(0xc0, 0xc0, 0xc0));
    divisorGrid->setPalette(silver);
}

void BlockWalkWindow::createBlockPicture() {
    bevel_ = new QFrame(this);
    bevel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    blockPicture = new ImageControl(bevel_);
    blockPicture->setObjectName("Image1");
    // 80 pixels is one block, 8 pixels, at kEnlargement.
    blockPicture->SetPictureSize(180, 80, Qt::white);
    blockPicture->setFixedSize(180, 80);
    auto* bevelLayout = new QVBoxLayout(bevel_);
    bevelLayout->setContentsMargins(2, 2, 2, 2);
    bevelLayout->addWidget(blockPicture);
    // blockPicture's size is fixed before this line, so the frame's hint is final and the frame is
    // pinned to it.
    bevel_->setFixedSize(bevel_->sizeHint());
    // A single 8 x 8 scratch picture serves both the block as read and the block as rebuilt;
    // showScratch copies it out before the next use.
    blockScratch = QImage(8, 8, QImage::Format_RGB32);
    blockScratch.fill(kBackground);
}

void BlockWalkWindow::createOverview() {
    overview = new BlockOverview(this);
    overview->setObjectName("overview");
    overview->setToolTip(Tr(workbench_msg::kOverviewHint));
    positionLabel = NewLabel(workbench_msg::kNoBlock, this);
    positionLabel->setObjectName("positionLabel");
    positionLabel->setWordWrap(true);  // as wide as the overview, on two lines when needed
    // The overview's hint is its fixed size, 182 pixels wide, so the label wraps to that width.
    positionLabel->setMaximumWidth(overview->sizeHint().width());
    staleLabel = NewLabel(workbench_msg::kStaleGrids, this);
    staleLabel->setObjectName("staleLabel");
    // Hidden until showStaleLine finds a stale grid that holds numbers.
    staleLabel->setVisible(false);
}

void BlockWalkWindow::createColourPanel() {
    colourGroup = new QGroupBox(Tr(workbench_msg::kColourGroup), this);
    colourGroup->setObjectName("GroupBox1");
    redEdit = NewEdit("Edit3", workbench_msg::kColourInitial, false, colourGroup);
    greenEdit = NewEdit("Edit4", workbench_msg::kColourInitial, false, colourGroup);
    blueEdit = NewEdit("Edit5", workbench_msg::kColourInitial, false, colourGroup);
    pickColourButton = NewButton("btnChargerLC", workbench_msg::kChargerCouleur, colourGroup);
    colourDialog = new QColorDialog(this);
    colourDialog->setObjectName("ColorDialog1");
    convertColourButton = NewButton("btnTransfoLC", workbench_msg::kTransformer, colourGroup);
    yEdit = NewEdit("Edit6", "", true, colourGroup);
    cbEdit = NewEdit("Edit7", "", true, colourGroup);
    crEdit = NewEdit("Edit8", "", true, colourGroup);
    rebuiltRedEdit = NewEdit("Edit1", "", true, colourGroup);
    rebuiltGreenEdit = NewEdit("Edit2", "", true, colourGroup);
    rebuiltBlueEdit = NewEdit("Edit9", "", true, colourGroup);
    eqmButton = NewButton("Button1", workbench_msg::kEQM, this);

    // The colour panel: the colour, its two buttons, Y Cb Cr, the colour rebuilt.
    auto* colour = new QGridLayout(colourGroup);
    QLineEdit* const colourRows[3][3] = {{redEdit, greenEdit, blueEdit},
                                         {yEdit, cbEdit, crEdit},
                                         {rebuiltRedEdit, rebuiltGreenEdit, rebuiltBlueEdit}};
    // The three rows of edits go to layout rows 0, 2 and 3, which leaves row 1 for the two buttons
    // added below.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            colour->addWidget(colourRows[row][column], row == 0 ? 0 : row + 1, column);
    auto* colourButtons = new QVBoxLayout;
    colourButtons->addWidget(pickColourButton);
    colourButtons->addWidget(convertColourButton);
    colour->addLayout(colourButtons, 1, 0, 1, 3);
}

void BlockWalkWindow::layOut() {
    // The matrices: the forward steps left to right on top, the way back right to left below;
    // the overview of the picture where the third column has no matrix.
    auto* matrices = new QGridLayout;
    // Matrices sit in layout columns 0, 2 and 4, and the step buttons sit between them in columns
    // 1 and 3.
    matrices->addWidget(NewLabel(workbench_msg::kPixelMatrix, this), 0, 0);
    matrices->addWidget(NewLabel(workbench_msg::kDctMatrix, this), 0, 2);
    matrices->addWidget(NewLabel(workbench_msg::kQuantisedMatrix, this), 0, 4);
    matrices->addWidget(pixelGrid, 1, 0);
    matrices->addWidget(dctButton, 1, 1, Qt::AlignVCenter);
    matrices->addWidget(dctGrid, 1, 2);
    matrices->addWidget(quantiseButton, 1, 3, Qt::AlignVCenter);
    matrices->addWidget(quantisedGrid, 1, 4);
    auto* quantHeader = new QHBoxLayout;
    quantHeader->addWidget(NewLabel(workbench_msg::kQuantMatrix, this));
    quantHeader->addWidget(tableFactorEdit);
    quantHeader->addWidget(autoTableButton);
    quantHeader->addStretch();
    matrices->addLayout(quantHeader, 2, 2, 1, 3);
    matrices->addWidget(bevel_, 3, 0, Qt::AlignCenter);
    matrices->addWidget(divisorGrid, 3, 2);
    // The dequantise button spans rows 3 and 4, between the divisor grid and the dequantised grid
    // that it reads and writes.
    matrices->addWidget(dequantiseButton, 3, 3, 2, 1, Qt::AlignVCenter);
    matrices->addWidget(rebuiltGrid, 4, 0);
    matrices->addWidget(inverseDctButton, 4, 1, Qt::AlignVCenter);
    matrices->addWidget(dequantisedGrid, 4, 2);
    auto* where = new QVBoxLayout;
    where->addWidget(overview);
    where->addWidget(positionLabel);
    where->addStretch();
    // The overview takes column 4 of the two lower rows, which have no matrix in that column.
    matrices->addLayout(where, 3, 4, 2, 1);
    matrices->addWidget(staleLabel, 5, 0, 1, 5);
    matrices->setRowMinimumHeight(2, 24);

    auto* side = new QVBoxLayout;
    side->addWidget(openButton);
    side->addWidget(nextButton);
    side->addWidget(stopButton);
    side->addSpacing(16);
    side->addWidget(colourGroup);
    side->addSpacing(16);
    side->addWidget(eqmButton);
    side->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(matrices);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addSpacing(16);
    layout->addLayout(side);
    layout->addStretch();
    // The window opens at the size its fixed-size contents ask for.
    resize(sizeHint());
}

void BlockWalkWindow::connectButtons() {
    connect(openButton, &QPushButton::clicked, this, &BlockWalkWindow::openAndWalk);
    connect(nextButton, &QPushButton::clicked, this, &BlockWalkWindow::showNextBlock);
    connect(stopButton, &QPushButton::clicked, this, &BlockWalkWindow::stopWalk);
    connect(overview, &BlockOverview::BlockPicked, this, &BlockWalkWindow::pickBlock);
    connect(dctButton, &QPushButton::clicked, this, &BlockWalkWindow::transformBlock);
    connect(autoTableButton, &QPushButton::clicked, this, &BlockWalkWindow::fillAutoTable);
    connect(quantiseButton, &QPushButton::clicked, this, &BlockWalkWindow::quantiseBlock);
    connect(dequantiseButton, &QPushButton::clicked, this, &BlockWalkWindow::dequantiseBlock);
    connect(inverseDctButton, &QPushButton::clicked, this, &BlockWalkWindow::inverseTransformBlock);
    connect(pickColourButton, &QPushButton::clicked, this, &BlockWalkWindow::pickColour);
    connect(convertColourButton, &QPushButton::clicked, this, &BlockWalkWindow::convertColour);
    connect(eqmButton, &QPushButton::clicked, this, &BlockWalkWindow::compareTwoPictures);
}

void BlockWalkWindow::openAndWalk() {
    if (!openDialog.Execute(this)) return;
    // The walk ends before the read starts, so "suivant" does nothing while the picture is being
    // replaced.
    stopWalk();
    const std::string path = openDialog.FileName;
    // The reader fills the picture as it stands, as a reader that refuses a file leaves it; the
    // disabled frame keeps the window from using it meanwhile.
    auto previous = std::make_shared<sImage>(std::move(walkedImage));
    // Left empty while the worker runs, so blockCount() is 0 until the callback puts the new
    // picture back.
    walkedImage = sImage{};
    RunBusy(
        this,
        [path, previous](const ProgressProc&) {
            auto opened = std::make_shared<OpenedPicture>();
            opened->image = std::move(*previous);
            // The reader's status is shown from the worker; the thumbnail is made from whatever
            // the reader left in the image.
            ShowStatusFromWorker(ReadWorkbenchPicture(path, opened->image, {}));
            opened->thumbnail = Thumbnail(opened->image, BlockOverview::kMaxWidth,
                                          BlockOverview::kMaxHeight, opened->scale);
            return opened;
        },
        [this, path](std::shared_ptr<OpenedPicture> opened) {
            walkedImage = std::move(opened->image);
            overview->SetPicture(opened->thumbnail, opened->scale,
                                 QSize(walkedImage.Width, walkedImage.Height));
            setWindowTitle(QString::fromStdString(path));
            // Shows the first block at once, or no block if the picture is too small to hold one.
            startWalk();
        });
}

void BlockWalkWindow::startWalk() {
    walking_ = false;
    blockIndex_ = -1;
    positionLabel->setText(Tr(workbench_msg::kNoBlock));
    // A picture narrower or shorter than 8 pixels has 0 columns or rows, so no walk starts; for
    // example, 7 x 100 gives 0 blocks.
    if (blockCount() == 0) return;
    walking_ = true;
    showBlock(0);
}

void BlockWalkWindow::showNextBlock() {
    if (!walking_) return;
    // After the last block the walk ends rather than wrapping round, and blockIndex_ keeps
    // pointing at the last block.
    if (blockIndex_ + 1 >= blockCount()) {
        stopWalk();
        return;
    }
    showBlock(blockIndex_ + 1);
}

void BlockWalkWindow::stopWalk() {
    walking_ = false;
}

void BlockWalkWindow::pickBlock(int column, int row) {
    // The range is checked against the walked picture itself before showBlock turns column and row
    // into an index.
    if (column < 0 || row < 0 || column >= columns() || row >= walkedImage.Height / 8) return;
    // Picking a block resumes the walk, so "suivant" goes on from the picked block.
    walking_ = true;
    showBlock(row * columns() + column);
}

void BlockWalkWindow::showBlock(int index) {
    blockIndex_ = index;
    // Blocks count row by row: in a picture 64 pixels wide there are 8 columns, so index 10 is
    // column 2, row 1, at x 16, y 8.
    const int column = index % columns(), row = index / columns();
    const int x0 = 8 * column, y0 = 8 * row;
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            // Pixels is indexed by x first, then y; i runs across the block and j down it.
            const std::int32_t level = Luminance(walkedImage.Pixels[x0 + i][y0 + j]);
            pixelGrid->SetCell(i, j, std::int64_t(level));
            SetGrey(blockScratch, i, j, level);
        }
    }
    // The read block is drawn first; markStale then clears only the rebuilt half on the right.
    showScratch(0);
    markStale();
    // Column and row are shown from 1, while x and y stay as pixel offsets from 0.
    positionLabel->setText(Tr(workbench_msg::kBlockPosition)
                               .arg(column + 1)
                               .arg(columns())
                               .arg(row + 1)
                               .arg(walkedImage.Height / 8)
                               .arg(x0)
                               .arg(y0));
    overview->SetBlock(QPoint(x0, y0));
    emit BlockShown(x0, y0);
}

// Copies blockScratch, enlarged, into blockPicture at x.
void BlockWalkWindow::showScratch(int x) {
    EnlargeCopy(blockScratch, blockScratch.rect(), kEnlargement, blockPicture->Picture(),
                QPoint(x, 0));
    blockPicture->update();
}

// The numbers past the pixels belong to the block shown before, and the rebuilt half of the
// enlarged block with them: greyed and cleared, so that none passes for the new block's.
void BlockWalkWindow::markStale() {
    // divisorGrid is not among the derived grids, so a typed or generated table survives a change
    // of block.
    for (BlockGrid* grid : derivedGrids()) grid->SetStale(true);
    ClearRect(blockPicture->Picture(), QRect(kRebuiltX, 0, 8 * kEnlargement, 8 * kEnlargement));
    blockPicture->update();
    showStaleLine();
}

// A step's result is as stale as the grid it was made from.
void BlockWalkWindow::passStaleness(const BlockGrid& source, BlockGrid& target) {
    // A step run on fresh input gives a fresh result: after a new block, the DCT step makes
    // dctGrid fresh, while the later grids stay grey until their own steps run.
    target.SetStale(source.Stale());
    showStaleLine();
}

void BlockWalkWindow::showStaleLine() {
    bool stale = false;
    // Empty grids never count, so the line appears only when old numbers are actually on show.
    for (const BlockGrid* grid : derivedGrids()) stale = stale || (grid->Stale() && !grid->Empty());
    staleLabel->setVisible(stale);
}

void BlockWalkWindow::closeEvent(QCloseEvent* event) {
    stopWalk();
    QWidget::closeEvent(event);
}

void BlockWalkWindow::transformBlock() {
    RunStep([this] {
        DctBlock coefficients;
        // RunStep wraps every step, including those that throw StepFailure.
        ForwardDCT(pixelGrid->ReadBlock(), coefficients);
        dctGrid->WriteBlock(coefficients);
        passStaleness(*pixelGrid, *dctGrid);
    });
}

void BlockWalkWindow::fillAutoTable() {
    RunStep([this] {
        // Builds a table that grows away from the top-left corner, d = k(i + j + 1) + 1: with k 5
        // the corner is 6 and (7, 7) is 76; with k 0 every divisor is 1.
        const std::int64_t k = ReadInteger(*tableFactorEdit);
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) divisorGrid->SetCell(i, j, k * (i + j + 1) + 1);
    });
}

void BlockWalkWindow::quantiseBlock() {
    RunStep([this] {
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                const std::int32_t c = dctGrid->ReadCell(i, j);
                const std::int32_t d = divisorGrid->ReadCell(i, j);
                // Cells already written before the zero divisor keep their new values, and the
                // grid's staleness is not passed on.
                if (d == 0) throw StepFailure(workbench_msg::kZeroDivisor);
                // Rounds halves to even: 15 / 10 = 1.5 gives 2, and -15 / 6 = -2.5 gives -2.
                quantisedGrid->SetCell(i, j, RoundHalfEven(static_cast<long double>(c) / d));
            }
        }
        passStaleness(*dctGrid, *quantisedGrid);
    });
}

void BlockWalkWindow::dequantiseBlock() {
    RunStep([this] {
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                dequantisedGrid->SetCell(
                    i, j,
                    std::int64_t(quantisedGrid->ReadCell(i, j)) * divisorGrid->ReadCell(i, j));
        passStaleness(*quantisedGrid, *dequantisedGrid);
    });
}

void BlockWalkWindow::inverseTransformBlock() {
    RunStep([this] {
        DctBlock pixels;
        InverseDCT(dequantisedGrid->ReadBlock(), pixels);
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                // Quantisation can push the inverse transform outside 0 to 255, so levels are
                // clamped before they are shown.
                const std::int32_t level = std::clamp(pixels[8 * i + j], 0, 255);
                rebuiltGrid->SetCell(i, j, std::int64_t(level));
                SetGrey(blockScratch, i, j, level);
            }
        }
        // The scratch now holds the rebuilt block; the read block was copied out earlier, so
        // overwriting the scratch does not erase it.
        showScratch(kRebuiltX);
        passStaleness(*dequantisedGrid, *rebuiltGrid);
    });
}

void BlockWalkWindow::pickColour() {
    // Choosing a colour only fills the three edits; "transformer" does the conversion.
    if (platform::ExecModal(*colourDialog) != QDialog::Accepted) return;
    const QColor chosen = colourDialog->currentColor();
    redEdit->setText(QString::number(chosen.red()));
    greenEdit->setText(QString::number(chosen.green()));
    blueEdit->setText(QString::number(chosen.blue()));
}

void BlockWalkWindow::convertColour() {
    RunStep([this] {
        // Typed values are cut to their low byte, so 256 is converted as 0.
        const std::uint8_t r = LowByte(ReadInteger(*redEdit));
        const std::uint8_t g = LowByte(ReadInteger(*greenEdit));
        const std::uint8_t b = LowByte(ReadInteger(*blueEdit));
        sYCbCr colour;
        colour.FromRGB(RGB(r, g, b));
        yEdit->setText(QString::number(colour.Y));
        cbEdit->setText(QString::number(colour.Cb));
        crEdit->setText(QString::number(colour.Cr));
        // Converting back shows what the round trip through Y, Cb and Cr changes in the colour.
        const TColor back = colour.ToRGB();
        rebuiltRedEdit->setText(QString::number(GetRValue(back)));
        rebuiltGreenEdit->setText(QString::number(GetGValue(back)));
        rebuiltBlueEdit->setText(QString::number(GetBValue(back)));
    });
}

void BlockWalkWindow::compareTwoPictures() {
    if (!compareDialog.Execute(this)) return;
    // Both pictures are read for the comparison alone: the walked picture stays as it is.
    RunBusy(
        this,
        [path = compareDialog.FileName](const ProgressProc& progress) {
            // The first picture is read on a worker and kept as const, shared with the second run
            // below.
            return std::make_shared<const sImage>(ReadComparedPicture(path, progress));
        },
        [this](std::shared_ptr<const sImage> first) {
            // The dialog is reused, so its second Execute replaces FileName; the first path was
            // already captured by copy. If the second dialog is cancelled, the first picture is
            // simply dropped.
            if (!compareDialog.Execute(this)) return;
            RunBusy(
                this,
                [path = compareDialog.FileName, first](const ProgressProc& progress) {
                    // CompareImages gets the first picture and the second one just read, and its
                    // integer EQM is shown in a plain message.
                    return CompareImages(*first, ReadComparedPicture(path, progress));
                },
                [](std::int32_t eqm) {
                    platform::ShowMessage(platform::MessageKind::Plain,
                                          TrStd(workbench_msg::kEqmResult) + std::to_string(eqm));
                });
        });
}

}  // namespace kav::gui
