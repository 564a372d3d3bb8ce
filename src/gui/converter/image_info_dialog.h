#pragma once
// ImageInfoDialog and ShowImageInfo: the image information table, shown modally.
#include <QDialog>

#include "image/image.h"

class QPushButton;
class QTableWidget;

namespace kav::gui {

class ImageInfoDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ImageInfoDialog(QWidget* parent = nullptr);

    // Back to the six rows at rest, and closed with the OK result.
    void acknowledge();
    // The rows of Image and FileInfo, the extra ones listed once (their labels are emptied).
    void describe(const sImage& Image, sFichier& FileInfo);

  private:
    // Widens the columns, and the dialog with them, so that no label or value is cut.
    void fitToContents();

    QTableWidget* table_;  // two columns, six rows at rest, labels in column 0
    QPushButton* okButton_;
};

// Fills dialog from Image and FileInfo and shows it modally. The extra rows of FileInfo
// are listed once: their labels are emptied.
void ShowImageInfo(ImageInfoDialog& dialog, const sImage& Image, sFichier& FileInfo);

}  // namespace kav::gui
