#include "gui/compare/rate_distortion_chart.h"

#include <QBuffer>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "gui/common/translation.h"
#include "gui/compare/messages.h"

namespace kav::gui {

using techniques::Family;
using techniques::TechniqueResult;
namespace text = compare_msg;

namespace {

constexpr double kPickRadius = 9;  // pixels around a point that still choose it
const QColor kJkavColour(214, 96, 20);
const QColor kJpegColour(38, 104, 186);
const QColor kLosslessColour(46, 140, 70);

// The colour of each lossy technique's curve.
QColor CurveColour(Family family) {
    switch (family) {
        case Family::Jkav:
            return kJkavColour;
        case Family::Jpeg:
            return kJpegColour;
        case Family::Jpeg2000:
            return QColor(128, 64, 168);
        case Family::Webp:
            return QColor(200, 48, 96);
        case Family::Avif:
            return QColor(0, 150, 160);
        default:
            return QColor(130, 120, 20);
    }
}

QString FamilyName(Family family) {
    return techniques::FamilyDisplayName(family);
}

QString Number(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

// The range of a base-2 axis that holds every value: whole powers of two.
std::pair<double, double> PowersOfTwoAround(double low, double high) {
    if (!(low > 0) || !(high > 0)) return {0.125, 32};
    const double lo = std::exp2(std::floor(std::log2(low)));
    double hi = std::exp2(std::ceil(std::log2(high)));
    if (hi <= lo) hi = lo * 2;
    return {lo, hi};
}

}  // namespace

RateDistortionChart::RateDistortionChart(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setRubberBand(QChartView::NoRubberBand);
    chart()->setTitle(Tr(text::kChartTitle));
    chart()->setLocalizeNumbers(true);  // the axes' numbers in the user's language
    chart()->setLocale(QLocale());
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    connect(chart(), &QChart::plotAreaChanged, this, &RateDistortionChart::placeLabels);
    rebuild();
}

void RateDistortionChart::setPoints(const std::vector<TechniqueResult>& curves,
                                    const std::vector<TechniqueResult>& lossless) {
    points_.clear();
    auto add = [&](const TechniqueResult& result, bool isLossless) {
        if (!result.Ok() || !(result.BitsPerPixel > 0)) return;
        points_.push_back({result.technique, QString::fromStdString(result.Name),
                           result.BitsPerPixel, result.Measures.Psnr, result.Measures.Ssim,
                           isLossless});
    };
    for (const TechniqueResult& result : curves) add(result, false);
    for (const TechniqueResult& result : lossless) add(result, true);
    rebuild();
}

void RateDistortionChart::setMeasure(Measure measure) {
    if (measure == measure_) return;
    measure_ = measure;
    rebuild();
}

// The value the lossless points stand at: a little above the best lossy point's PSNR, or an
// SSIM of 1.
double RateDistortionChart::topEdge() const {
    if (measure_ == Measure::Ssim) return 1.0;
    double best = 0;
    for (const Point& p : points_)
        if (!p.lossless && std::isfinite(p.psnr)) best = std::max(best, p.psnr);
    return best > 0 ? std::ceil((best + 3) / 5) * 5 : 60;
}

QPointF RateDistortionChart::valueOf(const Point& point) const {
    const double y = measure_ == Measure::Psnr ? point.psnr : point.ssim;
    const bool onTop = point.lossless || (measure_ == Measure::Psnr && !std::isfinite(y));
    return {point.bits, onTop ? topEdge() : y};
}

void RateDistortionChart::rebuild() {
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    for (QGraphicsSimpleTextItem* label : labels_) delete label;
    labels_.clear();

    double lowBits = 0, highBits = 0, lowY = topEdge();
    for (const Point& p : points_) {
        lowBits = lowBits > 0 ? std::min(lowBits, p.bits) : p.bits;
        highBits = std::max(highBits, p.bits);
        lowY = std::min(lowY, valueOf(p).y());
    }
    auto* xAxis = new QLogValueAxis;
    xAxis->setBase(2);
    xAxis->setLabelFormat("%.3g");  // localized numbers need a precision, or show nothing
    xAxis->setTitleText(Tr(text::kAxisBits));
    const auto [xLow, xHigh] = PowersOfTwoAround(lowBits, highBits);
    xAxis->setRange(xLow, xHigh);
    auto* yAxis = new QValueAxis;
    const bool psnr = measure_ == Measure::Psnr;
    yAxis->setTitleText(Tr(psnr ? text::kAxisPsnr : text::kAxisSsim));
    const double step = psnr ? 5 : 0.05;
    double yLow = std::floor(lowY / step) * step;
    if (yLow >= topEdge()) yLow = topEdge() - step * 4;
    yAxis->setRange(std::max(0.0, yLow), topEdge());
    yAxis->setLabelFormat(psnr ? "%.0f" : "%.2f");
    yAxis->applyNiceNumbers();
    yAxis->setMax(topEdge());
    c->addAxis(xAxis, Qt::AlignBottom);
    c->addAxis(yAxis, Qt::AlignLeft);
    auto attach = [&](QXYSeries* series, const QColor& colour) {
        series->setColor(colour);
        c->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    };

    for (const Family family : techniques::AllFamilies()) {
        if (!techniques::HasQuality(family)) continue;
        const QColor colour = CurveColour(family);
        std::vector<QPointF> curve;
        auto* defaults = new QScatterSeries;
        defaults->setName(Tr(text::kDefaultPoint).arg(FamilyName(family)));
        defaults->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        defaults->setMarkerSize(9);
        for (const Point& p : points_) {
            if (p.lossless || p.technique.family != family) continue;
            if (p.technique.quality == techniques::kDefaultQuality)
                defaults->append(valueOf(p));
            else
                curve.push_back(valueOf(p));
        }
        std::sort(curve.begin(), curve.end(),
                  [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        auto* line = new QLineSeries;
        line->setName(FamilyName(family));
        line->setPointsVisible(true);
        for (const QPointF& p : curve) line->append(p);
        QPen pen(colour, 2);
        line->setPen(pen);
        attach(line, colour);
        attach(defaults, colour);
        defaults->setBorderColor(colour.darker(140));
        // Square markers on the curve's colour; their tooltip names them, the legend need not.
        for (QLegendMarker* marker : c->legend()->markers(defaults)) marker->setVisible(false);
        // The curve's legend entry shows or hides it, and its default point; the choice stays
        // while the chart is rebuilt.
        auto show = [this, line, defaults, family](bool shown) {
            line->setVisible(shown);
            defaults->setVisible(shown);
            if (shown)
                hiddenCurves_.erase(family);
            else
                hiddenCurves_.insert(family);
            for (QLegendMarker* marker : chart()->legend()->markers(line)) {
                marker->setVisible(true);  // Qt hides a hidden series' entry
                marker->setLabelBrush(shown ? palette().text() : palette().placeholderText());
            }
            for (QLegendMarker* marker : chart()->legend()->markers(defaults))
                marker->setVisible(false);
        };
        show(!hiddenCurves_.contains(family));
        for (QLegendMarker* marker : c->legend()->markers(line))
            connect(marker, &QLegendMarker::clicked, this,
                    [this, family, show] { show(hiddenCurves_.contains(family)); });
    }
    auto* lossless = new QScatterSeries;
    lossless->setName(Tr(text::kLossless));
    lossless->setMarkerSize(10);
    for (const Point& p : points_) {
        if (!p.lossless) continue;
        lossless->append(valueOf(p));
        auto* label = new QGraphicsSimpleTextItem(p.name, c);
        label->setBrush(kLosslessColour.darker(150));
        label->setData(0, QPointF(valueOf(p)));
        labels_.push_back(label);
    }
    attach(lossless, kLosslessColour);
    lossless->setBorderColor(kLosslessColour.darker(140));
    placeLabels();
}

// The lossless points' names hang under the top edge, each on the first line where it
// overlaps no other name, and inside the plot: close points (both RKAV directions often share
// a rate) stay legible.
void RateDistortionChart::placeLabels() {
    std::vector<QGraphicsSimpleTextItem*> byRate = labels_;
    std::sort(byRate.begin(), byRate.end(), [](auto* a, auto* b) {
        return a->data(0).toPointF().x() < b->data(0).toPointF().x();
    });
    const QRectF plot = chart()->plotArea();
    std::vector<double> lineEnds;  // the right end of the last name on each line
    for (QGraphicsSimpleTextItem* label : byRate) {
        const QRectF box = label->boundingRect();
        const QPointF at = chart()->mapToPosition(label->data(0).toPointF());
        const double left =
            std::clamp(at.x() - box.width() / 2, plot.left() + 2, plot.right() - box.width() - 2);
        std::size_t line = 0;
        while (line < lineEnds.size() && lineEnds[line] > left) ++line;
        if (line == lineEnds.size()) lineEnds.push_back(0);
        lineEnds[line] = left + box.width() + 6;
        label->setPos(left, plot.top() + 8 + double(line) * box.height());
    }
}

const RateDistortionChart::Point* RateDistortionChart::pointAt(QPoint position) const {
    const Point* nearest = nullptr;
    double best = kPickRadius;
    for (const Point& p : points_) {
        if (!p.lossless && !curveShown(p.technique.family)) continue;
        const QPointF inChart = chart()->mapToPosition(valueOf(p));
        const QPointF inView = mapFromScene(chart()->mapToScene(inChart));
        const double distance = std::hypot(inView.x() - position.x(), inView.y() - position.y());
        if (distance <= best) {
            best = distance;
            nearest = &p;
        }
    }
    return nearest;
}

std::optional<techniques::Technique> RateDistortionChart::techniqueAt(QPoint position) const {
    const Point* p = pointAt(position);
    return p ? std::optional(p->technique) : std::nullopt;
}

std::optional<QPoint> RateDistortionChart::positionOf(
    const techniques::Technique& technique) const {
    for (const Point& p : points_)
        if (p.technique == technique)
            return mapFromScene(chart()->mapToScene(chart()->mapToPosition(valueOf(p))));
    return std::nullopt;
}

bool RateDistortionChart::curveShown(Family family) const {
    return !hiddenCurves_.contains(family);
}

void RateDistortionChart::clickLegendEntry(Family family) {
    for (QAbstractSeries* series : chart()->series())
        if (series->name() == FamilyName(family))
            for (QLegendMarker* marker : chart()->legend()->markers(series)) emit marker->clicked();
}

int RateDistortionChart::pointCount(Family family) const {
    return int(std::count_if(points_.begin(), points_.end(), [&](const Point& p) {
        return !p.lossless && p.technique.family == family;
    }));
}

QString RateDistortionChart::describe(const Point& point) const {
    QStringList lines{point.name};
    if (!point.lossless)
        lines << (point.technique.quality == techniques::kDefaultQuality
                      ? Tr(text::kTipDefaultQuality)
                      : Tr(text::kTipQuality).arg(point.technique.quality));
    lines << Tr(text::kTipBits).arg(Number(point.bits, 3));
    if (!std::isfinite(point.psnr))
        lines << Tr(text::kTipLossless);
    else
        lines << Tr(text::kTipPsnr).arg(Number(point.psnr, 2));
    lines << Tr(text::kTipSsim).arg(Number(point.ssim, 4)) << Tr(text::kTipClick);
    return lines.join('\n');
}

QString RateDistortionChart::toolTipAt(QPoint position) const {
    const Point* p = pointAt(position);
    return p ? describe(*p) : QString();
}

void RateDistortionChart::mouseMoveEvent(QMouseEvent* event) {
    const Point* p = pointAt(event->position().toPoint());
    if (p) {
        QToolTip::showText(event->globalPosition().toPoint(), describe(*p), this);
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        QToolTip::hideText();
        viewport()->unsetCursor();
    }
    QChartView::mouseMoveEvent(event);
}

void RateDistortionChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const Point* p = pointAt(event->position().toPoint())) {
            emit techniqueChosen(p->technique);
            event->accept();
            return;
        }
    }
    QChartView::mousePressEvent(event);
}

void RateDistortionChart::setPictureName(const QString& name) {
    chart()->setTitle(name.isEmpty() ? Tr(text::kChartTitle) : Tr(text::kChartTitleOf).arg(name));
}

QString RateDistortionChart::title() const {
    return chart()->title();
}

QImage RateDistortionChart::toImage() const {
    constexpr int kScale = 2;
    QImage image(size() * kScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kScale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene()->render(&painter, QRectF(QPointF(), size()), chart()->geometry());
    }
    return image;
}

QByteArray RateDistortionChart::toSvg() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setResolution(logicalDpiX());  // so that the file's size is the chart's on screen
    generator.setViewBox(QRect(QPoint(), size()));
    generator.setTitle(title());
    {
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        scene()->render(&painter, QRectF(QPointF(), size()), chart()->geometry());
    }
    return bytes;
}

}  // namespace kav::gui
