/*
 * Builds the quantisation and subsampling workbench and runs its treatments. The constructor makes
 * the panels and groups, lays them out, gives the controls their design names and connects each
 * button to a slot. Opening reads the file on a busy worker into copies of both pictures, and the
 * finish callback swaps those copies in. Quantising and subsampling go through treat, which works
 * on copies and replaces only the lower picture. openedImage supplies the width and height that
 * every treatment and the zoom work over.
 */
#include "gui/workbench/quantisation_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "gui/common/beep.h"
#include "gui/common/busy.h"
#include "gui/common/image_control.h"
#include "gui/common/mdi_child.h"
#include "gui/common/translation.h"
#include "gui/workbench/block_grid.h"
#include "gui/workbench/messages.h"
#include "gui/workbench/picture_reading.h"
#include "gui/workbench/zoom_window.h"
#include "platform/draw_image.h"

namespace kav::gui {
namespace {

// To clear a picture is to fill this rectangle with the background.
const QRect kClearedRect(0, 0, 400, 226);
// The control panel's least width, held by a fixed spacer in layOut.
constexpr int kControlsWidth = 252;
// The zoom panes are grown to show the enlarged pictures up to this many pixels a side; past
// it the panes could only be seen on a wall of screens.
constexpr int kZoomMaxSide = 4096;

QPushButton* NewButton(const char* caption, QWidget* parent) {
    return new QPushButton(Tr(caption), parent);
}

QLineEdit* NewEdit(const char* text, QWidget* parent) {
    auto* edit = new QLineEdit(Tr(text), parent);
    // Every numeric field gets the same fixed 40-pixel width.
    edit->setFixedWidth(40);
    return edit;
}

// The table cell (i, j) of a "Qualité auto": k * shape(i, j) + 1.
template <typename Shape>
void FillTable(BlockGrid& grid, const QLineEdit& factor, Shape shape) {
    // The factor is read before the loop, so a factor that ReadInteger refuses ends the step
    // before any cell changes; k is 64-bit, so k * shape is computed wide.
    RunStep([&] {
        const std::int64_t k = ReadInteger(factor);
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) grid.SetCell(i, j, k * shape(i, j) + 1);
    });
}

// A whole table of divisors; none may be 0.
DctBlock ReadDivisors(const BlockGrid& grid) {
    // The whole table is read before the check, so a single 0 in any cell refuses it.
    const DctBlock divisors = grid.ReadBlock();
    if (std::find(divisors.begin(), divisors.end(), 0) != divisors.end())
        throw StepFailure(workbench_msg::kZeroDivisor);
    return divisors;
}

QScrollArea* NewPictureArea(ImageControl* picture, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidget(picture);
    // Not resizable: the picture keeps its own size and the area scrolls over it instead of
    // stretching it.
    area->setWidgetResizable(false);
    return area;
}

// A picture grown to cover the cleared rectangle, image and the blocks of 8 x 8 that reach past
// it; pictures only ever grow, keeping what they show.
void FitPicture(QImage& picture, const sImage& image) {
    // Rounds past the image to the next multiple of 8 and adds a full block even when the size is
    // already aligned: width 400 gives 408, 13 gives 16; a negative size counts as 0, which gives
    // 8, so the 400 x 226 floor wins.
    const int width = std::max(kClearedRect.width(), (std::max(image.Width, 0) / 8 + 1) * 8);
    const int height = std::max(kClearedRect.height(), (std::max(image.Height, 0) / 8 + 1) * 8);
    // GrowPicture never shrinks, so a small picture opened after a large one keeps the larger
    // canvas.
    GrowPicture(picture, width, height);
}

// What "Ouvrir" makes on its worker: the picture read and both pictures of the window.
struct OpenedPicture {
    sImage image;
    // source is the upper picture with the image drawn in; treated is the lower one, only grown.
    QImage source, treated;
};

// The two panes of the zoom window after a zoom.
struct ZoomPanes {
    QImage source, treated;
};

}  // namespace

QuantisationWindow::QuantisationWindow(QWidget* parent)
    : QWidget(parent),
      openDialog(platform::FileDialogKind::Open,
                 WithGeneralFormats(TrStd(workbench_msg::kPictureFilter))) {
    setObjectName("fmEssais");  // the design's name of this window
    setWindowTitle(Tr(workbench_msg::kEssaisCaption));

    // controlPanel must exist before the two groups that are parented to it; layOut and
    // nameControls need every widget already made.
    createPicturePanel();
    createControlPanel();
    createQuantisationGroup();
    createSubsamplingGroup();
    layOut();
    nameControls();
    connectButtons();
}

void QuantisationWindow::createPicturePanel() {
    picturePanel = new QWidget(this);
    sourcePicture = new ImageControl;
    treatedPicture = new ImageControl;
    sourceArea_ = NewPictureArea(sourcePicture, picturePanel);
    treatedArea_ = NewPictureArea(treatedPicture, picturePanel);
    // The picture as opened and the treated one share the height alike: neither scrolls while
    // the other has room to spare.
    auto* pictures = new QVBoxLayout(picturePanel);
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->addWidget(sourceArea_, 1);
    pictures->addWidget(treatedArea_, 1);
    // Gives both pictures their first canvas from the still empty openedImage.
    showPictureSizes();
}

void QuantisationWindow::createControlPanel() {
    controlPanel = new QWidget(this);
    // Fixed horizontally, so extra window width goes to picturePanel, which has stretch 1 in
    // layOut.
    controlPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    openButton = NewButton(workbench_msg::kOuvrir, controlPanel);
    zoomButton = NewButton(workbench_msg::kZoom, controlPanel);
    zoomFactorEdit = NewEdit(workbench_msg::kZoomFactor, controlPanel);
}

void QuantisationWindow::createQuantisationGroup() {
    quantisationGroup = new QGroupBox(Tr(workbench_msg::kQuantGroup), controlPanel);
    luminanceLabel = new QLabel(Tr(workbench_msg::kLuminance), quantisationGroup);
    luminanceFactorEdit = NewEdit(workbench_msg::kFactorInitial, quantisationGroup);
    luminanceTableButton = NewButton(workbench_msg::kQualiteAuto, quantisationGroup);
    luminanceGrid = new BlockGrid(quantisationGroup);
    chrominanceLabel = new QLabel(Tr(workbench_msg::kChrominance), quantisationGroup);
    chrominanceFactorEdit = NewEdit(workbench_msg::kFactorInitial, quantisationGroup);
    chrominanceTableButton = NewButton(workbench_msg::kQualiteAuto, quantisationGroup);
    chrominanceGrid = new BlockGrid(quantisationGroup);
    quantiseButton = NewButton(workbench_msg::kQuantification, quantisationGroup);
    auto* quant = new QGridLayout(quantisationGroup);
    quant->addWidget(luminanceLabel, 0, 0);
    quant->addWidget(luminanceFactorEdit, 0, 1);
    quant->addWidget(luminanceTableButton, 0, 2);
    quant->addWidget(luminanceGrid, 1, 0, 1, 3, Qt::AlignHCenter);
    quant->addWidget(chrominanceLabel, 2, 0);
    quant->addWidget(chrominanceFactorEdit, 2, 1);
    quant->addWidget(chrominanceTableButton, 2, 2);
    quant->addWidget(chrominanceGrid, 3, 0, 1, 3, Qt::AlignHCenter);
    quant->addWidget(quantiseButton, 4, 0, 1, 3);
}

void QuantisationWindow::createSubsamplingGroup() {
    subsamplingGroup = new QGroupBox(Tr(workbench_msg::kColourGroup), controlPanel);
    subsampleBothButton = NewButton(workbench_msg::kLumChrom, subsamplingGroup);
    subsampleLuminanceButton = NewButton(workbench_msg::kLum, subsamplingGroup);
    subsampleChrominanceButton = NewButton(workbench_msg::kChrom, subsamplingGroup);
    scaleLabel = new QLabel(Tr(workbench_msg::kScale), subsamplingGroup);
    scaleEdit = NewEdit(workbench_msg::kScaleInitial, subsamplingGroup);
    auto* subsampling = new QGridLayout(subsamplingGroup);
    subsampling->addWidget(subsampleBothButton, 0, 0, 1, 2);
    subsampling->addWidget(subsampleLuminanceButton, 1, 0);
    subsampling->addWidget(subsampleChrominanceButton, 1, 1);
    subsampling->addWidget(scaleLabel, 2, 0, 1, 2);
    subsampling->addWidget(scaleEdit, 3, 0);
}

void QuantisationWindow::layOut() {
    auto* top = new QHBoxLayout;
    top->addWidget(openButton);
    top->addStretch();
    top->addWidget(zoomButton);
    top->addWidget(zoomFactorEdit);
    auto* controls = new QVBoxLayout(controlPanel);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addLayout(top);
    controls->addWidget(quantisationGroup);
    controls->addWidget(subsamplingGroup);
    controls->addStretch();
    // As wide as the design's panel, and wider only when its controls need it (a grid holding
    // long numbers).
    controls->addItem(new QSpacerItem(kControlsWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picturePanel, 1);
    layout->addWidget(controlPanel);
    resize(800, 600);
}

void QuantisationWindow::nameControls() {
    const std::pair<QWidget*, const char*> designNames[] = {{picturePanel, "Panel2"},
                                                            {sourcePicture, "Image1"},
                                                            {treatedPicture, "Image2"},
                                                            {controlPanel, "Panel1"},
                                                            {openButton, "Button6"},
                                                            {zoomButton, "Button7"},
                                                            {zoomFactorEdit, "Edit3"},
                                                            {quantisationGroup, "GroupBox1"},
                                                            {luminanceLabel, "Label1"},
                                                            {luminanceFactorEdit, "Edit1"},
                                                            {luminanceTableButton, "Button2"},
                                                            {luminanceGrid, "StringGrid1"},
                                                            {chrominanceLabel, "Label2"},
                                                            {chrominanceFactorEdit, "Edit2"},
                                                            {chrominanceTableButton, "Button3"},
                                                            {chrominanceGrid, "StringGrid2"},
                                                            {quantiseButton, "Button5"},
                                                            {subsamplingGroup, "GroupBox2"},
                                                            {subsampleBothButton, "Button1"},
                                                            {subsampleLuminanceButton, "Button8"},
                                                            {subsampleChrominanceButton, "Button9"},
                                                            {scaleLabel, "Label3"},
                                                            {scaleEdit, "Edit5"}};
    for (const auto& [widget, name] : designNames) widget->setObjectName(name);
}

void QuantisationWindow::connectButtons() {
    connect(openButton, &QPushButton::clicked, this, &QuantisationWindow::openPicture);
    connect(zoomButton, &QPushButton::clicked, this, &QuantisationWindow::zoom);
    connect(luminanceTableButton, &QPushButton::clicked, this,
            &QuantisationWindow::fillLuminanceTable);
    connect(chrominanceTableButton, &QPushButton::clicked, this,
            &QuantisationWindow::fillChrominanceTable);
    connect(quantiseButton, &QPushButton::clicked, this, &QuantisationWindow::quantise);
    connect(subsampleBothButton, &QPushButton::clicked, this, &QuantisationWindow::subsampleBoth);
    connect(subsampleLuminanceButton, &QPushButton::clicked, this,
            &QuantisationWindow::subsampleLuminance);
    connect(subsampleChrominanceButton, &QPushButton::clicked, this,
            &QuantisationWindow::subsampleChrominance);
}

void QuantisationWindow::showPictureSizes() {
    // Both pictures are grown from the same image, so they keep matching sizes.
    for (ImageControl* picture : {sourcePicture, treatedPicture}) {
        FitPicture(picture->Picture(), openedImage);
        // The control takes the canvas size so that its scroll area shows scroll bars once the
        // canvas exceeds the visible part.
        picture->resize(picture->Picture().size());
        picture->update();
    }
}

void QuantisationWindow::openPicture() {
    // The source is cleared before the dialog, so a cancel leaves it blank while openedImage and
    // the treated picture stay as they were.
    ClearRect(sourcePicture->Picture(), kClearedRect);
    sourcePicture->update();
    if (!openDialog.Execute(this)) return;
    // The reader fills the picture as it stands (a refused file leaves it as the reader does);
    // the disabled frame keeps the window from using it meanwhile.
    auto opened = std::make_shared<OpenedPicture>();
    // openedImage is moved into the shared result and emptied; only the finish callback moves it
    // back.
    opened->image = std::move(openedImage);
    openedImage = sImage{};
    opened->source = sourcePicture->Picture();
    opened->treated = treatedPicture->Picture();
    // The shared_ptr carries one result from the worker to the finish callback without copying the
    // pictures again.
    RunBusy(
        this,
        [path = openDialog.FileName, opened](const ProgressProc&) {
            // A failed read is shown while the worker still runs; fitting and drawing go on
            // anyway, so the source shows whatever the reader left in image.
            ShowStatusFromWorker(ReadWorkbenchPicture(path, opened->image, {}));
            FitPicture(opened->source, opened->image);
            FitPicture(opened->treated, opened->image);
            platform::ImageCanvas canvas(opened->source);
            // Only the source is drawn into; the treated picture is just grown to match.
            DrawImage(opened->image, canvas);
            return opened;
        },
        [this](std::shared_ptr<OpenedPicture> result) {
            openedImage = std::move(result->image);
            sourcePicture->Picture() = std::move(result->source);
            treatedPicture->Picture() = std::move(result->treated);
            showPictureSizes();
        });
}

// The pictures are copied when treat is called, so anything the caller cleared just before is
// already blank in the copy the treatment writes into.
void QuantisationWindow::treat(Treatment treatment, std::function<void()> after) {
    RunBusy(
        this,
        [treatment = std::move(treatment), source = sourcePicture->Picture(),
         target = treatedPicture->Picture()](const ProgressProc&) mutable {
            treatment(source, target);
            return std::move(target);  // the task keeps no share of the picture it hands over
        },
        [this, after = std::move(after)](QImage result) {
            treatedPicture->Picture() = std::move(result);
            treatedPicture->update();
            // after is optional: quantise passes a beep, and subsample passes nothing.
            if (after) after();
        });
}

void QuantisationWindow::fillLuminanceTable() {
    // Luminance divisors grow linearly away from the top-left corner: factor 4 gives 5 at (0,0)
    // and 4*15+1 = 61 at (7,7).
    FillTable(*luminanceGrid, *luminanceFactorEdit, [](int i, int j) { return i + j + 1; });
}

void QuantisationWindow::fillChrominanceTable() {
    // Chrominance divisors grow with squared distance: factor 1 gives 2 at (0,0), 3 at (0,1) and
    // 100 at (7,7).
    FillTable(*chrominanceGrid, *chrominanceFactorEdit,
              [](int i, int j) { return i * i + j * j + 1; });
}

void QuantisationWindow::quantise() {
    RunStep([this] {
        // The lower picture is cleared before the tables are read, so a zero divisor leaves it
        // blank.
        ClearRect(treatedPicture->Picture(), kClearedRect);
        treatedPicture->update();
        const DctBlock luminance = ReadDivisors(*luminanceGrid);
        const DctBlock chrominance = ReadDivisors(*chrominanceGrid);
        treat(
            [luminance, chrominance, width = openedImage.Width, height = openedImage.Height](
                const QImage& source, QImage& target) {
                QuantifyPicture(source, target, width, height, luminance, chrominance);
            },
            [] { platform::Beep(); });
    });
}

void QuantisationWindow::subsample(Subsampling kind, bool clearFirst) {
    RunStep([&] {
        // Only "Lum + Chrom" clears first; "Lum" and "Chrom" alone write into a copy of what the
        // previous treatment left.
        if (clearFirst) {
            ClearRect(treatedPicture->Picture(), kClearedRect);
            treatedPicture->update();
        }
        const std::int32_t scale = ReadInteger(*scaleEdit);
        // Only 0 is refused here; every other value, negative ones included, goes on to
        // SubsamplePicture.
        if (scale == 0) throw StepFailure(workbench_msg::kZeroScale);
        treat([kind, scale, width = openedImage.Width, height = openedImage.Height](
                  const QImage& source, QImage& target) {
            SubsamplePicture(kind, source, target, width, height, scale);
        });
    });
}

void QuantisationWindow::subsampleBoth() {
    subsample(Subsampling::LumChrom, true);
}

void QuantisationWindow::subsampleLuminance() {
    subsample(Subsampling::Lum, false);
}

void QuantisationWindow::subsampleChrominance() {
    subsample(Subsampling::Chrom, false);
}

void QuantisationWindow::zoom() {
    // Copied, so the finish callback uses the zoom window that was set at the click.
    ZoomWindow* zoomWindow = zoomWindow_;
    if (!zoomWindow) return;
    // The panes are cleared before the factor is read: a bad factor leaves them empty.
    const QRect panes(0, 0, zoomWindow->width() / 2, zoomWindow->height());
    // k is empty when the text is not an integer; the worker still clears both panes.
    const std::optional<std::int32_t> k = ParseInteger(zoomFactorEdit->text());
    auto made = std::make_shared<ZoomPanes>(
        ZoomPanes{zoomWindow->LeftPicture(), zoomWindow->RightPicture()});
    RunBusy(
        this,
        [made, panes, k, source = sourcePicture->Picture(), treated = treatedPicture->Picture(),
         size = QSize(openedImage.Width, openedImage.Height)](const ProgressProc&) {
            // Sides are computed in 64 bits and capped: factor 20 on a 300-pixel width gives 6000,
            // cut to 4096.
            const auto side = [k](int length) {
                return int(std::min<std::int64_t>(std::int64_t(*k) * length, kZoomMaxSide));
            };
            const std::pair<const QImage*, QImage*> copies[] = {{&source, &made->source},
                                                                {&treated, &made->treated}};
            for (const auto& [from, pane] : copies) {
                GrowPicture(*pane, panes.width(), panes.height());
                ClearRect(*pane, panes);
                // A missing factor, or one below 1, leaves the pane cleared and not enlarged.
                if (!k || *k < 1) continue;
                GrowPicture(*pane, side(size.width()), side(size.height()));
                // from covers the opened image's size from the corner, not the whole canvas, so
                // the background margin around it is not enlarged.
                EnlargeCopy(*from, QRect(QPoint(0, 0), size), *k, *pane, QPoint(0, 0));
            }
            return made;
        },
        [this, zoomWindow, k](std::shared_ptr<ZoomPanes> result) {
            zoomWindow->SetPictures(std::move(result->source), std::move(result->treated));
            // A refused factor still puts the cleared panes in place, but the window is neither
            // shown nor raised.
            if (!k) {
                RunStep([this] { ReadInteger(*zoomFactorEdit); });  // says why it was refused
                return;
            }
            ShowAndRaise(zoomWindow);
            zoomWindow->PicturesChanged();
        });
}

}  // namespace kav::gui
