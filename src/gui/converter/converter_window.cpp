#include "gui/converter/converter_window.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include "formats/file_types.h"
#include "gui/common/background_task.h"
#include "gui/common/beep.h"
#include "gui/common/busy.h"
#include "gui/common/file_names.h"
#include "gui/common/image_canvas.h"
#include "gui/common/image_control.h"
#include "gui/common/mdi_child.h"
#include "gui/common/menu_host.h"
#include "gui/common/messages.h"
#include "gui/common/modal.h"
#include "gui/common/overwrite_guard.h"
#include "gui/common/status_box.h"
#include "gui/common/translation.h"
#include "gui/converter/image_info_dialog.h"
#include "gui/converter/quality_dialog.h"
#include "image/bitmap.h"
#include "image/compression_rate.h"
#include "image/messages.h"
#include "imageio/general_image.h"
#include "platform/draw_image.h"
#include "platform/messages.h"

namespace kav::gui {
namespace {

constexpr int kMargin = 3;          // the frame around the picture
constexpr int kHorizontalBar = 13;  // height of the horizontal scroll bar
constexpr int kVerticalBar = 16;    // width of the vertical scroll bar
constexpr int kRecentCount = 8;
constexpr const char* kRecentKey = "converter/recentFiles";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

bool IsKind(const std::string& path, FileKind kind) {
    const FileType* type = FindFileType(path);
    return type && type->kind == kind;
}

QScrollBar* NewScrollBar(Qt::Orientation orientation, QWidget* parent, const char* name) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    bar->setSingleStep(5);
    bar->setPageStep(50);
    bar->setRange(0, 0);
    bar->hide();
    return bar;
}

QWidget* NewEdge(QWidget* parent, const char* name) {
    auto* edge = new QWidget(parent);
    edge->setObjectName(name);
    edge->setAutoFillBackground(true);
    return edge;
}

// Reads path on the worker with the reader asked for, and draws what it accepted.
ReadPictureResult ReadAndDraw(const std::string& path, bool general, const ProgressProc& progress) {
    ReadPictureResult read;
    if (general) {
        read.status = imageio::ReadPicture(path, read.image, &read.file);
    } else {
        const FileType* type = FindFileType(path);
        read.status = type->read(path, read.image, progress, &read.file);
    }
    if (!read.status) return read;
    read.drawing = platform::NewCanvasImage(read.image.Width, read.image.Height);
    read.drawing.fill(Qt::black);
    platform::ImageCanvas canvas(read.drawing);
    DrawImage(read.image, canvas, progress);
    return read;
}

// "Images|*.png;*.jpg;…" for every extension the general reader knows.
std::string GeneralReaderFilter(const char* description = QT_TRANSLATE_NOOP("kav", "Images")) {
    std::string patterns;
    for (const std::string& extension : imageio::ReadableExtensions())
        patterns += (patterns.empty() ? "*." : ";*.") + extension;
    return TrStd(description) + ("|" + patterns);
}

// Returning a large picture's pages to the system takes a while: a worker does it.
template <class T>
void DisposeInBackground(T&& value) {
    auto holder = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
    QThreadPool::globalInstance()->start([holder]() mutable { holder.reset(); });
}

// The recent files are written by a worker: the settings file goes to disk, which the
// interface must not wait for. Every write stores the newest list, in whatever order they run.
void StoreRecentFiles(const QStringList& files) {
    static std::mutex mutex;
    static QStringList newest;
    {
        const std::lock_guard lock(mutex);
        newest = files;
    }
    QThreadPool::globalInstance()->start([] {
        const std::lock_guard lock(mutex);
        QSettings().setValue(kRecentKey, newest);
    });
}

}  // namespace

ConverterWindow::ConverterWindow(QualityDialog& quality, ImageInfoDialog& infos, QWidget* parent)
    : QWidget(parent),
      // The five kinds keep their places; the general reader's pictures come after them.
      openDialog_(platform::FileDialogKind::Open,
                  TrStd(msg::kOpenFilter) + "|" + GeneralReaderFilter(msg::kOtherPictures)),
      saveDialog_(platform::FileDialogKind::Save, TrStd(msg::kSaveFilter)),
      importDialog_(platform::FileDialogKind::Open, GeneralReaderFilter(),
                    TrStd(msg::kImportTitle)),
      exportDialog_(platform::FileDialogKind::Save, TrStd(msg::kExportFilter),
                    TrStd(msg::kExportTitle)),
      quality_(quality),
      infos_(infos) {
    setObjectName("fmFichiers");  // the design's name of this window
    setWindowTitle(Tr(msg::kFichiersCaption));
    resize(799, 644);
    setAutoFillBackground(true);
    QPalette workspace = palette();
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    setPalette(workspace);
    setAcceptDrops(true);
    // Able to hold the focus, so that the frame gives it back to this window after a dialog
    // rather than to the first edit box of another child window.
    setFocusPolicy(Qt::StrongFocus);
    // This window asks its own question about the file a save replaces (with the extension
    // appended), so the dialogs must not ask about the name typed.
    saveDialog_.ConfirmOverwrite = false;
    exportDialog_.ConfirmOverwrite = false;

    createPictureArea();
    createFileMenu();
    layoutPicture();
}

void ConverterWindow::createPictureArea() {
    pictureView_ = new ImageControl(this);
    pictureView_->setObjectName("ImageAff");
    startHint_ = new QLabel(Tr(msg::kStartHint), this);
    startHint_->setObjectName("startHint");
    startHint_->setAlignment(Qt::AlignCenter);
    startHint_->setWordWrap(true);
    leftEdge_ = NewEdge(this, "Shape1");
    topEdge_ = NewEdge(this, "Shape2");
    bottomEdge_ = NewEdge(this, "Shape3");
    rightEdge_ = NewEdge(this, "Shape4");
    horizontalBar_ = NewScrollBar(Qt::Horizontal, this, "ScrollBar1");
    verticalBar_ = NewScrollBar(Qt::Vertical, this, "ScrollBar2");
    connect(horizontalBar_, &QScrollBar::valueChanged, this,
            [this](int position) { pictureView_->move(kMargin - position, pictureView_->y()); });
    connect(verticalBar_, &QScrollBar::valueChanged, this,
            [this](int position) { pictureView_->move(pictureView_->x(), kMargin - position); });
}

void ConverterWindow::createFileMenu() {
    fileMenu_ = new QMenu(Tr(msg::kMenuFichier), this);
    fileMenu_->setObjectName("miFichier");
    auto add = [this](const char* text, const char* name, QKeySequence keys,
                      void (ConverterWindow::*slot)()) {
        QAction* action = fileMenu_->addAction(Tr(text), this, slot);
        action->setObjectName(name);
        action->setShortcut(keys);
        return action;
    };
    openAction_ = add(msg::kMenuOuvrir, "miOuvrir", QKeySequence::Open, &ConverterWindow::open);
    importAction_ = add(msg::kMenuImporter, "importAction", QKeySequence("Ctrl+Shift+O"),
                        &ConverterWindow::importPicture);
    recentMenu_ = fileMenu_->addMenu(Tr(msg::kMenuRecents));
    recentMenu_->setObjectName("recentMenu");
    saveAction_ = add(msg::kMenuEnregistrer, "miEnreg", QKeySequence::Save, &ConverterWindow::save);
    saveAction_->setEnabled(false);
    exportPngAction_ =
        add(msg::kMenuExporterPng, "exportPngAction", QKeySequence(), &ConverterWindow::exportPng);
    exportPngAction_->setEnabled(false);
    fileMenu_->addSeparator();
    informationAction_ = add(msg::kMenuInformations, "Informations1", QKeySequence("Ctrl+I"),
                             &ConverterWindow::showInformation);
    fileMenu_->addSeparator();
    quitAction_ = fileMenu_->addAction(Tr(msg::kMenuQuitter), this, &ConverterWindow::quitAsked);
    quitAction_->setObjectName("quitAction");
    quitAction_->setShortcut(QKeySequence("Ctrl+Q"));
    recent_ = QSettings().value(kRecentKey).toStringList();
    fillRecentMenu();
}

void ConverterWindow::addFileMenuTo(MenuHost& host) {
    host.AddMenu(fileMenu_);
}

ConverterWindow::~ConverterWindow() {
    if (commandLinePending_) platform::BackgroundTasks::Finished();
}

// RKAV and WKAV files are opened by their own windows; true when path went to one.
bool ConverterWindow::handedToItsWindow(const std::string& path) {
    if (IsKind(path, FileKind::Rkav))
        emit rkavOpened(path);
    else if (IsKind(path, FileKind::Wkav))
        emit wkavOpened(path);
    else
        return false;
    return true;
}

// The command-line file is read once the event loop runs, when this window is in the frame
// and active, so that the busy state gives the user back this window.
void ConverterWindow::openCommandLineFile(const std::string& path) {
    if (path.empty()) return;
    saveAction_->setEnabled(true);
    // Remembered as the file last opened, so that saving it as WKAV hands a real file.
    openDialog_.FileName = path;
    if (handedToItsWindow(path)) return;
    // As "Ouvrir": any other picture goes to the general reader, which says why when it cannot.
    const FileType* type = FindFileType(path);
    const Reader reader = type && type->read ? Reader::OwnFormat : Reader::General;
    // Counted from now, so that whoever waits for the background work waits for this read.
    commandLinePending_ = true;
    platform::BackgroundTasks::Started();
    QTimer::singleShot(0, this, [this, path, reader] {
        readInBackground(path, reader, true);
        commandLinePending_ = false;
        platform::BackgroundTasks::Finished();
    });
}

void ConverterWindow::open() {
    if (!openDialog_.Execute(this)) return;
    openFile(openDialog_.FileName);
}

void ConverterWindow::openFile(const std::string& path) {
    openDialog_.FileName = path;
    if (handedToItsWindow(path)) return;
    // Any other picture goes to the general reader, which tells the format by the contents and
    // says why when it cannot read the file: never the previous picture shown again in silence.
    const FileType* type = FindFileType(path);
    readInBackground(path, type && type->read ? Reader::OwnFormat : Reader::General, false);
}

void ConverterWindow::importPicture() {
    if (!importDialog_.Execute(this)) return;
    importFile(importDialog_.FileName);
}

void ConverterWindow::importFile(const std::string& path) {
    openDialog_.FileName = path;  // what a save proposes and a WKAV save compresses
    readInBackground(path, Reader::General, false);
}

void ConverterWindow::readInBackground(const std::string& path, Reader reader,
                                       bool fromCommandLine) {
    const bool general = reader == Reader::General;
    RunBusy(
        this,
        [path, general](const ProgressProc& progress) {
            return ReadAndDraw(path, general, progress);
        },
        [this, path, reader, fromCommandLine](ReadPictureResult read) {
            becomeActive();
            if (!read.status) {
                platform::Beep();
                return showRefusal(path, reader, read.status);
            }
            shownIsBitmap_ = reader == Reader::OwnFormat && IsKind(path, FileKind::Bitmap);
            showReadPicture(path, std::move(read), fromCommandLine);
        });
}

// A refused file changes nothing: the reader's message (after what happened to the file when
// it could not be opened), and for a bitmap variant of its own the offer of the general reader.
void ConverterWindow::showRefusal(const std::string& path, Reader reader, const Status& status) {
    ShowOpenStatus(status);
    if (reader == Reader::OwnFormat && status.Kind() == StatusKind::Unsupported &&
        IsKind(path, FileKind::Bitmap) && platform::AskYesNo(TrStd(msg::kAskImport), this))
        importFile(path);
}

void ConverterWindow::showReadPicture(const std::string& path, ReadPictureResult read,
                                      bool fromCommandLine) {
    DisposeInBackground(
        std::exchange(picture_, std::make_shared<const sImage>(std::move(read.image))));
    currentFile_ = std::move(read.file);
    shownFile_ = path;
    if (fromCommandLine) setWindowTitle(Q(path));
    SetShownFile(this, Q(path));  // the frame's title names it
    placePicture(std::move(read.drawing));
    saveAction_->setEnabled(true);
    exportPngAction_->setEnabled(true);
    rememberRecent(path);
    emit pictureChanged();
    platform::Beep();
    if (read.status.Truncated())
        ShowError(Tr(msg::kEndedEarly).arg(Q(FileNameOnly(path))).toStdString());
    ShowImageInfo(infos_, CurrentImage(), currentFile_);
}

// A new control at (3, 3), exactly as large as the picture. The scroll bars start again from 0
// so that their positions match the picture's place.
void ConverterWindow::placePicture(QImage drawing) {
    DisposeInBackground(std::move(pictureView_->Picture()));
    delete pictureView_;
    pictureView_ = new ImageControl(this);
    pictureView_->setObjectName("ImageAff");
    pictureView_->setGeometry(kMargin, kMargin, drawing.width(), drawing.height());
    pictureView_->Picture() = std::move(drawing);
    pictureView_->lower();
    pictureView_->show();
    startHint_->hide();
    pictureShown_ = true;
    const QSignalBlocker blockHorizontal(horizontalBar_), blockVertical(verticalBar_);
    horizontalBar_->setValue(0);
    verticalBar_->setValue(0);
    layoutPicture();
}

void ConverterWindow::layoutPicture() {
    if (!pictureShown_) {
        pictureView_->setGeometry(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin);
        startHint_->setGeometry(pictureView_->geometry());
    }
    const int w = pictureView_->width(), h = pictureView_->height();
    const int cw = width(), ch = height();
    int vertical;
    const int horizontal = w - cw + 6;
    if (horizontal > 0) {
        horizontalBar_->setMaximum(horizontal);
        horizontalBar_->show();
        vertical = h - ch + 19;
    } else {
        horizontalBar_->hide();
        pictureView_->move(kMargin, pictureView_->y());
        vertical = h - ch + 6;
    }
    if (vertical > 0) {
        verticalBar_->setMaximum(vertical);
        verticalBar_->show();
        if (w - cw + 19 >= 0) {
            horizontalBar_->setMaximum(w - cw + 19);
            horizontalBar_->show();
        }
    } else {
        verticalBar_->hide();
        pictureView_->move(pictureView_->x(), kMargin);
    }
    layoutEdges();
}

// The scroll bars hug the bottom and right edges; the four edges frame what is left, in front
// of the picture.
void ConverterWindow::layoutEdges() {
    const int barH = horizontalBar_->isVisibleTo(this) ? kHorizontalBar : 0;
    const int barW = verticalBar_->isVisibleTo(this) ? kVerticalBar : 0;
    horizontalBar_->setGeometry(0, height() - kHorizontalBar, width(), kHorizontalBar);
    verticalBar_->setGeometry(width() - kVerticalBar, 0, kVerticalBar, height() - barH);
    const int aw = width() - barW, ah = height() - barH;
    leftEdge_->setGeometry(0, 0, kMargin, ah);
    topEdge_->setGeometry(0, 0, aw, kMargin);
    bottomEdge_->setGeometry(0, ah - kMargin, aw, kMargin);
    rightEdge_->setGeometry(aw - kMargin, 0, kMargin, ah);
    for (QWidget* edge : {leftEdge_, topEdge_, bottomEdge_, rightEdge_}) edge->raise();
    horizontalBar_->raise();
    verticalBar_->raise();
}

void ConverterWindow::resizeEvent(QResizeEvent*) {
    layoutPicture();
}

const std::string& ConverterWindow::sourceFile() const {
    return pictureShown_ ? shownFile_ : openDialog_.FileName;
}

void ConverterWindow::save() {
    saveDialog_.FileName = ProposedSaveName(sourceFile());
    if (!saveDialog_.Execute(this)) return;
    // The filters are in the order of the file types.
    const int index = saveDialog_.FilterIndex;
    if (index < 1 || index > int(FileTypes().size())) return;
    const FileType& type = FileTypes()[std::size_t(index - 1)];
    const std::string name = WithExtension(saveDialog_.FileName, type.extension);
    if (RefusesOutputOverInput(name, {sourceFile()})) return;
    // The RLE and LZW windows ask their own question when they write.
    if (type.kind == FileKind::Rkav) return handOverToRle(name);
    if (type.kind == FileKind::Wkav) return emit wkavSaveAsked(sourceFile(), name);

    if (!mayReplace(name)) return;
    PictureWriteOptions options;
    if (type.kind == FileKind::Jkav) {
        if (platform::ExecModal(quality_) != QDialog::Accepted) return platform::Beep();
        const std::optional<int> chosen = quality_.Quality();
        if (!chosen) {
            ShowError(Tr(msg::kNotAnInteger).arg(quality_.qualityText()).toStdString());
            return platform::Beep();
        }
        options.quality = std::uint8_t(*chosen);
    }
    writeInBackground(type, name, options);
}

// One question, about the file that will actually be replaced.
bool ConverterWindow::mayReplace(const std::string& name) {
    return !QFileInfo::exists(Q(name)) ||
           platform::AskYesNo(Tr(msg::kReplaceFile).arg(Q(name)).toStdString(), this);
}

void ConverterWindow::writeInBackground(const FileType& type, const std::string& name,
                                        const PictureWriteOptions& options) {
    writePicture(
        name, [write = type.write, name, options, image = picture_](const ProgressProc& progress) {
            return write(name, *image, options, progress);
        });
}

// Runs write on the worker inside the busy state. The worker holds the shared picture, which a
// new picture replaces but never changes.
void ConverterWindow::writePicture(const std::string& name,
                                   const std::function<Status(const ProgressProc&)>& write) {
    RunBusy(this, write, [this, name](Status written) {
        becomeActive();
        if (written) {
            const qint64 size = QFileInfo(Q(name)).size();
            const auto rate = CompressionRate(size, 0, CurrentImage().Width, CurrentImage().Height);
            emit statusMessage(Tr(msg::kSavedStatus).arg(Q(name)).arg(size).arg(rate));
        } else {
            // The writers have a message of their own only for the pictures they refuse: a file
            // that could not be written (no room left, no such folder) is reported here.
            ShowStatus(written);
            if (CurrentImage().Width > 0 && CurrentImage().Height > 0)
                ShowError(Tr(msg::kCannotWrite).arg(Q(name)).toStdString());
        }
        platform::Beep();
    });
}

void ConverterWindow::exportPng() {
    exportDialog_.FileName = ProposedSaveName(sourceFile());
    if (!exportDialog_.Execute(this)) return;
    const std::string name = WithExtension(exportDialog_.FileName, ".png");
    if (RefusesOutputOverInput(name, {sourceFile()}) || !mayReplace(name)) return;
    writePicture(name, [name, image = picture_](const ProgressProc&) {
        return imageio::WritePicture(name, *image);
    });
}

// The RLE window reads bitmaps: a picture read from one goes as its file; any other picture
// (JKAV, PKAV, imported) goes as a 24-bit bitmap written for the occasion in the per-user
// temporary folder, which the RLE window keeps until it has read it. Either way the RLE window
// names the user's file.
void ConverterWindow::handOverToRle(const std::string& target) {
    if (shownIsBitmap_ || !pictureShown_)
        return emit rkavSaveAsked({sourceFile(), target, sourceFile(), {}});
    RunBusy(
        this,
        [image = picture_](const ProgressProc& progress) {
            platform::TempFileWriter writer("KAV");
            std::pair<platform::TempFile, Status> made{writer.File(), Status()};
            if (!writer.IsOpen() || !writer.Close()) {
                made.second = Status::CannotWrite(
                    writer.Path().empty() ? writer.Folder() : writer.Path(), writer.Error());
                return made;
            }
            made.second = SaveBitmap(writer.Path(), *image, progress);
            return made;
        },
        [this, target](std::pair<platform::TempFile, Status> made) {
            becomeActive();
            if (!made.second) return ShowOpenStatus(made.second);
            emit rkavSaveAsked({made.first.Path(), target, shownFile_, made.first});
        });
}

// The busy state gives back the child window that was active when it began; but a dialog
// closed just before (the file or quality dialog) or a start not yet shown may leave the frame
// inactive then, with no active child to give back, and enabling the frame would hand the focus
// to the first edit box of another child. This window's work ends with this window in front,
// shown again when the user had closed it (its menu works from every child).
void ConverterWindow::becomeActive() {
    if (SubWindowOf(this)) ShowAndRaise(this);
    setFocus();
}

void ConverterWindow::showInformation() {
    if (CurrentImage().Pixels.IsNull()) return ShowError(kav::msg::kNoInformation);
    ShowImageInfo(infos_, CurrentImage(), currentFile_);
}

QStringList ConverterWindow::recentFiles() const {
    return recent_;
}

void ConverterWindow::rememberRecent(const std::string& path) {
    const QString full = QFileInfo(Q(path)).absoluteFilePath();
    recent_.removeAll(full);
    recent_.prepend(full);
    while (recent_.size() > kRecentCount) recent_.removeLast();
    StoreRecentFiles(recent_);
    fillRecentMenu();
}

void ConverterWindow::forgetRecent(const QString& path) {
    recent_.removeAll(path);
    StoreRecentFiles(recent_);
    fillRecentMenu();
}

void ConverterWindow::fillRecentMenu() {
    recentMenu_->clear();
    for (const QString& path : recent_)
        recentMenu_->addAction(path, this, [this, path] { openRecent(path); });
    recentMenu_->setEnabled(!recent_.isEmpty());
}

void ConverterWindow::openRecent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        ShowError(Tr(msg::kRecentMissing).arg(path).toStdString());
        return forgetRecent(path);
    }
    openFile(path.toStdString());
}

// A notch moves a bar by its large step; Shift or a sideways wheel moves the horizontal one.
// A bar that is hidden (the picture fits that way) keeps the picture where it is.
void ConverterWindow::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const bool sideways = event->modifiers() & Qt::ShiftModifier || delta.y() == 0;
    QScrollBar* bar = sideways ? horizontalBar_ : verticalBar_;
    const int turned = delta.y() != 0 ? delta.y() : delta.x();
    if (bar->isVisibleTo(this)) bar->setValue(bar->value() - turned * bar->pageStep() / 120);
    event->accept();
}

void ConverterWindow::keyPressEvent(QKeyEvent* event) {
    struct KeyScroll {
        int key;
        QScrollBar* bar;
        QAbstractSlider::SliderAction action;
    };
    const KeyScroll keys[] = {
        {Qt::Key_PageUp, verticalBar_, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, verticalBar_, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Up, verticalBar_, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, verticalBar_, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_Left, horizontalBar_, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Right, horizontalBar_, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_Home, verticalBar_, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, verticalBar_, QAbstractSlider::SliderToMaximum},
    };
    for (const KeyScroll& k : keys)
        if (k.key == event->key() && event->modifiers() == Qt::NoModifier) {
            if (k.bar->isVisibleTo(this)) k.bar->triggerAction(k.action);
            return event->accept();
        }
    QWidget::keyPressEvent(event);
}

void ConverterWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) event->acceptProposedAction();
}

void ConverterWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended: the open may show modal dialogs.
    const std::string path = urls.first().toLocalFile().toStdString();
    QTimer::singleShot(0, this, [this, path] { openFile(path); });
}

}  // namespace kav::gui
