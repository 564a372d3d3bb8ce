#pragma once
// Views of pictures of one size that zoom and pan together: a SharedViewport holds the zoom and
// the picture point at the views' top-left corner, and every PictureView paints through it.
// Ctrl + wheel zooms about the cursor (up to 3200 %, where pixels show as squares), the wheel
// scrolls, dragging pans; the pixel under the cursor is reported.
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QWidget>
#include <map>
#include <optional>

namespace kav::gui {

class SharedViewport : public QObject {
    Q_OBJECT
  public:
    static constexpr double kMaxZoom = 32;

    using QObject::QObject;

    double zoom() const { return zoom_; }       // screen pixels per picture pixel
    QPointF origin() const { return origin_; }  // picture point at the views' top-left
    bool fitting() const { return fitting_; }
    QSize pictureSize() const { return picture_; }

    // The size of the pictures, and of a view on show (until it is hidden or destroyed); the
    // views' size is the smallest of them, so that a fitted picture fits in each even when a
    // layout gives them sizes a pixel apart. A fitting viewport fits again.
    void setPictureSize(QSize size);
    void setViewSize(const QWidget* view, QSize size);
    void removeView(const QWidget* view);
    // Zooms by factor keeping the picture point under viewPoint in place.
    void zoomAt(double factor, QPointF viewPoint);
    // Sets the zoom about the views' centre (1: one screen pixel per picture pixel).
    void setZoom(double zoom);
    // Shows the whole picture, and keeps doing so when the sizes change, until the next zoom.
    void fit();
    void panBy(QPointF viewDelta);

    QPointF toPicture(QPointF viewPoint) const;
    QPointF toView(QPointF picturePoint) const;

  signals:
    void changed();

  private:
    double fitZoom() const;
    double minZoom() const;
    void place(double zoom, QPointF origin);
    void viewsChanged();

    QSize picture_;
    std::map<const QWidget*, std::optional<QSize>> views_;  // nullopt: hidden
    QSize view_;                                            // the smallest of views_
    double zoom_ = 1;
    QPointF origin_;
    bool fitting_ = true;
};

class PictureView : public QWidget {
    Q_OBJECT
  public:
    explicit PictureView(SharedViewport* viewport, QWidget* parent = nullptr);

    // The picture shown; a null image shows the placeholder text instead.
    void setImage(QImage image);
    const QImage& image() const { return image_; }
    void setPlaceholder(const QString& text);

  signals:
    // The picture pixel under the cursor, or nullopt when the cursor leaves the picture.
    void hovered(std::optional<QPoint> pixel);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void reportHover(QPointF viewPoint);

    SharedViewport* viewport_;
    QImage image_;
    QString placeholder_;
    std::optional<QPointF> dragFrom_;
};

}  // namespace kav::gui
