#pragma once
// An image control: a widget that shows a picture held in a QImage, at its top-left corner,
// drawn through a canvas (platform::ImageCanvas) whose rows go straight into the scan lines.
#include <QImage>
#include <QWidget>

#include "gui/common/image_canvas.h"

namespace kav::gui {

class ImageControl : public QWidget {
    Q_OBJECT
  public:
    explicit ImageControl(QWidget* parent = nullptr);

    // Gives the picture width x height pixels filled with fill; the widget keeps its size.
    void SetPictureSize(int width, int height, QColor fill = Qt::white);
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }
    // A canvas over the picture; call update() after drawing.
    platform::ImageCanvas Canvas() { return platform::ImageCanvas(picture_); }
    // When on, the picture grows (white) to cover the widget whenever the widget grows, as a
    // pane that is painted by coordinates expects.
    void SetAutoGrow(bool on);

  signals:
    void DoubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void GrowToWidget();

    QImage picture_;
    bool autoGrow_ = false;
};

}  // namespace kav::gui
