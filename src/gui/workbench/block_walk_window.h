#pragma once
// BlockWalkWindow, "Essais JPEG 1": the step-by-step DCT workbench. A bitmap is walked one 8x8 block
// at a time, each block waiting for "suivant"; the block's luminance goes by hand through the
// DCT, quantisation, dequantisation and inverse DCT in six editable grids, and the block as
// read and as rebuilt are shown enlarged. A colour panel converts one colour to Y, Cb, Cr and
// back, and "EQM" measures the mean squared error between two pictures.
#include <QImage>
#include <QWidget>

#include "image/image.h"
#include "platform/qt/file_dialog.h"

class QColorDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kav::gui {

class BlockGrid;
class ImageControl;

class BlockWalkWindow : public QWidget {
    Q_OBJECT
  public:
    explicit BlockWalkWindow(QWidget* parent = nullptr);

    sImage Image;            // the picture walked, and the first picture of a comparison
    sImage SecondImage;      // the second picture of a comparison, emptied after it
    bool NextBlock = false;  // set by "suivant"; the stop flag is JpegWalkStop()

    QPushButton* btnOuvrir;
    QPushButton* btnSuivant;
    QPushButton* btnArreter;
    QPushButton* btnDCT;
    QPushButton* btnQuant;
    QLineEdit* Edit10;  // factor of the generated divisor table
    QPushButton* btnQuAuto;
    QPushButton* btnDequant;
    QPushButton* btnIDCT;
    BlockGrid* StringGrid1;  // luminance of the block's pixels
    BlockGrid* StringGrid2;  // its DCT
    BlockGrid* StringGrid3;  // quantisation divisors
    BlockGrid* StringGrid4;  // quantised coefficients
    BlockGrid* StringGrid5;  // dequantised coefficients
    BlockGrid* StringGrid6;  // rebuilt pixels
    ImageControl* Image1;    // 180 x 80: the block as read at x 0, as rebuilt at x 100
    QImage Image2;           // 8 x 8 scratch picture at the block's own size
    platform::FileDialog dlgOpen;
    platform::FileDialog dlgOpen2;

    QGroupBox* GroupBox1;  // the colour panel
    QLineEdit* Edit3;      // red
    QLineEdit* Edit4;      // green
    QLineEdit* Edit5;      // blue
    QPushButton* btnChargerLC;
    QColorDialog* ColorDialog1;
    QPushButton* btnTransfoLC;
    QLineEdit* Edit6;      // Y
    QLineEdit* Edit7;      // Cb
    QLineEdit* Edit8;      // Cr
    QLineEdit* Edit1;      // red rebuilt
    QLineEdit* Edit2;      // green rebuilt
    QLineEdit* Edit9;      // blue rebuilt
    QPushButton* Button1;  // "EQM"

    void btnOuvrirClick();
    void btnSuivantClick();
    void btnArreterClick();
    void btnDCTClick();
    void btnQuAutoClick();
    void btnQuantClick();
    void btnDequantClick();
    void btnIDCTClick();
    void btnChargerLCClick();
    void btnTransfoLCClick();
    void Button1Click();

    // Shows every whole 8x8 block of image, rows from the top and blocks from the left, each
    // until "suivant"; ends at once when the stop flag is found set.
    void WalkBlocks(const sImage& image);
    // Fills StringGrid1 with the luminance of block and shows it enlarged.
    void ShowBlock(const sImage& image, const QRect& block);

  signals:
    // A block is on show and the walk now waits for "suivant".
    void BlockShown(int x0, int y0);

  protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose

  private:
    void ShowScratch(int x);
};

}  // namespace kav::gui
