#pragma once
// RlePreviewWindow: the base of the two RLE previews (RleSourcePreview, RleDecodedPreview). A tool
// window with nothing on it but its picture: (width + 10) x (height + 10) pixels with the image 5
// pixels inside every edge. The window takes the picture's size when it fits the screen, and
// otherwise the screen's available area, the picture scrolling inside it. A click draws the
// picture again.
#include <QImage>
#include <QWidget>

#include "image/pixel_grid.h"

class QScrollArea;

namespace kav::gui {

class RlePreviewWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMargin = 5;  // blank pixels around the picture

    RlePreviewWindow(const char* caption, QWidget* parent);

    // The picture of a width x height image: background everywhere, then the first width columns
    // and height rows of grid (when it is given and not empty) 5 pixels inside. Safe on any
    // thread, so that a worker can build it.
    static QImage MakePicture(std::int32_t width, std::int32_t height, const PixGrid* grid,
                              QColor background);

    // Shows picture (made by MakePicture) and sizes the window for it.
    void SetPicture(QImage picture);
    // Makes the picture of grid here and shows it.
    void Paint(std::int32_t width, std::int32_t height, const PixGrid* grid);

    // What the window shows: the whole picture, margins included.
    const QImage& Picture() const { return picture_; }

    QColor Background() const;

    // A click on the window: each preview draws its own picture again.
    virtual void redraw() = 0;

  protected:
    void showEvent(QShowEvent* event) override;
    // Clicks on the picture reach the window too: the picture and its scrolling area pass them on.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void FitToScreen();

    QImage picture_;
    QScrollArea* scroll_;
    bool placed_ = false;  // centred on the screen at its first showing
};

}  // namespace kav::gui
