#pragma once
// RlePreviewWindow: the base of the two RLE previews (RleSourcePreview, RleDecodedPreview). A tool window with nothing
// on it but its picture: a client area of (width + 10) x (height + 10) pixels with the image 5
// pixels inside every edge, held in a QImage and written row by row. A click repaints it.
#include <QImage>
#include <QWidget>

#include "image/pixel_grid.h"

namespace kav::gui {

class RlePreviewWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMargin = 5;  // blank pixels around the picture

    RlePreviewWindow(const char* caption, QWidget* parent);

    // Clears the picture and sizes the client area for a width x height image, then draws
    // the first width columns and height rows of grid, if it is given and not empty.
    void Paint(std::int32_t width, std::int32_t height, const PixGrid* grid);

    // What the window shows: the whole client area.
    const QImage& Picture() const { return picture_; }

    // A click on the window: each preview draws its own picture again.
    virtual void FormClick() = 0;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QImage picture_;
    bool placed_ = false;  // centred on the screen at its first showing
};

}  // namespace kav::gui
