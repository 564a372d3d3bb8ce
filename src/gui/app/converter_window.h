#pragma once
// ConverterWindow: the file converter. Opens a bitmap, JKAV or PKAV file into CurrentImage and
// CurrentFile, shows it framed at (3, 3) with its own scroll bars, describes it, and saves it
// as any kind; RKAV and WKAV files go to the RLE and LZW windows. A file dropped on the
// window opens as "&Ouvrir" would.
#include <QWidget>
#include <string>

#include "formats/file_types.h"
#include "image/image.h"
#include "platform/qt/file_dialog.h"

class QAction;
class QMenu;
class QScrollBar;

namespace kav::gui {

class ImageControl;

class ConverterWindow : public QWidget {
    Q_OBJECT
  public:
    // commandLineFile: the program's first parameter, empty when none; it is read at once.
    explicit ConverterWindow(const std::string& commandLineFile, QWidget* parent = nullptr);

    sImage CurrentImage;
    sFichier CurrentFile;

    ImageControl* ImageAff;  // the picture at (3, 3); replaced by every open
    QWidget* Shape1;         // left, top, bottom and right edges of the frame
    QWidget* Shape2;
    QWidget* Shape3;
    QWidget* Shape4;
    QScrollBar* ScrollBar1;  // horizontal, at the bottom
    QScrollBar* ScrollBar2;  // vertical, at the right
    platform::FileDialog dlgOpen;
    platform::FileDialog dlgSave;
    QMenu* miFichier;
    QAction* miOuvrir;
    QAction* miEnreg;
    QAction* Informations1;

    void btnOuvrirClick();
    void btnEnregClick();
    void Informations1Click();
    void FormResize();
    // Opens path as "&Ouvrir" does once the dialog has answered.
    void OpenChosenFile(const std::string& path);

  signals:
    // CurrentImage has been read again.
    void pictureChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void FormCreate(const std::string& commandLineFile);
    void ReplaceImageControl();
    void LayoutEdges();
    bool SaveAs(const FileType& type, const std::string& name);

    bool pictureShown_ = false;  // false while ImageAff is the empty control of the start
};

// The name a save proposes: the file name without its folder and without the text from its
// last dot.
std::string ProposedSaveName(const std::string& lastOpened);
// name with extension appended unless it already ends in it, in any letter case.
std::string WithExtension(const std::string& name, const std::string& extension);

}  // namespace kav::gui
