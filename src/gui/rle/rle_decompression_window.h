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

    // Reads path as if it had been chosen in the open dialog, and describes it; decompresses it
    // next when decompressAfter is true (the converter's "&Ouvrir"), whatever came of the
    // reading.
    void readFile(const std::string& path, bool decompressAfter);
    // The record of the file last opened, and the picture last decompressed (empty before the
    // first).
    const TRLE& record() const { return record_; }
    const PixGrid& decoded() const { return decoded_; }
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
    // The constructor's parts, in the order it calls them.
    void createDecompressionGroup();  // open, decompress, the bar and save
    void createInfoGroup();           // what the file opened is
    void connectControls();           // each button to what it does
    // Reads the file named in the open dialog, as readFile does.
    void readChosenFile(bool decompressAfter);
    void Describe(const std::string& path);

    QPushButton* openButton_;
    QLabel* nameValue_;  // name, height, width, size and colour bits of the last file opened
    QLabel* heightValue_;
    QLabel* widthValue_;
    QLabel* sizeValue_;
    QLabel* coloursValue_;
    QPushButton* decompressButton_;
    QProgressBar* progressBar_;  // moved by the decoders
    QPushButton* saveButton_;
    QPushButton* showPictureButton_;
    platform::FileDialog openDialog_;
    platform::FileDialog saveDialog_;

    TRLE record_;                    // the file last opened
    std::string recordPath_;         // the file record_ was read from
    PixGrid decoded_;                // the picture last decompressed; empty before the first
    std::string decodedFrom_;        // the RKAV file decoded_ came from
    std::int32_t decodedWidth_ = 0;  // its record's width and height
    std::int32_t decodedHeight_ = 0;

    bool placed_ = false;  // centred on the screen at its first showing
    RleWindows family_;
};

}  // namespace kav::gui
