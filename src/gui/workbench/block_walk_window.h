#pragma once
// BlockWalkWindow, "Essais JPEG 1": the step-by-step DCT workbench. A bitmap is walked one 8x8
// block at a time, each block staying on show until "suivant"; the block's luminance goes by
// hand through the DCT, quantisation, dequantisation and inverse DCT in six editable grids, and
// the block as read and as rebuilt are shown enlarged. A colour panel converts one colour to Y,
// Cb, Cr and back, and "EQM" measures the mean squared error between two pictures.
//
// The walk is a small state machine: "Ouvrir" reads the picture (on a worker, in the busy state)
// and shows its first block; "suivant" moves to the next one and ends the walk after the last;
// "arrêter", closing this window and closing the frame end it; a click on the overview shows the
// block under the cursor and walks on from there. A second "Ouvrir" replaces the walk.
#include <QImage>
#include <QWidget>
#include <array>

#include "gui/common/file_dialog.h"
#include "image/image.h"

class QColorDialog;
class QGroupBox;
class QLabel;
class QFrame;
class QLineEdit;
class QPushButton;

namespace kav::gui {

class BlockGrid;
class BlockOverview;
class ImageControl;

class BlockWalkWindow : public QWidget {
    Q_OBJECT
  public:
    explicit BlockWalkWindow(QWidget* parent = nullptr);

    // True while a block waits for "suivant".
    bool Walking() const { return walking_; }
    // The picture walked; empty before any and after a picture that could not be read.
    const sImage& WalkedImage() const { return walkedImage; }

  public slots:
    // Ends the walk (the frame calls it as it closes).
    void stopWalk();

  private slots:
    void openAndWalk();
    void showNextBlock();
    void pickBlock(int column, int row);
    void transformBlock();
    void fillAutoTable();
    void quantiseBlock();
    void dequantiseBlock();
    void inverseTransformBlock();
    void pickColour();
    void convertColour();
    void compareTwoPictures();

  signals:
    // A block is on show and the walk now waits for "suivant".
    void BlockShown(int x0, int y0);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The constructor's parts, in the order it calls them.
    void createMatrices();      // The walk's buttons and the six matrices.
    void createBlockPicture();  // The block's picture, in a sunken frame.
    void createOverview();      // The overview of the picture and where the walk is.
    void createColourPanel();   // a colour, its Y Cb Cr, the colour rebuilt; and "EQM"
    void layOut();  // The matrices on the left, the buttons and the colour panel beside them.
    void connectButtons();     // Each button to its step.
    QFrame* bevel_ = nullptr;  // around the block's picture
    void startWalk();
    // Fills pixelGrid with the luminance of the block at index and shows it enlarged.
    void showBlock(int index);
    void showScratch(int x);
    // Greys the grids that came from the previous block, or makes target as stale as source.
    void markStale();
    void passStaleness(const BlockGrid& source, BlockGrid& target);
    // The line under the grids, shown while a stale grid holds numbers.
    void showStaleLine();
    // The grids made from the block's pixels, step by step.
    std::array<BlockGrid*, 4> derivedGrids() const {
        return {dctGrid, quantisedGrid, dequantisedGrid, rebuiltGrid};
    }
    int columns() const { return walkedImage.Width / 8; }
    int blockCount() const { return columns() * (walkedImage.Height / 8); }

    sImage walkedImage;  // the picture walked

    QPushButton* openButton;
    QPushButton* nextButton;
    QPushButton* stopButton;
    QPushButton* dctButton;
    QPushButton* quantiseButton;
    QLineEdit* tableFactorEdit;  // factor of the generated divisor table
    QPushButton* autoTableButton;
    QPushButton* dequantiseButton;
    QPushButton* inverseDctButton;
    BlockGrid* pixelGrid;        // luminance of the block's pixels
    BlockGrid* dctGrid;          // its DCT
    BlockGrid* divisorGrid;      // quantisation divisors
    BlockGrid* quantisedGrid;    // quantised coefficients
    BlockGrid* dequantisedGrid;  // dequantised coefficients
    BlockGrid* rebuiltGrid;      // rebuilt pixels
    ImageControl* blockPicture;  // 180 x 80: the block as read at x 0, as rebuilt at x 100
    QImage blockScratch;         // 8 x 8 scratch picture at the block's own size
    BlockOverview* overview;     // the whole picture, the block on show outlined
    QLabel* positionLabel;       // where the block on show lies
    QLabel* staleLabel;          // shown while a grid holds the previous block's numbers
    platform::FileDialog openDialog;
    platform::FileDialog compareDialog;

    QGroupBox* colourGroup;
    QLineEdit* redEdit;
    QLineEdit* greenEdit;
    QLineEdit* blueEdit;
    QPushButton* pickColourButton;
    QColorDialog* colourDialog;
    QPushButton* convertColourButton;
    QLineEdit* yEdit;
    QLineEdit* cbEdit;
    QLineEdit* crEdit;
    QLineEdit* rebuiltRedEdit;
    QLineEdit* rebuiltGreenEdit;
    QLineEdit* rebuiltBlueEdit;
    QPushButton* eqmButton;

    bool walking_ = false;
    int blockIndex_ = -1;  // the block on show, row by row from the top left; -1 before any
};

}  // namespace kav::gui
