/*
 * Runs the RKAV decompression window, with each file operation off the GUI thread through
 * RunRleWork. Opening a file (chooseFile, or readFile with a path) reads the record with MakeTRLE
 * on a worker and then, on the GUI thread, replaces record_ and recordPath_ and fills the
 * information rows. decompress copies that record to a worker, which decodes it with ELRHorz or
 * ELRVert and builds the preview's picture. On success it stores decoded_ together with its source
 * path and size, and enables Save and See. saveBitmap writes decoded_ as a bitmap, so it needs a
 * successful decompression before it.
 */
#include "gui/rle/rle_decompression_window.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

#include "gui/common/mdi_child.h"
#include "gui/common/overwrite_guard.h"
#include "gui/common/status_box.h"
#include "gui/common/translation.h"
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

// Every button of this window is 28 pixels high, placed by absolute geometry inside its parent,
// and named as in the design.
QPushButton* NewButton(const char* text, const char* designName, QWidget* parent, int x, int y,
                       int w) {
    auto* button = new QPushButton(Tr(text), parent);
    button->setObjectName(designName);
    button->setGeometry(x, y, w, 28);
    return button;
}

// What a read on a worker thread gives back.
struct ReadRecord {
    Status status;
    TRLE record;
};

// What a decompression on a worker thread gives back: the grid and the preview's picture of it.
struct DecodedPicture {
    Status status;
    PixGrid grid;
    QImage picture;
};

}  // namespace

// CustomizeWindowHint drops every title-bar button not listed, so the window gets minimise and
// close but no maximise.
RleDecompressionWindow::RleDecompressionWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      openDialog_(platform::FileDialogKind::Open, TrStd(rle_msg::kOpenRkavFilter)),
      saveDialog_(platform::FileDialogKind::Save, TrStd(rle_msg::kSaveBmpFilter)) {
    setObjectName("Form4");  // the design's name of this window
    setWindowTitle(Tr(rle_msg::kForm4Caption));
    // The fixed size fits the absolute layout: the decompression group ends at y 160, the
    // information group at 300, and See ends at 338.
    setFixedSize(300, 350);
    // The window asks about the name it will really write (".bmp" may still be appended).
    saveDialog_.ConfirmOverwrite = false;

    // connectControls must come last, because it connects the buttons these two calls create.
    createDecompressionGroup();
    createInfoGroup();
    connectControls();
}

void RleDecompressionWindow::createDecompressionGroup() {
    auto* decompression = new QGroupBox(Tr(rle_msg::kDecompressionGroup), this);
    decompression->setGeometry(8, 8, 284, 152);
    openButton_ = NewButton(rle_msg::kBtnOpen, "BtnOpen", decompression, 12, 24, 260);
    decompressButton_ =
        NewButton(rle_msg::kBtnDecompress, "BtnDecompress", decompression, 12, 56, 260);
    // Stays disabled until a file whose record has a nonzero Direction has been read.
    decompressButton_->setEnabled(false);
    progressBar_ = new QProgressBar(decompression);
    progressBar_->setObjectName("ProgressBar");
    progressBar_->setGeometry(12, 90, 260, 16);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    saveButton_ = NewButton(rle_msg::kBtnSave, "BtnSave", decompression, 12, 114, 260);
    // Save and See stay disabled until a decoding succeeds.
    saveButton_->setEnabled(false);
}

void RleDecompressionWindow::createInfoGroup() {
    auto* info = new QGroupBox(Tr(rle_msg::kInfoGroup), this);
    info->setGeometry(8, 166, 284, 134);
    AddInfoRows(info, rle_msg::kWidestSourceValue,
                {{rle_msg::kNom, &nameValue_, "LabelNv"},
                 {rle_msg::kHauteur, &heightValue_, "LabelHv"},
                 {rle_msg::kLargeur, &widthValue_, "LabelLv"},
                 {rle_msg::kTaille, &sizeValue_, "LabelTv"},
                 {rle_msg::kCouleurs, &coloursValue_, "LabelCv"}});
    showPictureButton_ = NewButton(rle_msg::kBtnSee, "BtnSee", this, 8, 310, 284);
    showPictureButton_->setEnabled(false);
}

void RleDecompressionWindow::connectControls() {
    connect(openButton_, &QPushButton::clicked, this, &RleDecompressionWindow::chooseFile);
    connect(decompressButton_, &QPushButton::clicked, this, &RleDecompressionWindow::decompress);
    connect(saveButton_, &QPushButton::clicked, this, &RleDecompressionWindow::saveBitmap);
    connect(showPictureButton_, &QPushButton::clicked, this, &RleDecompressionWindow::showPicture);
}

void RleDecompressionWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred only at the first showing; later showings keep the position the user left.
    if (placed_) return;
    placed_ = true;
    CentreOnScreen(this);
}

void RleDecompressionWindow::chooseFile() {
    // A cancelled dialog leaves everything as it was.
    if (openDialog_.Execute(this)) readChosenFile(false);
}

void RleDecompressionWindow::readFile(const std::string& path, bool decompressAfter) {
    // Putting the path in the dialog makes the next open dialog propose it, and readChosenFile
    // reads from that one place.
    openDialog_.FileName = path;
    readChosenFile(decompressAfter);
}

void RleDecompressionWindow::readChosenFile(bool decompressAfter) {
    // The worker gets its own copy of the path, so choosing another file while it reads changes
    // nothing in this read.
    const std::string path = openDialog_.FileName;
    RunRleWork(
        this,
        [path] {
            ReadRecord read;
            read.status = MakeTRLE(path, read.record);
            return read;
        },
        [this, path, decompressAfter](ReadRecord read) {
            ShowOpenStatus(read.status);
            // The new record replaces record_ even when it was refused, so a later decompress sees
            // Direction 0 and reports an error instead of decoding a stale record.
            ReleaseOnWorker(std::exchange(record_, std::move(read.record)));
            recordPath_ = path;
            // A refused file leaves a button that an earlier file enabled as it was.
            if (record_.Direction == 0)
                ShowError(rle::msg::kNotCompressedCorrectly);
            else
                decompressButton_->setEnabled(true);
            // Runs for a refused file too, showing whatever the refused record holds.
            Describe(path);
            // Runs even after a refused read; decompress then reports kCompressionError.
            if (decompressAfter) decompress();
        });
}

void RleDecompressionWindow::Describe(const std::string& path) {
    nameValue_->setText(QString::fromStdString(FileNameOnly(path)));
    heightValue_->setText(QString::number(record_.Height));
    widthValue_->setText(QString::number(record_.Width));
    // The shown size is the file's: data plus header, summed in 64 bits so that a DataSize near
    // the int32 maximum cannot overflow.
    sizeValue_->setText(QString::number(std::int64_t(record_.DataSize) + kRkavHeaderSize));
    coloursValue_->setText(QString::number(record_.ColorBits));
}

void RleDecompressionWindow::decompress() {
    if (record_.Direction == 0) return ShowError(rle::msg::kCompressionError);
    // Only rows (1) and columns (2) are coded; any other direction decodes to nothing.
    if (record_.Direction != 1 && record_.Direction != 2) return;
    RleDecodedPreview* preview = family_.decodedPreview;
    // The palette is read here, on the GUI thread. With no preview the colour is invalid and the
    // worker skips building a picture.
    const QColor background = preview ? preview->Background() : QColor();
    RunRleWork(
        this,
        [record = record_, progress = platform::ThreadSafeProgress(progressBar_), background] {
            DecodedPicture decoded;
            // Direction 1 decodes rows and Direction 2 decodes columns; the early returns above
            // rule out every other value.
            decoded.status = record.Direction == 1 ? ELRHorz(record, decoded.grid, progress)
                                                   : ELRVert(record, decoded.grid, progress);
            if (decoded.status && background.isValid())
                decoded.picture = RlePreviewWindow::MakePicture(record.Width, record.Height,
                                                                &decoded.grid, background);
            return decoded;
        },
        [this, preview, width = record_.Width, height = record_.Height,
         from = recordPath_](DecodedPicture decoded) {
            ShowStatus(decoded.status);
            // The decoder refused the record (it said why, when it could tell): the last
            // picture stays.
            if (!decoded.status) return;
            // These four fields are set together: drawDecodedPicture paints decoded_ with
            // decodedWidth_ and decodedHeight_, and saveBitmap checks decodedFrom_.
            decoded_ = std::move(decoded.grid);
            decodedFrom_ = from;
            decodedWidth_ = width;
            decodedHeight_ = height;
            if (preview) {
                preview->SetPicture(std::move(decoded.picture));
                ShowAndRaise(preview);
            }
            saveButton_->setEnabled(true);
            showPictureButton_->setEnabled(true);
        });
}

void RleDecompressionWindow::drawDecodedPicture() {
    RleDecodedPreview* preview = family_.decodedPreview;
    if (!preview) return;
    // Before the first decoding this paints a 0 x 0 image, which is only the margins.
    preview->Paint(decodedWidth_, decodedHeight_, &decoded_);
}

void RleDecompressionWindow::showPicture() {
    ShowAndRaise(family_.decodedPreview);
}

void RleDecompressionWindow::saveBitmap() {
    if (!saveDialog_.Execute(this)) return;
    // The overwrite question is asked about this final name, because the extension may have been
    // added after the dialog closed.
    const std::string name = WithExactExtension(saveDialog_.FileName, rle_msg::kBmpExtension);
    // Refuses to write over the RKAV file the picture was decoded from, or over a file the user
    // does not agree to replace.
    if (RefusesOutputOverInput(name, {decodedFrom_}) || !MayReplace(name)) return;
    // The decoded picture stays as it is while the workbench is disabled.
    RunRleWork(
        this, [grid = &decoded_, name] { return WriteBitmap(*grid, name); },
        [name](Status saved) {
            if (saved.Ok())
                platform::ShowMessage(platform::MessageKind::Information, rle_msg::kBitmapCreated);
            else
                ShowError(
                    Tr(rle_msg::kCannotWrite).arg(QString::fromStdString(name)).toStdString());
        });
}

Status RleDecompressionWindow::WriteBitmap(const PixGrid& grid, const std::string& fileName) {
    // Every bitmap saved from this window carries kSaveResolution as its horizontal resolution.
    return SaveBitmapGrid(fileName, grid, kSaveResolution);
}

}  // namespace kav::gui
