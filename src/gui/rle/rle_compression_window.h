#pragma once
// RleCompressionWindow: the RLE compression window. Loads a bitmap as a grid of its own, describes it, lets
// the user choose the directions and the repeat threshold K, and opens the results window
// (RleResultsWindow) that compresses it; it also brings up the source preview (RleSourcePreview) and the
// decompression window (RleDecompressionWindow). The source image and the options live here and are read by
// RleResultsWindow and RleSourcePreview.
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <string>

#include "image/pixel_grid.h"
#include "platform/qt/file_dialog.h"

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
    PixGrid Grid;                // empty until a bitmap has been loaded
    bool Horz = false;           // the four options, copied when compression starts
    bool Vert = false;
    bool Affl = false;
    bool Carres = false;
    std::uint8_t K = 2;  // repeat threshold, 1 to 9
};

class RleCompressionWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RleCompressionWindow(QWidget* parent = nullptr);

    RleSource Source;

    QPushButton* BtnLoad;
    QLabel* LabelN;  // name, height, width, size, colours of the loaded bitmap
    QLabel* LabelH;
    QLabel* LabelW;
    QLabel* LabelS;
    QLabel* LabelC;
    QCheckBox* CheckHorz;
    QCheckBox* CheckVert;
    QCheckBox* CheckAffl;  // no compression attached: always disabled
    QCheckBox* CheckBox1;  // likewise ("Carrés 4x4")
    QSpinBox* SpinK;       // 1 to 9
    QPushButton* BtnCompress;
    QCheckBox* CheckAuto;
    LinkLabel* LShowBMP;
    LinkLabel* LShowDecompress;
    QStatusBar* StatusBar;
    QLabel* StatusPanel;  // the status bar's one panel: the loaded bitmap's path
    platform::FileDialog OPDialog;

    void BtnLoadClick();
    // The converter's "save as RKAV": loads bitmap without asking, proposes target to the results
    // window's save dialog and compresses at once, both ways with K = 2.
    void LoadAndCompress(const std::string& bitmap, const std::string& target);
    void BtnCompressClick();
    void LShowBMPClick();
    void LShowDecompressClick();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceStatusBar();
    bool ReadBitmap(const std::string& path);
    void ShowDescription(const std::string& path);
};

}  // namespace kav::gui
