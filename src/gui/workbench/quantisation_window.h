#pragma once
// QuantisationWindow, "Essais JPEG 2": the quantisation and subsampling workbench. A picture is
// shown in the upper picture and, in the lower one, the same picture after a whole-picture
// treatment: quantisation of every 8x8 block with editable luminance and chrominance tables, or
// subsampling of the luminance, the chrominance or both at a chosen scale. "Zoom" copies both
// pictures, enlarged, into the zoom window.
//
// The pictures are canvases of their own, at least 400 x 226 pixels and large enough for the
// picture and the blocks that reach past it; where nothing was drawn they show the background,
// and the treatments read them as drawn. Reading, drawing and every treatment run on a worker
// in the busy state, on copies of the pictures; the result is shown when it is complete.
#include <QImage>
#include <QWidget>
#include <functional>

#include "gui/common/file_dialog.h"
#include "gui/workbench/treatments.h"
#include "image/image.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace kav::gui {

class BlockGrid;
class ImageControl;
class ZoomWindow;

class QuantisationWindow : public QWidget {
    Q_OBJECT
  public:
    explicit QuantisationWindow(QWidget* parent = nullptr);
    // The window that "Zoom" fills; without one, "Zoom" does nothing.
    void setZoomWindow(ZoomWindow* zoom) { zoomWindow_ = zoom; }

    // The picture opened; the treatments take only its size.
    const sImage& OpenedImage() const { return openedImage; }

  private slots:
    void openPicture();
    void zoom();
    void fillLuminanceTable();
    void fillChrominanceTable();
    void quantise();
    void subsampleBoth();
    void subsampleLuminance();
    void subsampleChrominance();

  private:
    // The constructor's parts, in the order it calls them.
    void createPicturePanel();  // The picture as opened above the treated one.
    void createControlPanel();  // The panel on the right, with "Ouvrir", "Zoom" and its factor.
    void createQuantisationGroup();  // The two quantisation tables and their buttons.
    void createSubsamplingGroup();   // The colour subsampling buttons and the scale.
    void layOut();                   // The pictures on the left, the controls on the right.
    void nameControls();             // The design's names of the controls.
    void connectButtons();           // Each button to its treatment.
    using Treatment = std::function<void(const QImage& source, QImage& target)>;
    // Runs treatment on a worker over copies of the pictures, shows its result in the lower
    // picture, then calls after().
    void treat(Treatment treatment, std::function<void()> after = {});
    void subsample(Subsampling kind, bool clearFirst);
    void showPictureSizes();
    sImage openedImage;

    QWidget* picturePanel;         // left: the two pictures
    ImageControl* sourcePicture;   // the picture as opened
    ImageControl* treatedPicture;  // the result of the last treatment
    QWidget* controlPanel;         // right: the controls
    QPushButton* openButton;
    QPushButton* zoomButton;
    QLineEdit* zoomFactorEdit;
    QGroupBox* quantisationGroup;
    QLabel* luminanceLabel;
    QLineEdit* luminanceFactorEdit;     // factor of the luminance table
    QPushButton* luminanceTableButton;  // "Qualité auto", luminance
    BlockGrid* luminanceGrid;           // luminance divisors
    QLabel* chrominanceLabel;
    QLineEdit* chrominanceFactorEdit;     // factor of the chrominance table
    QPushButton* chrominanceTableButton;  // "Qualité auto", chrominance
    BlockGrid* chrominanceGrid;           // chrominance divisors
    QPushButton* quantiseButton;
    QGroupBox* subsamplingGroup;
    QPushButton* subsampleBothButton;         // "Lum + Chrom"
    QPushButton* subsampleLuminanceButton;    // "Lum"
    QPushButton* subsampleChrominanceButton;  // "Chrom"
    QLabel* scaleLabel;
    QLineEdit* scaleEdit;  // subsampling scale
    platform::FileDialog openDialog;
    QScrollArea* sourceArea_;
    QScrollArea* treatedArea_;
    ZoomWindow* zoomWindow_ = nullptr;
};

}  // namespace kav::gui
