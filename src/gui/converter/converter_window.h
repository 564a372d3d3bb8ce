#pragma once
// ConverterWindow: the file converter. Opens a bitmap, JKAV or PKAV file into CurrentImage and
// CurrentFile, shows it framed at (3, 3) with its own scroll bars, describes it, and saves it
// as any kind; RKAV and WKAV files go to the RLE and LZW windows. Any picture the general
// reader knows can be imported, and the picture shown exported as PNG. A file dropped on the
// window opens as "&Ouvrir" would (a PNG or JPEG is imported).
//
// Every read and write runs on a worker inside the busy state; the window adopts what a read
// made only once the reader has accepted the file, so a refused file leaves everything as it was.
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "formats/file_types.h"
#include "gui/common/file_dialog.h"
#include "image/image.h"
#include "image/status.h"
#include "platform/temp_files.h"

class QAction;
class QLabel;
class QMenu;
class QScrollBar;

namespace kav::gui {

class ImageInfoDialog;
class QualityDialog;

class ImageControl;
class MenuHost;

// A save as RKAV, which the RLE window writes: it reads bitmap (the user's file, or a
// temporary copy of the picture shown that keep holds until it has been read), names the
// picture shownName and proposes target as the RKAV file.
struct RkavSaveRequest {
    std::string bitmap;
    std::string target;
    std::string shownName;
    platform::TempFile keep;
};

// What a read on the worker made: the picture, its description and its drawing.
struct ReadPictureResult {
    Status status;
    sImage image;
    sFichier file;
    QImage drawing;  // the picture drawn on a canvas; null when the file was refused
};

class ConverterWindow : public QWidget {
    Q_OBJECT
  public:
    // quality asks the JKAV quality of a save, infos shows "Informations"; both are dialogs of
    // the frame, which outlive this window.
    ConverterWindow(QualityDialog& quality, ImageInfoDialog& infos, QWidget* parent = nullptr);
    ~ConverterWindow() override;

    // The picture shown. A new picture replaces it and nothing changes it, so that whoever reads
    // it on another thread (a save, the comparison window) shares it instead of copying it.
    const sImage& CurrentImage() const { return *picture_; }
    std::shared_ptr<const sImage> sharedPicture() const { return picture_; }
    // The description of the picture shown, as its reader made it.
    const sFichier& CurrentFile() const { return currentFile_; }

    // Puts "&Fichier" in host's menu bar: open and quit work from every child of the frame.
    void addFileMenuTo(MenuHost& host);

    void open();
    void save();
    void showInformation();
    void importPicture();
    void exportPng();
    // Opens path as "&Ouvrir" does once the dialog has answered.
    void openFile(const std::string& path);
    // Reads path through the general image reader and shows it as an open would.
    void importFile(const std::string& path);
    // The files opened last, most recent first.
    QStringList recentFiles() const;
    // The file the picture shown was read from (not the last one chosen, which may have been
    // refused); empty before the first picture.
    const std::string& shownFile() const { return shownFile_; }

    // The program's first parameter (nothing when empty): read as soon as the event loop runs,
    // while this window is in the frame, then drawn and described; RKAV and WKAV files are
    // handed over at once.
    void openCommandLineFile(const std::string& path);

  signals:
    // CurrentImage has been read again.
    void pictureChanged();
    // "&Ouvrir" of a .rkav or .wkav file, which their own windows open.
    void rkavOpened(const std::string& path);
    void wkavOpened(const std::string& path);
    // A save as RKAV of the picture shown, or as WKAV of the file source, which their own
    // windows write.
    void rkavSaveAsked(const kav::gui::RkavSaveRequest& request);
    void wkavSaveAsked(const std::string& source, const std::string& target);
    // "Quitter".
    void quitAsked();
    // A line for the frame's status bar (what a save wrote).
    void statusMessage(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The picture scrolls with the wheel and the keys too, through its scroll bars.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Fits the scroll bars to the picture and the window.
    void layoutPicture();
    // The constructor's parts, in the order it calls them.
    void createPictureArea();  // the picture, its frame and scroll bars, the start hint
    void createFileMenu();     // "&Fichier", with its keys and the files opened last
    enum class Reader { OwnFormat, General };
    bool handedToItsWindow(const std::string& path);
    void readInBackground(const std::string& path, Reader reader, bool fromCommandLine);
    void showReadPicture(const std::string& path, ReadPictureResult read, bool fromCommandLine);
    void showRefusal(const std::string& path, Reader reader, const Status& status);
    void placePicture(QImage drawing);
    void becomeActive();
    void layoutEdges();
    bool mayReplace(const std::string& name);
    void writeInBackground(const FileType& type, const std::string& name,
                           const PictureWriteOptions& options);
    void writePicture(const std::string& name,
                      const std::function<Status(const ProgressProc&)>& write);
    void handOverToRle(const std::string& target);
    // The file that saves propose and hand over: the one the picture shown was read from, or
    // before any picture the file last chosen (the command line's, or one handed over).
    const std::string& sourceFile() const;
    void rememberRecent(const std::string& path);
    void forgetRecent(const QString& path);
    void fillRecentMenu();
    void openRecent(const QString& path);

    ImageControl* pictureView_;  // the picture at (3, 3); replaced by every open
    QLabel* startHint_;          // how to start, over the empty area until the first picture
    QWidget* leftEdge_;          // the frame around the picture, in front of it
    QWidget* topEdge_;
    QWidget* bottomEdge_;
    QWidget* rightEdge_;
    QScrollBar* horizontalBar_;        // at the bottom
    QScrollBar* verticalBar_;          // at the right
    platform::FileDialog openDialog_;  // its file name is the file last chosen, which a save uses
    platform::FileDialog saveDialog_;
    platform::FileDialog importDialog_;
    platform::FileDialog exportDialog_;
    QMenu* fileMenu_;
    QAction* openAction_;
    QAction* importAction_;
    QAction* saveAction_;
    QAction* exportPngAction_;
    QAction* informationAction_;
    QMenu* recentMenu_;
    QAction* quitAction_;

    QualityDialog& quality_;
    std::shared_ptr<const sImage> picture_ = std::make_shared<const sImage>();
    sFichier currentFile_;
    ImageInfoDialog& infos_;
    bool pictureShown_ = false;        // false while pictureView_ is the empty control of the start
    bool commandLinePending_ = false;  // the command-line read counted but not yet started
    std::string shownFile_;            // the file the picture shown was read from
    bool shownIsBitmap_ = false;  // read by the bitmap reader, so the RLE window can read it too
    QStringList recent_;  // the files opened last, most recent first, as the settings keep them
};

}  // namespace kav::gui
