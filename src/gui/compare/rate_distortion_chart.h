#pragma once
// The rate-distortion chart: bits per pixel across (on a base-2 scale, so that half a bit and
// twenty bits both find room), PSNR or SSIM up; every technique with a quality as a curve over
// its qualities (its legend entry shows or hides it), its default as a separate point, the
// lossless techniques as points on the top edge. Hovering a point tells its technique and
// values; clicking it chooses that technique.
#include <QChartView>
#include <QPointer>
#include <optional>
#include <set>
#include <vector>

#include "techniques/runner.h"

class QGraphicsSimpleTextItem;

namespace kav::gui {

class RateDistortionChart : public QChartView {
    Q_OBJECT
  public:
    enum class Measure { Psnr, Ssim };

    explicit RateDistortionChart(QWidget* parent = nullptr);

    // Replaces every point: the curves' points (JKAV and JPEG results at any quality) and the
    // lossless techniques' results; results without measures are left out.
    void setPoints(const std::vector<techniques::TechniqueResult>& curves,
                   const std::vector<techniques::TechniqueResult>& lossless);
    void setMeasure(Measure measure);
    Measure measure() const { return measure_; }
    // The picture measured, named in the chart's title (and so in its exports).
    void setPictureName(const QString& name);
    QString title() const;

    // The technique of the point nearest to position (in this widget) within a few pixels.
    std::optional<techniques::Technique> techniqueAt(QPoint position) const;
    // Where technique's point is shown, in this widget; nullopt when it has no point.
    std::optional<QPoint> positionOf(const techniques::Technique& technique) const;
    // What hovering position shows; empty away from every point.
    QString toolTipAt(QPoint position) const;
    // The points of a family's curve (its default point included).
    int pointCount(techniques::Family family) const;
    // Whether a lossy technique's curve is shown; a click on its legend entry toggles it.
    bool curveShown(techniques::Family family) const;
    // What a click on a curve's legend entry does.
    void clickLegendEntry(techniques::Family family);

    // The chart as it is shown, as a picture at twice the screen's resolution, or as SVG.
    QImage toImage() const;
    QByteArray toSvg() const;

  signals:
    void techniqueChosen(const kav::techniques::Technique& technique);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    struct Point {
        techniques::Technique technique;
        QString name;
        double bits = 0;
        double psnr = 0;
        double ssim = 0;
        bool lossless = false;
    };
    void rebuild();
    void placeLabels();
    double topEdge() const;
    QPointF valueOf(const Point& point) const;
    const Point* pointAt(QPoint position) const;
    QString describe(const Point& point) const;

    std::vector<Point> points_;
    Measure measure_ = Measure::Psnr;
    std::vector<QGraphicsSimpleTextItem*> labels_;  // the lossless points' names
    std::set<techniques::Family> hiddenCurves_;     // by a click on their legend entry
};

}  // namespace kav::gui
