#pragma once
// The comparison window's "Où vont les bits": for the technique shown, the bits of its file
// per block as a colour over the picture (zoomed and panned with the other views), a picture
// of what is inside the technique and a chart of its own figures; the cursor over a block
// tells its bits and its parts. Everything is made on a worker thread, only while the view is
// on show (a technique chosen while it is hidden is accounted for when it comes up), and a
// new picture or technique drops what is being made for the old one.
#include <QWidget>
#include <memory>
#include <optional>
#include <stop_token>

#include "gui/compare/bits_pictures.h"
#include "gui/compare/comparison_plan.h"
#include "image/image.h"

class QLabel;

namespace kav::gui {

class PictureView;
class SharedViewport;

class BitsView : public QWidget {
    Q_OBJECT
  public:
    // viewport: the one the other views zoom and pan with.
    explicit BitsView(SharedViewport* viewport, QWidget* parent = nullptr);
    ~BitsView() override;

    // A new original (null for none): what was shown goes.
    void setOriginal(std::shared_ptr<const sImage> original);
    // Accounts for job's technique, named name, on a worker thread, then shows it.
    void showTechnique(const ComparisonJob& job, const QString& name);
    bool isBusy() const { return tasks_ > 0; }
    // What the status line says for the picture pixel at pixel: its block's bits and parts.
    QString blockText(QPoint pixel) const;

  signals:
    void statusChanged(const QString& text);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void start();
    void clear(const QString& placeholder);
    void show(BitsPictures pictures);

    QLabel* mapCaption;
    PictureView* mapView;
    QLabel* insideCaption;
    PictureView* insideView;
    QLabel* chartLabel;
    QLabel* summaryLabel;

    std::shared_ptr<const sImage> original_;
    std::optional<ComparisonJob> job_;
    bool pending_ = false;  // job_ waits for the view to be shown
    std::shared_ptr<const explain::Account> account_;
    std::stop_source stop_;
    unsigned serial_ = 0;  // counts originals and techniques: older results are dropped
    int tasks_ = 0;
};

}  // namespace kav::gui
