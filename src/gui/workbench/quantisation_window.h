#pragma once
// QuantisationWindow, "Essais JPEG 2": the quantisation and subsampling workbench. A bitmap is shown in
// the upper picture and, in the lower one, the same bitmap after a whole-picture treatment:
// quantisation of every 8x8 block with editable luminance and chrominance tables, or
// subsampling of the luminance, the chrominance or both at a chosen scale. "Zoom" copies both
// pictures, enlarged, into the zoom window.
//
// The pictures are canvases of their own, at least 400 x 226 pixels and large enough for the
// picture and the blocks that reach past it; where nothing was drawn they show the background,
// and the treatments read them as drawn.
#include <QWidget>

#include "gui/workbench/treatments.h"
#include "image/image.h"
#include "platform/qt/file_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace kav::gui {

class BlockGrid;
class ImageControl;

class QuantisationWindow : public QWidget {
    Q_OBJECT
  public:
    explicit QuantisationWindow(QWidget* parent = nullptr);

    sImage Image;  // the picture opened; the treatments take only its size

    QWidget* Panel2;       // left: the two pictures
    ImageControl* Image1;  // the picture as opened
    ImageControl* Image2;  // the result of the last treatment
    QWidget* Panel1;       // right: the controls
    QPushButton* Button6;  // "Ouvrir"
    QPushButton* Button7;  // "Zoom"
    QLineEdit* Edit3;      // zoom factor
    QGroupBox* GroupBox1;  // "Quantification"
    QLabel* Label1;
    QLineEdit* Edit1;        // factor of the luminance table
    QPushButton* Button2;    // "Qualité auto", luminance
    BlockGrid* StringGrid1;  // luminance divisors
    QLabel* Label2;
    QLineEdit* Edit2;        // factor of the chrominance table
    QPushButton* Button3;    // "Qualité auto", chrominance
    BlockGrid* StringGrid2;  // chrominance divisors
    QPushButton* Button5;    // "Quantification"
    QGroupBox* GroupBox2;    // "Luminance - chrominance "
    QPushButton* Button1;    // "Lum + Chrom"
    QPushButton* Button8;    // "Lum"
    QPushButton* Button9;    // "Chrom"
    QLabel* Label3;
    QLineEdit* Edit5;  // subsampling scale
    platform::FileDialog dlgOpen;

    void Button6Click();
    void Button7Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button1Click();
    void Button8Click();
    void Button9Click();

  private:
    void FitPictures();
    void Subsample(Subsampling kind, bool clearFirst);
    QScrollArea* scroll1_;
    QScrollArea* scroll2_;
};

}  // namespace kav::gui
