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
#include <string>

#include "formats/file_types.h"
#include "image/image.h"
#include "image/status.h"
#include "platform/qt/file_dialog.h"
#include "platform/temp_files.h"

class QAction;
class QLabel;
class QMenu;
class QScrollBar;

namespace kav::gui {

class ImageControl;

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
    // commandLineFile: the program's first parameter, empty when none; it is read as soon as
    // the event loop runs, then drawn and described.
    explicit ConverterWindow(const std::string& commandLineFile, QWidget* parent = nullptr);
    ~ConverterWindow() override;

    sImage CurrentImage;
    sFichier CurrentFile;

    ImageControl* pictureView;  // the picture at (3, 3); replaced by every open
    QLabel* startHint;          // how to start, over the empty area until the first picture
    QWidget* leftEdge;          // the frame around the picture, in front of it
    QWidget* topEdge;
    QWidget* bottomEdge;
    QWidget* rightEdge;
    QScrollBar* horizontalBar;  // at the bottom
    QScrollBar* verticalBar;    // at the right
    platform::FileDialog openDialog;
    platform::FileDialog saveDialog;
    platform::FileDialog importDialog;
    platform::FileDialog exportDialog;
    QMenu* fileMenu;
    QAction* openAction;
    QAction* importAction;
    QAction* saveAction;
    QAction* exportPngAction;
    QAction* informationAction;
    QMenu* recentMenu;
    QAction* quitAction;

    void open();
    void save();
    void showInformation();
    void importPicture();
    void exportPng();
    // Fits the scroll bars to the picture and the window.
    void layoutPicture();
    // Opens path as "&Ouvrir" does once the dialog has answered.
    void openFile(const std::string& path);
    // Reads path through the general image reader and shows it as an open would.
    void importFile(const std::string& path);
    // The files opened last, most recent first.
    QStringList recentFiles() const;
    // The file the picture shown was read from (not the last one chosen, which may have been
    // refused); empty before the first picture.
    const std::string& shownFile() const { return shownFile_; }

  signals:
    // CurrentImage has been read again.
    void pictureChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The picture scrolls with the wheel and the keys too, through its scroll bars.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    enum class Reader { OwnFormat, General };
    void openCommandLineFile(const std::string& path);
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
    void rememberRecent(const std::string& path);
    void forgetRecent(const QString& path);
    void fillRecentMenu();
    void openRecent(const QString& path);

    bool pictureShown_ = false;        // false while pictureView is the empty control of the start
    bool commandLinePending_ = false;  // the command-line read counted but not yet started
    std::string shownFile_;            // the file the picture shown was read from
    bool shownIsBitmap_ = false;  // read by the bitmap reader, so the RLE window can read it too
    platform::TempFile rleSource_;
    QStringList recent_;  // the files opened last, most recent first, as the settings keep them  //
                          // the picture handed to the RLE window, while it reads it
};

// The name a save proposes: the file name without its folder and without the text from its
// last dot.
std::string ProposedSaveName(const std::string& lastOpened);
// name with extension appended unless it already ends in it, in any letter case.
std::string WithExtension(const std::string& name, const std::string& extension);

}  // namespace kav::gui
