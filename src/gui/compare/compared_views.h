#pragma once
// The comparison window's lower half: the original, one technique's decoded picture and their
// difference side by side, zoomed and panned together, with the difference's gain and colour
// map, and the values of the pixel under the cursor. The pictures are made on worker threads.
#include <QWidget>
#include <memory>
#include <optional>
#include <stop_token>

#include "gui/compare/comparison_plan.h"
#include "gui/compare/view_pictures.h"
#include "image/image.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace kav::gui {

class PictureView;
class SharedViewport;

class ComparedViews : public QWidget {
    Q_OBJECT
  public:
    explicit ComparedViews(QWidget* parent = nullptr);
    ~ComparedViews() override;

    // A new original (null for none): the decoded and difference views are emptied.
    void setOriginal(std::shared_ptr<const sImage> original);
    // Shows job's technique, named name: decoded on a worker thread, then shown.
    void showTechnique(const ComparisonJob& job, const QString& name);
    // The technique shown or being decoded.
    std::optional<techniques::Technique> technique() const;
    // A picture of the views is being made.
    bool isBusy() const { return tasks_ > 0; }
    // What the status line says for the picture pixel at pixel.
    QString pixelText(QPoint pixel) const;

    // The zoom and position every view of the picture follows, the bits' view's too.
    SharedViewport* sharedViewport() const { return viewport; }

  signals:
    // The status line's text for where the cursor is; empty when it is off the pictures.
    void statusChanged(const QString& text);

  private:
    // The constructor's parts, in the order it calls them.
    void createViews();      // The three pictures on one viewport, and their captions.
    void createControls();   // The difference's gain and colour map; the zoom and its buttons.
    void layOut();           // The pictures side by side, their controls below.
    void connectControls();  // Each control to what it changes.

    void changeDifferenceStyle();
    void makeDifference();
    void showHover(std::optional<QPoint> pixel);
    void updateZoomLabel();
    DifferenceStyle style() const;
    // Runs work on a worker thread and done(result) here, counting it as busy meanwhile.
    template <class Work, class Done>
    void inBackground(Work work, Done done);

    SharedViewport* viewport;
    PictureView* originalView;
    PictureView* decodedView;
    PictureView* differenceView;
    QLabel* decodedCaption;
    QLabel* differenceCaption;
    QSlider* gainSlider;  // 1..32
    QLabel* gainLabel;
    QCheckBox* heatMapBox;
    QPushButton* fitButton;
    QPushButton* actualSizeButton;
    QLabel* zoomLabel;

    std::shared_ptr<const sImage> original_;
    std::shared_ptr<const sImage> decoded_;
    std::optional<ComparisonJob> job_;
    std::stop_source decodeStop_;
    unsigned serial_ = 0;         // counts originals and techniques: older pictures are dropped
    int tasks_ = 0;               // background tasks not yet done
    bool differencing_ = false;   // a difference picture is being made
    DifferenceStyle shownStyle_;  // how the difference of decoded_ is shown
};

}  // namespace kav::gui
