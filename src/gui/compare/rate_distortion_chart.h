#pragma once
// The rate-distortion chart: bits per pixel across (on a base-2 scale, so that half a bit and
// twenty bits both find room; the axis holds their base-2 logarithms), PSNR or SSIM up; every
// technique with a quality as a curve over its qualities (its legend entry shows or hides it), its
// default as a square, the lossless techniques in a strip of their own above the curves. The
// table's quality is ringed on every curve and the technique shown below has a larger ring.
// Hovering a point tells its technique and values; clicking it chooses that technique.
#include <QChartView>
#include <optional>
#include <set>
#include <vector>

#include "techniques/runner.h"

class QGraphicsSimpleTextItem;
class QScatterSeries;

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
    // The table's quality (techniques::kDefaultQuality for the default), ringed on every curve.
    void setCurrentQuality(std::int32_t quality);
    // The technique shown below, ringed; nullopt for none.
    void setChosen(const std::optional<techniques::Technique>& technique);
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
    // Where the rings of the current quality are, in this widget.
    std::vector<QPoint> currentQualityMarks() const;
    // Where the ring of the chosen technique is; nullopt when it has none.
    std::optional<QPoint> chosenMark() const;
    // The legend's visible entries.
    QStringList legendEntries() const;
    // The band of the plot where the lossless points stand, in this widget.
    QRect losslessStrip() const;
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
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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
    void rebuildMarks();
    void placeLabels();
    double topEdge() const;
    double stripValue() const;  // where the lossless points stand
    QPoint toWidget(QPointF value) const;
    QPointF valueOf(const Point& point) const;
    const Point* pointAt(QPoint position) const;
    QString describe(const Point& point) const;

    std::vector<Point> points_;
    Measure measure_ = Measure::Psnr;
    double yLow_ = 0;      // the value axis' lowest value
    int powerCount_ = 1;   // powers of two on the rate axis
    int labelStride_ = 1;  // every how many of them the axis names
    int mostSteps_ = 8;    // of the value axis, for the chart's height
    std::int32_t currentQuality_ = 80;
    std::optional<techniques::Technique> chosen_;
    QScatterSeries* currentMarks_ = nullptr;  // owned by the chart
    QScatterSeries* chosenMark_ = nullptr;
    std::vector<QGraphicsSimpleTextItem*> labels_;  // the lossless points' names
    std::set<techniques::Family> hiddenCurves_;     // by a click on their legend entry
};

}  // namespace kav::gui
