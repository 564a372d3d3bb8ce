#pragma once
// RleCompressionWindow: the RLE compression window. Loads a bitmap (or any picture the general
// reader knows) as a grid of its own, describes it, lets the user choose the directions and the
// repeat threshold K, and opens the results window (RleResultsWindow) that compresses it; it also
// brings up the source preview (RleSourcePreview) and the decompression window
// (RleDecompressionWindow). The source image and the options live here and are read by
// RleResultsWindow and RleSourcePreview.
#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <string>

#include "gui/common/file_dialog.h"
#include "gui/rle/rle_windows.h"
#include "image/pixel_grid.h"
#include "image/status.h"
#include "platform/temp_files.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QStatusBar;

namespace kav::gui {

class LinkLabel;

// The bitmap being compressed and the options of the last compression.
struct RleSource {
    std::int32_t Height = 0;     // rows
    std::int32_t Width = 0;      // columns
    std::int32_t FileSize = 0;   // bytes of the bitmap file
    std::int32_t ColorBits = 0;  // bits per pixel of the bitmap
    std::string Path;            // the user's file the picture came from, as the window names it
    PixGrid Grid;                // empty until a bitmap has been loaded
    bool Horz = false;           // the four options, copied when compression starts
    bool Vert = false;
    bool Affl = false;
    bool Carres = false;
    std::uint8_t K = 2;  // repeat threshold, 1 to 9
};

// What a worker read from a picture file: the source (its grid empty when the file was
// refused), the reader's status, and the preview's picture when one was asked for.
struct RleLoadedPicture {
    RleSource source;
    Status status;
    QImage picture;
};

class RleCompressionWindow : public QWidget {
    Q_OBJECT
  public:
    // Lets this window reach the other windows of run-length coding.
    void join(const RleWindows& family) { family_ = family; }
    explicit RleCompressionWindow(QWidget* parent = nullptr);

    // The bitmap loaded and the options of the last compression, which the results window
    // compresses and the source preview draws.
    const RleSource& source() const { return source_; }
    // "Démarrage automatique": the results window compresses as soon as it is shown.
    bool startsByItself() const;

    // Reads path: a .bmp through the bitmap reader, any other picture the general reader knows
    // through that one (24 bits, the file's size). Safe on a worker thread; the preview's
    // picture is made too when background is valid.
    static RleLoadedPicture ReadSourcePicture(const std::string& path, QColor background);

    // The converter's "save as RKAV": loads bitmap without asking, proposes target to the results
    // window's save dialog and compresses at once, both ways with K = 2. The bitmap is read on a
    // worker thread once this has returned. When it is a temporary copy of the user's picture,
    // pass its handle as keep (it stays until read) and the user's file as shownName: the
    // window then names that file, and its open dialog keeps proposing the user's last choice.
    void LoadAndCompress(const std::string& bitmap, const std::string& target,
                         const std::string& shownName = {}, platform::TempFile keep = {});

  public slots:
    void openBitmap();
    void compress();
    void showSourcePreview();
    void showDecompressionWindow();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The constructor's parts, in the order it calls them.
    void createSourceGroups();      // "Ouvrir une image BMP" and what the picture opened is.
    void createOptionsGroup();      // The compression's options: directions and threshold.
    void createCompressionGroup();  // "Compresser" and the automatic start.
    void createViewLinks();         // The links to the source picture and to the decompression.
    void createNotes();             // The notes under the controls.
    void createStatusBar();         // The status bar at the bottom.
    void connectControls();         // Each control to what it does.
    void PlaceStatusBar();
    // Takes what a worker read; false (and nothing changed) when the file was refused.
    bool TakeLoaded(RleLoadedPicture& loaded, const std::string& shownPath);
    void ShowDescription(const std::string& path);

    RleSource source_;
    QPushButton* openButton_;
    QLabel* nameValue_;  // name, height, width, size, colours of the loaded bitmap
    QLabel* heightValue_;
    QLabel* widthValue_;
    QLabel* sizeValue_;
    QLabel* coloursValue_;
    QCheckBox* horizontalCheck_;
    QCheckBox* verticalCheck_;
    QCheckBox* joinedCheck_;   // "Affilée": no compression attached, always disabled
    QCheckBox* squaresCheck_;  // likewise ("Carrés 4x4")
    QSpinBox* thresholdSpin_;  // K, 1 to 9
    QPushButton* compressButton_;
    QCheckBox* autoStartCheck_;
    LinkLabel* showBitmapLink_;
    LinkLabel* showDecompressionLink_;
    QStatusBar* statusBar_;
    QLabel* statusPanel_;  // the status bar's one panel: the loaded bitmap's path
    platform::FileDialog openDialog_;
    RleWindows family_;
};

}  // namespace kav::gui
