#pragma once
// The whole walked picture in small, with the block on show outlined; a click picks the block
// under the cursor.
#include <QImage>
#include <QRect>
#include <QWidget>

#include "image/image.h"

namespace kav::gui {

// A copy of image no larger than maxWidth x maxHeight, each pixel the one nearest its centre
// (safe on any thread). scale receives the picture's pixels per pixel of the copy.
QImage Thumbnail(const sImage& image, int maxWidth, int maxHeight, double& scale);

class BlockOverview : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 180;
    static constexpr int kMaxHeight = 135;

    explicit BlockOverview(QWidget* parent = nullptr);

    // The picture of pictureSize pixels, as Thumbnail made it; no block outlined.
    void SetPicture(const QImage& thumbnail, double scale, QSize pictureSize);
    // Outlines the 8 x 8 block whose top-left pixel is at topLeft; a null point outlines none.
    void SetBlock(QPoint topLeft);

    QSize sizeHint() const override;

  signals:
    // The user clicked inside the whole block at (column, row) of the walked picture.
    void BlockPicked(int column, int row);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage thumbnail_;
    double scale_ = 1;
    QSize pictureSize_;
    QPoint block_{-1, -1};
};

}  // namespace kav::gui
