/*
 * Builds the RLE compression window at fixed positions and drives it. A picture chosen in the open
 * dialog is read through RunRleWork: the first callback reads it, and the second moves its grid
 * and description into source_ only if reading produced a grid. compress copies the option boxes
 * and threshold into source_ and shows the results window modally. LoadAndCompress chains reading
 * and compressing for a file supplied from elsewhere, resetting the options first. The results
 * window and the source preview are reached through family_ and checked for null before use.
 */
#include "gui/rle/rle_compression_window.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "gui/common/mdi_child.h"
#include "gui/common/status_box.h"
#include "gui/common/translation.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "gui/rle/rle_widgets.h"
#include "image/bitmap.h"
#include "imageio/general_image.h"
#include "platform/messages.h"

namespace kav::gui {
namespace {

// The window's design size; createNotes derives the notes area from these values and the status
// height.
constexpr int kFormWidth = 720;
constexpr int kFormHeight = 500;
constexpr int kStatusHeight = 24;

// Positions are absolute because no layout manages the groups, and the title goes through Tr so it
// is shown translated.
QGroupBox* NewGroup(const char* title, QWidget* parent, int x, int y, int w, int h) {
    auto* group = new QGroupBox(Tr(title), parent);
    group->setGeometry(x, y, w, h);
    return group;
}

// Every check box gets the same 116x22 size, and designName becomes its object name.
QCheckBox* NewCheck(const char* text, const char* designName, QWidget* parent, int x, int y,
                    bool checked) {
    auto* box = new QCheckBox(Tr(text), parent);
    box->setObjectName(designName);
    box->setGeometry(x, y, 116, 22);
    box->setChecked(checked);
    return box;
}

// Word wrap lets the vertical layout in createNotes give each note the height its text needs.
QLabel* NewNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    return note;
}

// The bitmaps first, as the window has always offered them, then every other picture that the
// general reader knows.
std::string OpenFilter() {
    std::string patterns;
    for (const std::string& extension : imageio::ReadableExtensions()) {
        // bmp is skipped because the first entry of the filter already lists bitmaps.
        if (extension == "bmp") continue;
        // The patterns are joined with ';', so png and jpg give "*.png;*.jpg".
        if (!patterns.empty()) patterns += ';';
        patterns += "*." + extension;
    }
    std::string filter = TrStd(rle_msg::kOpenBitmapFilter);
    if (patterns.empty()) return filter;
    // The result is description|pattern pairs, with the bitmap entry followed by the other
    // pictures' entry; with no other extension, only the bitmap entry remains.
    return filter.append("|").append(TrStd(rle_msg::kOtherPictures)).append("|").append(patterns);
}

// This is a case-insensitive test on the last four characters: "PHOTO.BMP" passes, while "a.bmpx"
// and names shorter than four characters fail.
bool IsBitmapName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    // The lambda takes unsigned char so that tolower never receives a negative value for a byte
    // above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".bmp";
}

}  // namespace

// The open dialog is built in the initializer list, so OpenFilter's list of extensions is taken
// once, when the window is made.
RleCompressionWindow::RleCompressionWindow(QWidget* parent)
    : QWidget(parent),
      openDialog_(platform::FileDialogKind::Open, OpenFilter(), TrStd(rle_msg::kOpenBitmapTitle)) {
    setObjectName("Form1");  // the design's name of this window
    setWindowTitle(Tr(rle_msg::kForm1Caption));
    resize(kFormWidth, kFormHeight);

    createSourceGroups();
    createOptionsGroup();
    createCompressionGroup();
    createViewLinks();
    createNotes();
    createStatusBar();
    // connectControls comes last because it connects the buttons and links created by the calls
    // above.
    connectControls();
}

void RleCompressionWindow::createSourceGroups() {
    QGroupBox* load = NewGroup(rle_msg::kLoadGroup, this, 8, 8, 230, 60);
    openButton_ = new QPushButton(Tr(rle_msg::kBtnLoad), load);
    openButton_->setObjectName("BtnLoad");
    openButton_->setGeometry(12, 24, 206, 28);

    QGroupBox* info = NewGroup(rle_msg::kInfoGroup, this, 8, 74, 230, 136);
    // AddInfoRows sizes the value labels for kWidestSourceValue and fills each given member with
    // its label; the third field is that label's object name.
    AddInfoRows(info, rle_msg::kWidestSourceValue,
                {{rle_msg::kNom, &nameValue_, "LabelN"},
                 {rle_msg::kHauteur, &heightValue_, "LabelH"},
                 {rle_msg::kLargeur, &widthValue_, "LabelW"},
                 {rle_msg::kTaille, &sizeValue_, "LabelS"},
                 {rle_msg::kCouleurs, &coloursValue_, "LabelC"}});
}

void RleCompressionWindow::createOptionsGroup() {
    QGroupBox* options = NewGroup(rle_msg::kOptionsGroup, this, 246, 8, 250, 112);
    horizontalCheck_ = NewCheck(rle_msg::kCheckHorz, "CheckHorz", options, 12, 24, true);
    verticalCheck_ = NewCheck(rle_msg::kCheckVert, "CheckVert", options, 12, 50, true);
    joinedCheck_ = NewCheck(rle_msg::kCheckAffl, "CheckAffl", options, 130, 24, false);
    // These two boxes are disabled and unchecked here, so compress copies false into source_.Affl
    // and source_.Carres unless something else checks them.
    joinedCheck_->setEnabled(false);
    squaresCheck_ = NewCheck(rle_msg::kCheckCarres, "CheckBox1", options, 130, 50, false);
    squaresCheck_->setEnabled(false);
    auto* before = new QLabel(Tr(rle_msg::kSpinBefore), options);
    before->setGeometry(12, 80, 118, 22);
    thresholdSpin_ = new QSpinBox(options);
    thresholdSpin_->setObjectName("SpinK");
    thresholdSpin_->setGeometry(130, 78, 40, 26);
    // The range is 1..9 with a default of 2; LoadAndCompress sets it back to 2.
    thresholdSpin_->setRange(1, 9);
    thresholdSpin_->setValue(2);
    // A value typed outside 1..9 comes back into the range when the field is left.
    thresholdSpin_->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    auto* after = new QLabel(Tr(rle_msg::kSpinAfter), options);
    after->setGeometry(176, 80, 70, 22);
}

void RleCompressionWindow::createCompressionGroup() {
    QGroupBox* compression = NewGroup(rle_msg::kCompressionGroup, this, 246, 126, 250, 84);
    compressButton_ = new QPushButton(Tr(rle_msg::kBtnCompress), compression);
    compressButton_->setObjectName("BtnCompress");
    compressButton_->setGeometry(12, 24, 226, 28);
    // The button stays disabled until ShowDescription runs for a picture that was taken.
    compressButton_->setEnabled(false);
    autoStartCheck_ = new QCheckBox(Tr(rle_msg::kCheckAuto), compression);
    autoStartCheck_->setObjectName("CheckAuto");
    autoStartCheck_->setGeometry(12, 56, 226, 22);
    // startsByItself reads this box, and LoadAndCompress checks it again.
    autoStartCheck_->setChecked(true);
}

void RleCompressionWindow::createViewLinks() {
    QGroupBox* voir = NewGroup(rle_msg::kVoirGroup, this, 504, 8, 208, 202);
    showBitmapLink_ = new LinkLabel(Tr(rle_msg::kShowBmp), voir);
    showBitmapLink_->setObjectName("LShowBMP");
    showBitmapLink_->setGeometry(16, 40, 176, 40);
    showDecompressionLink_ = new LinkLabel(Tr(rle_msg::kShowDecompress), voir);
    showDecompressionLink_->setObjectName("LShowDecompress");
    showDecompressionLink_->setGeometry(16, 120, 176, 40);
}

void RleCompressionWindow::createNotes() {
    auto* notes = new QWidget(this);
    // With the design size, the notes area starts at x 8, y 218, is 720-16 = 704 wide and
    // 500-218-24-4 = 254 high, ending 4 px above the status bar.
    notes->setGeometry(8, 218, kFormWidth - 16, kFormHeight - 218 - kStatusHeight - 4);
    auto* layout = new QVBoxLayout(notes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The first two notes make one paragraph.
    layout->addWidget(NewNote(Tr(rle_msg::kNote1) + Tr(rle_msg::kNote2)));
    layout->addSpacing(8);
    layout->addWidget(NewNote(Tr(rle_msg::kNote3)));
    layout->addSpacing(8);
    layout->addWidget(NewNote(Tr(rle_msg::kNote4)));
    // The stretch keeps the notes at the top when the area is taller than their text.
    layout->addStretch();
}

void RleCompressionWindow::createStatusBar() {
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("StatusBar");
    statusBar_->setSizeGripEnabled(false);
    PlaceStatusBar();
    statusPanel_ = new QLabel(statusBar_);
    statusPanel_->setObjectName("statusPanel");
    // A fixed width keeps the panel the same size whatever path TakeLoaded writes into it.
    statusPanel_->setFixedWidth(700);
    statusBar_->addWidget(statusPanel_);
}

void RleCompressionWindow::connectControls() {
    connect(openButton_, &QPushButton::clicked, this, &RleCompressionWindow::openBitmap);
    connect(compressButton_, &QPushButton::clicked, this, &RleCompressionWindow::compress);
    connect(showBitmapLink_, &LinkLabel::clicked, this, &RleCompressionWindow::showSourcePreview);
    connect(showDecompressionLink_, &LinkLabel::clicked, this,
            &RleCompressionWindow::showDecompressionWindow);
}

// The bar is placed by hand rather than by a layout, so it must be moved after every resize.
void RleCompressionWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceStatusBar();
}

// The status bar runs along the bottom edge, however large the window is made.
void RleCompressionWindow::PlaceStatusBar() {
    // For example, a 720x500 window puts the bar at y 476, 720 wide and 24 high.
    statusBar_->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
}

// It is called from a work callback that does not capture this, and it uses only its arguments.
RleLoadedPicture RleCompressionWindow::ReadSourcePicture(const std::string& path,
                                                         QColor background) {
    RleLoadedPicture loaded;
    RleSource& read = loaded.source;
    // Names ending in .bmp, and any file the general reader cannot take, go to LoadBitmapGrid, so
    // such a file gets that loader's status; everything else goes through imageio::ReadPicture.
    if (IsBitmapName(path) || !imageio::CanRead(path)) {
        loaded.status =
            LoadBitmapGrid(path, read.Height, read.Width, read.FileSize, read.ColorBits, read.Grid);
    } else {
        sImage image;
        sFichier file;
        loaded.status = imageio::ReadPicture(path, image, &file);
        if (loaded.status) {
            read.Height = image.Height;
            read.Width = image.Width;
            read.FileSize = file.Size;
            read.ColorBits = 24;  // what the general reader makes of any picture
            read.Grid = std::move(image.Pixels);
        }
    }
    // An invalid background, as LoadAndCompress passes, builds no preview picture, and neither
    // does an empty grid.
    if (background.isValid() && !read.Grid.IsNull())
        loaded.picture =
            RlePreviewWindow::MakePicture(read.Width, read.Height, &read.Grid, background);
    return loaded;
}

// Takes the values read only when a grid came out of them, so that a file refused at its header
// leaves the image loaded before untouched.
bool RleCompressionWindow::TakeLoaded(RleLoadedPicture& loaded, const std::string& shownPath) {
    // The status is shown first, even for a file that is then refused.
    ShowOpenStatus(loaded.status);
    RleSource& read = loaded.source;
    // The decision rests on the grid, not on the status, so a result without a grid leaves source_
    // unchanged and returns false.
    if (read.Grid.IsNull()) return false;
    source_.Height = read.Height;
    source_.Width = read.Width;
    source_.FileSize = read.FileSize;
    source_.ColorBits = read.ColorBits;
    // The grid is moved out of loaded, so afterwards callers use only loaded.picture.
    source_.Grid = std::move(read.Grid);
    // shownPath can differ from the path that was read, because LoadAndCompress may pass a
    // separate display name.
    source_.Path = shownPath;
    statusPanel_->setText(QString::fromStdString(shownPath));
    ShowDescription(shownPath);
    return true;
}

// For a 640x480 24-bit picture the rows read "480 pix.", "640 pix." and "24 bits"; enabling
// Compress here is what first makes it usable.
void RleCompressionWindow::ShowDescription(const std::string& path) {
    nameValue_->setText(QString::fromStdString(FileNameOnly(path)));
    heightValue_->setText(QString::number(source_.Height) + Tr(rle_msg::kPixels));
    widthValue_->setText(QString::number(source_.Width) + Tr(rle_msg::kPixels));
    sizeValue_->setText(QString::number(source_.FileSize) + Tr(rle_msg::kOctetsShort));
    coloursValue_->setText(QString::number(source_.ColorBits) + Tr(rle_msg::kBits));
    compressButton_->setEnabled(true);
}

void RleCompressionWindow::LoadAndCompress(const std::string& bitmap, const std::string& target,
                                           const std::string& shownName, platform::TempFile keep) {
    // The target name reaches the results window before reading starts.
    if (RleResultsWindow* results = family_.results) results->proposeSaveName(target);
    // A temporary copy is not the user's file: the open dialog keeps the user's last choice.
    if (!keep) openDialog_.FileName = bitmap;
    // An empty shownName shows the bitmap path itself.
    const std::string shown = shownName.empty() ? bitmap : shownName;
    // The options are reset to their defaults (both directions, threshold 2, auto start) before
    // compress copies them into source_.
    horizontalCheck_->setChecked(true);
    verticalCheck_->setChecked(true);
    thresholdSpin_->setValue(2);
    autoStartCheck_->setChecked(true);
    RunRleWork(
        this,
        [bitmap, keep = std::move(keep)] {
            return ReadSourcePicture(bitmap, QColor());  // the preview is not shown on this path
        },
        [this, shown](RleLoadedPicture loaded) {
            // Only the picture just read is compressed: after a refused file the results window
            // would otherwise offer the previous picture under the new file's name.
            if (!TakeLoaded(loaded, shown))
                return statusPanel_->setText(QString::fromStdString(shown));
            compress();
        });
}

void RleCompressionWindow::openBitmap() {
    if (!openDialog_.Execute(this)) return;
    const std::string path = openDialog_.FileName;
    RleSourcePreview* preview = family_.sourcePreview;
    // A background is taken only when a preview exists; otherwise the invalid QColor skips
    // building the picture.
    const QColor background = preview ? preview->Background() : QColor();
    RunRleWork(
        this, [path, background] { return ReadSourcePicture(path, background); },
        [this, path, preview](RleLoadedPicture loaded) {
            const bool taken = TakeLoaded(loaded, path);
            if (!preview) return;
            // A refused file leaves the preview with the picture loaded before.
            if (taken) preview->SetPicture(std::move(loaded.picture));
            // The preview is shown even after a refused file, still holding its previous picture.
            ShowAndRaise(preview);
        });
}

// The current options are copied into source_ on every call; without a results window, they are
// only stored.
void RleCompressionWindow::compress() {
    source_.Horz = horizontalCheck_->isChecked();
    source_.Vert = verticalCheck_->isChecked();
    source_.Affl = joinedCheck_->isChecked();
    source_.Carres = squaresCheck_->isChecked();
    // The spin range 1..9 fits in a uint8_t, so the cast loses nothing.
    source_.K = std::uint8_t(thresholdSpin_->value());
    if (RleResultsWindow* results = family_.results) results->showModal();
}

bool RleCompressionWindow::startsByItself() const {
    return autoStartCheck_->isChecked();
}

void RleCompressionWindow::showSourcePreview() {
    // Without a grid, only an information box appears and the preview is not opened.
    if (source_.Grid.IsNull())
        return platform::ShowMessage(platform::MessageKind::Information, rle_msg::kNoImage);
    if (RleSourcePreview* preview = family_.sourcePreview) {
        ShowAndRaise(preview);
        // The picture is drawn again on each request, after the window has been shown and raised.
        preview->drawSource();
    }
}

void RleCompressionWindow::showDecompressionWindow() {
    ShowAndRaise(family_.decompression);
}

}  // namespace kav::gui
