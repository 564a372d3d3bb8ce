#pragma once
// RleDecompressionWindow: the RKAV decompression window. Opens an RKAV file, describes it,
// decodes it with the decoder of its direction, shows the picture in RleDecodedPreview and saves
// it as a 24-bit bitmap. Reading, decoding and saving run on a worker thread.
#include <QWidget>
#include <cstdint>
#include <string>

#include "gui/common/file_dialog.h"
#include "gui/rle/rle_windows.h"
#include "image/pixel_grid.h"
#include "rle/trle.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kav::gui {

class RleDecompressionWindow : public QWidget {
    Q_OBJECT
  public:
    // Lets this window reach the other windows of run-length coding.
    void join(const RleWindows& family) { family_ = family; }
    explicit RleDecompressionWindow(QWidget* parent = nullptr);

    QPushButton* openButton;
    QLabel* nameValue;  // name, height, width, size and colour bits of the last file opened
    QLabel* heightValue;
    QLabel* widthValue;
    QLabel* sizeValue;
    QLabel* coloursValue;
    QPushButton* decompressButton;
    QProgressBar* progressBar;  // moved by the decoders
    QPushButton* saveButton;
    QPushButton* showPictureButton;
    platform::FileDialog openDialog;
    platform::FileDialog saveDialog;

    TRLE Record;                    // the file last opened
    PixGrid Decoded;                // the picture last decompressed; empty before the first
    std::int32_t DecodedWidth = 0;  // its record's width and height
    std::int32_t DecodedHeight = 0;

    // Reads the file named in openDialog and describes it; decompresses it next when
    // decompressAfter is true (the converter's "&Ouvrir"), whatever came of the reading.
    void readChosenFile(bool decompressAfter);
    // Draws the decoded picture in RleDecodedPreview.
    void drawDecodedPicture();
    // Writes grid as a 24-bit bitmap. Safe on a worker thread.
    static Status WriteBitmap(const PixGrid& grid, const std::string& fileName);

  public slots:
    void chooseFile();
    void decompress();
    void saveBitmap();
    void showPicture();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Describe(const std::string& path);

    bool placed_ = false;  // centred on the screen at its first showing
    RleWindows family_;
};

}  // namespace kav::gui
