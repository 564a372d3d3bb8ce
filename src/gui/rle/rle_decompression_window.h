#pragma once
// RleDecompressionWindow: the RKAV decompression window. Opens an RKAV file, describes it, decodes it with
// the decoder of its direction, shows the picture in RleDecodedPreview and saves it as a 24-bit bitmap.
#include <QWidget>
#include <cstdint>
#include <string>

#include "image/pixel_grid.h"
#include "platform/qt/file_dialog.h"
#include "rle/trle.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kav::gui {

class RleDecompressionWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RleDecompressionWindow(QWidget* parent = nullptr);

    QPushButton* BtnOpen;
    QLabel* LabelNv;  // name, height, width, size and colour bits of the last file opened
    QLabel* LabelHv;
    QLabel* LabelLv;
    QLabel* LabelTv;
    QLabel* LabelCv;
    QPushButton* BtnDecompress;
    QProgressBar* ProgressBar;  // moved by the decoders
    QPushButton* BtnSave;
    QPushButton* BtnSee;
    platform::FileDialog ODialog;
    platform::FileDialog SDialog;

    TRLE Record;                    // the file last opened
    PixGrid Decoded;                // the picture last decompressed; empty before the first
    std::int32_t DecodedWidth = 0;  // its record's width and height
    std::int32_t DecodedHeight = 0;

    // Reads the file named in ODialog and describes it; decompresses it at once when
    // decompress is true (the converter's "&Ouvrir"), whatever came of the reading.
    void LoadInformations(bool decompress);
    void BtnOpenClick();
    void BtnDecompressClick();
    void BtnSaveClick();
    void BtnSeeClick();
    // Draws the decoded picture in RleDecodedPreview.
    void Redessiner2();
    // Writes grid as a 24-bit bitmap; false when the file could not be written.
    Status SaveBMP(const PixGrid& grid, const std::string& fileName);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool placed_ = false;  // centred on the screen at its first showing
};

}  // namespace kav::gui
