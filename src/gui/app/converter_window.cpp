#include "gui/app/converter_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cctype>

#include "formats/file_types.h"
#include "gui/app/app_windows.h"
#include "gui/app/busy.h"
#include "gui/app/handover.h"
#include "gui/app/image_control.h"
#include "gui/app/image_info_dialog.h"
#include "gui/app/quality_dialog.h"
#include "gui/app/messages.h"
#include "gui/app/status_box.h"
#include "image/messages.h"
#include "platform/draw_image.h"
#include "platform/messages.h"
#include "platform/qt/beep.h"
#include "platform/qt/modal.h"

namespace kav::gui {
namespace {

constexpr int kMargin = 3;          // the frame around the picture
constexpr int kHorizontalBar = 13;  // height of ScrollBar1
constexpr int kVerticalBar = 16;    // width of ScrollBar2

// True for the kind that this window hands to another one (RKAV, WKAV).
bool HandedOver(const FileType* type, FileKind kind) {
    return type && type->kind == kind;
}

// Reads a picture this window decodes itself; false for any other extension.
bool ReadPicture(const std::string& path, sImage& image, sFichier& file,
                 const ProgressProc& progress) {
    const FileType* type = FindFileType(path);
    if (!type || !type->read) return false;
    ShowStatus(type->read(path, image, progress, &file));
    return true;
}

QScrollBar* NewScrollBar(Qt::Orientation orientation, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setSingleStep(5);
    bar->setPageStep(50);
    bar->setRange(0, 0);
    bar->hide();
    return bar;
}

}  // namespace

std::string ProposedSaveName(const std::string& lastOpened) {
    std::string name = FileNameOnly(lastOpened);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string WithExtension(const std::string& name, const std::string& extension) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    if (name.size() >= extension.size() &&
        lower(name.substr(name.size() - extension.size())) == lower(extension))
        return name;
    return name + extension;
}

ConverterWindow::ConverterWindow(const std::string& commandLineFile, QWidget* parent)
    : QWidget(parent),
      dlgOpen(platform::FileDialogKind::Open, msg::kOpenFilter),
      dlgSave(platform::FileDialogKind::Save, msg::kSaveFilter) {
    setObjectName("fmFichiers");  // the design's name of this window
    setWindowTitle(msg::kFichiersCaption);
    resize(799, 644);
    setAutoFillBackground(true);
    QPalette workspace = palette();
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    setPalette(workspace);
    setAcceptDrops(true);

    // Until the first open the image control is an empty one that fills the frame.
    ImageAff = new ImageControl(this);
    Shape1 = new QWidget(this);
    Shape2 = new QWidget(this);
    Shape3 = new QWidget(this);
    Shape4 = new QWidget(this);
    for (QWidget* shape : {Shape1, Shape2, Shape3, Shape4}) shape->setAutoFillBackground(true);
    ScrollBar1 = NewScrollBar(Qt::Horizontal, this);
    ScrollBar2 = NewScrollBar(Qt::Vertical, this);
    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this](int position) { ImageAff->move(kMargin - position, ImageAff->y()); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this,
            [this](int position) { ImageAff->move(ImageAff->x(), kMargin - position); });

    miFichier = new QMenu(msg::kMenuFichier, this);
    miOuvrir = miFichier->addAction(msg::kMenuOuvrir, this, &ConverterWindow::btnOuvrirClick);
    miEnreg = miFichier->addAction(msg::kMenuEnregistrer, this, &ConverterWindow::btnEnregClick);
    miEnreg->setEnabled(false);
    miFichier->addSeparator();
    Informations1 =
        miFichier->addAction(msg::kMenuInformations, this, &ConverterWindow::Informations1Click);

    FormResize();
    FormCreate(commandLineFile);
}

// The command-line file is read, described and named in the caption, but not drawn: the
// window shows its empty image control until the next "&Ouvrir".
void ConverterWindow::FormCreate(const std::string& commandLineFile) {
    if (commandLineFile.empty()) return;
    miEnreg->setEnabled(true);
    // Remembered as the file last opened, so that saving it as RKAV or WKAV hands a real file.
    dlgOpen.FileName = commandLineFile;
    const FileType* type = FindFileType(commandLineFile);
    if (HandedOver(type, FileKind::Rkav)) return OpenRkavInRle(commandLineFile);
    if (HandedOver(type, FileKind::Wkav)) return OpenWkavInLzw(commandLineFile);
    ReadPicture(commandLineFile, CurrentImage, CurrentFile, ProgressCallback());
    setWindowTitle(QString::fromStdString(commandLineFile));
    platform::Beep();
    ShowImageInfo(CurrentImage, CurrentFile);
}

void ConverterWindow::btnOuvrirClick() {
    if (!dlgOpen.Execute(this)) return;
    OpenChosenFile(dlgOpen.FileName);
}

void ConverterWindow::OpenChosenFile(const std::string& path) {
    dlgOpen.FileName = path;
    const FileType* type = FindFileType(path);
    if (HandedOver(type, FileKind::Rkav)) return OpenRkavInRle(path);
    if (HandedOver(type, FileKind::Wkav)) return OpenWkavInLzw(path);

    BusyScope busy;
    const ProgressProc progress = ProgressCallback();
    if (!ReadPicture(path, CurrentImage, CurrentFile, progress))
        setWindowTitle(QString::fromStdString(FileNameOnly(path)));
    else
        emit pictureChanged();
    ReplaceImageControl();
    platform::ImageCanvas canvas = ImageAff->Canvas();
    DrawImage(CurrentImage, canvas, progress);
    ImageAff->show();
    FormResize();
    busy.Leave();
    miEnreg->setEnabled(true);
    platform::Beep();
    ShowImageInfo(CurrentImage, CurrentFile);
}

// A new control at (3, 3), exactly as large as CurrentImage. The scroll bars start again
// from 0 so that their positions match the picture's place.
void ConverterWindow::ReplaceImageControl() {
    delete ImageAff;
    ImageAff = new ImageControl(this);
    ImageAff->setGeometry(kMargin, kMargin, CurrentImage.Width, CurrentImage.Height);
    ImageAff->SetPictureSize(CurrentImage.Width, CurrentImage.Height, Qt::black);
    ImageAff->lower();
    pictureShown_ = true;
    const QSignalBlocker block1(ScrollBar1), block2(ScrollBar2);
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
}

void ConverterWindow::FormResize() {
    if (!pictureShown_)
        ImageAff->setGeometry(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin);
    const int w = ImageAff->width(), h = ImageAff->height();
    const int cw = width(), ch = height();
    int vertical;
    const int horizontal = w - cw + 6;
    if (horizontal > 0) {
        ScrollBar1->setMaximum(horizontal);
        ScrollBar1->show();
        vertical = h - ch + 19;
    } else {
        ScrollBar1->hide();
        ImageAff->move(kMargin, ImageAff->y());
        vertical = h - ch + 6;
    }
    if (vertical > 0) {
        ScrollBar2->setMaximum(vertical);
        ScrollBar2->show();
        if (w - cw + 19 >= 0) {
            ScrollBar1->setMaximum(w - cw + 19);
            ScrollBar1->show();
        }
    } else {
        ScrollBar2->hide();
        ImageAff->move(ImageAff->x(), kMargin);
    }
    LayoutEdges();
}

// The scroll bars hug the bottom and right edges; the four shapes frame what is left, in
// front of the picture.
void ConverterWindow::LayoutEdges() {
    const int barH = ScrollBar1->isVisibleTo(this) ? kHorizontalBar : 0;
    const int barW = ScrollBar2->isVisibleTo(this) ? kVerticalBar : 0;
    ScrollBar1->setGeometry(0, height() - kHorizontalBar, width(), kHorizontalBar);
    ScrollBar2->setGeometry(width() - kVerticalBar, 0, kVerticalBar, height() - barH);
    const int aw = width() - barW, ah = height() - barH;
    Shape1->setGeometry(0, 0, kMargin, ah);
    Shape2->setGeometry(0, 0, aw, kMargin);
    Shape3->setGeometry(0, ah - kMargin, aw, kMargin);
    Shape4->setGeometry(aw - kMargin, 0, kMargin, ah);
    for (QWidget* edge : {Shape1, Shape2, Shape3, Shape4}) edge->raise();
    ScrollBar1->raise();
    ScrollBar2->raise();
}

void ConverterWindow::resizeEvent(QResizeEvent*) {
    FormResize();
}

void ConverterWindow::btnEnregClick() {
    dlgSave.FileName = ProposedSaveName(dlgOpen.FileName);
    if (!dlgSave.Execute(this)) return;
    // The filters are in the order of the file types.
    const int index = dlgSave.FilterIndex;
    if (index < 1 || index > int(FileTypes().size())) return;
    const FileType& type = FileTypes()[std::size_t(index - 1)];
    const std::string name = WithExtension(dlgSave.FileName, type.extension);
    if (type.kind == FileKind::Rkav) return CompressToRkav(dlgOpen.FileName, name);
    if (type.kind == FileKind::Wkav) return CompressToWkav(dlgOpen.FileName, name);

    // The dialog asked about the name it returned; an appended extension may name another
    // file, which is not replaced without asking.
    if (name != dlgSave.FileName && QFileInfo::exists(QString::fromStdString(name)) &&
        !platform::AskYesNo(
            QString(msg::kReplaceFile).arg(QString::fromStdString(name)).toStdString(), this))
        return;
    SaveAs(type, name);
    platform::Beep();
}

// Writes CurrentImage as a bitmap, JKAV or PKAV file, inside the busy state. False when
// nothing was written.
bool ConverterWindow::SaveAs(const FileType& type, const std::string& name) {
    const ProgressProc progress = ProgressCallback();
    // The writers have a message of their own only for the pictures they refuse: a file that
    // could not be written (no room left, no such folder) is reported here.
    auto reported = [&](BusyScope& busy, const Status& written) {
        if (written) return true;
        ShowStatus(written);
        busy.Leave();
        if (CurrentImage.Width > 0 && CurrentImage.Height > 0)
            ShowError(QString(msg::kCannotWrite).arg(QString::fromStdString(name)).toStdString());
        return false;
    };
    if (type.kind != FileKind::Jkav) {
        BusyScope busy;
        return reported(busy, type.write(name, CurrentImage, {}, progress));
    }
    QualityDialog* options = Windows().qualityDialog;
    if (!options || platform::ExecModal(*options) != QDialog::Accepted) return false;
    BusyScope busy;
    const std::optional<int> quality = options->Quality();
    if (!quality) {
        busy.Leave();
        ShowError(QString(msg::kNotAnInteger).arg(options->edQualite->text()).toStdString());
        return false;
    }
    PictureWriteOptions jpeg;
    jpeg.quality = std::uint8_t(*quality);
    return reported(busy, type.write(name, CurrentImage, jpeg, progress));
}

void ConverterWindow::Informations1Click() {
    if (CurrentImage.Pixels.IsNull()) return ShowError(kav::msg::kNoInformation);
    ShowImageInfo(CurrentImage, CurrentFile);
}

void ConverterWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) event->acceptProposedAction();
}

void ConverterWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended: the open shows a modal dialog.
    const std::string path = urls.first().toLocalFile().toStdString();
    QTimer::singleShot(0, this, [this, path] { OpenChosenFile(path); });
}

}  // namespace kav::gui
