#include "gui/compare/rate_distortion_chart.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QGraphicsSimpleTextItem>
#include <QHelpEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QToolTip>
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
    return TranslateMessage(std::string(techniques::FamilyDisplayName(family)));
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

// The share of the value axis above the curves that the lossless strip takes.
constexpr double StripShare() {
    return 0.3;
}

// Marks a series whose legend entry is hidden (Qt tells a marker's visibility only once drawn).
constexpr const char* kNotInLegend = "kavNotInLegend";
constexpr int kLegendBesideWidth = 340;   // pixels
constexpr double kRoomBeforeFirst = 0.3;  // of a power of two, left of the first one
constexpr int kRateLabelWidth = 42;       // pixels a rate's name needs, "1/128" and room

// Every how many powers of two the rate axis names one, for count powers on a chart width
// pixels wide (the value axis and the legend beside take about 220).
// A power of two of bits per pixel by its shortest name: below one as a fraction ("1/16"), so
// that the first name of a chart that starts low is never cut to "0,0…".
QString RateName(int power) {
    if (power >= 0) return QLocale().toString(std::exp2(power), 'g', 6);
    return QStringLiteral("1/%1").arg(QLocale().toString(std::exp2(-power), 'g', 6));
}

int LabelStride(int count, int width) {
    const int room = std::max(1, width - (width >= kLegendBesideWidth ? 190 : 80));
    return std::max(1, (count * kRateLabelWidth + room - 1) / room);
}
constexpr double kCurrentRingSize = 17;
constexpr double kChosenRingSize = 22;

// An empty ring drawn around a point: the marks of the current quality and of the chosen point.
QScatterSeries* Ring(double size, const QColor& colour, double width) {
    auto* ring = new QScatterSeries;
    ring->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    ring->setMarkerSize(size);
    ring->setPen(QPen(colour, width));
    ring->setBrush(Qt::NoBrush);
    return ring;
}

// The value axis' grid: down from the curves' top (a round value) in steps of a round size,
// at most eight of them, to the first value under the lowest point.
struct ValueSteps {
    double low = 0;
    double step = 1;
    int count = 1;
};

// As many steps as the chart's height has room for names: Qt shortens a name taller than its
// step to "…".
int MostSteps(int height) {
    return std::clamp((height - 150) / 30, 2, 8);
}

ValueSteps StepsFor(bool psnr, double lowest, double top, int most) {
    const double base = psnr ? 5 : 0.05;
    ValueSteps steps;
    for (const double factor : {1, 2, 4, 10, 20}) {
        steps.step = base * factor;
        steps.count = std::max(1, int(std::ceil((top - lowest) / steps.step - 1e-9)));
        if (steps.count <= most) break;
    }
    steps.low = top - steps.step * steps.count;
    return steps;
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
    chart()->legend()->setAlignment(Qt::AlignRight);
    QFont small = chart()->legend()->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);  // beside the plot, it takes less width
    chart()->legend()->setFont(small);
    chart()->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    connect(chart(), &QChart::plotAreaChanged, this, &RateDistortionChart::placeLabels);
    rebuild();
}

void RateDistortionChart::setPoints(const std::vector<TechniqueResult>& curves,
                                    const std::vector<TechniqueResult>& lossless) {
    points_.clear();
    auto add = [&](const TechniqueResult& result, bool isLossless) {
        if (!result.Ok() || !(result.BitsPerPixel > 0)) return;
        points_.push_back({result.technique, TranslateMessage(result.Name), result.BitsPerPixel,
                           result.Measures.Psnr, result.Measures.Ssim, isLossless});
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

// The top of the curves' part: a little above the best lossy point's PSNR, or an SSIM of 1.
double RateDistortionChart::topEdge() const {
    if (measure_ == Measure::Ssim) return 1.0;
    double best = 0;
    for (const Point& p : points_)
        if (!p.lossless && std::isfinite(p.psnr)) best = std::max(best, p.psnr);
    return best > 0 ? std::ceil((best + 3) / 5) * 5 : 60;
}

// The lossless points stand in a strip of their own above the curves, near its bottom, so
// that their names find room above them and none hides a curve.
double RateDistortionChart::stripValue() const {
    return topEdge() + (topEdge() - yLow_) * StripShare() * 0.2;
}

QPointF RateDistortionChart::valueOf(const Point& point) const {
    const double y = measure_ == Measure::Psnr ? point.psnr : point.ssim;
    const bool inStrip = point.lossless || (measure_ == Measure::Psnr && !std::isfinite(y));
    return {std::log2(point.bits), inStrip ? stripValue() : y};
}

QPoint RateDistortionChart::toWidget(QPointF value) const {
    return mapFromScene(chart()->mapToScene(chart()->mapToPosition(value)));
}

void RateDistortionChart::rebuild() {
    QChart* c = chart();
    c->removeAllSeries();
    currentMarks_ = chosenMark_ = nullptr;
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    for (QGraphicsSimpleTextItem* label : labels_) delete label;
    labels_.clear();

    const bool psnr = measure_ == Measure::Psnr;
    double lowBits = 0, highBits = 0, lowY = topEdge();
    for (const Point& p : points_) {
        lowBits = lowBits > 0 ? std::min(lowBits, p.bits) : p.bits;
        highBits = std::max(highBits, p.bits);
        const double y = psnr ? p.psnr : p.ssim;
        if (!p.lossless && std::isfinite(y)) lowY = std::min(lowY, y);
    }
    // The rates on a base-2 scale: the axis holds their logarithms and names the powers of
    // two, as many as the width has room for (Qt cuts names that overlap to "0,…").
    const auto [xLow, xHigh] = PowersOfTwoAround(lowBits, highBits);
    const int first = int(std::nearbyint(std::log2(xLow)));
    const int last = int(std::nearbyint(std::log2(xHigh)));
    powerCount_ = last - first + 1;
    labelStride_ = LabelStride(powerCount_, width());
    auto* xAxis = new QCategoryAxis;
    xAxis->setTitleText(Tr(text::kAxisBits));
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Qt gives a name the width of its category: the first one is as wide as the others, its
    // start off the axis, or the first name would be cut.
    xAxis->setStartValue(first - labelStride_);
    for (int power = first; power <= last; power += labelStride_)
        xAxis->append(RateName(power), power);
    xAxis->setRange(first - kRoomBeforeFirst, last);
    mostSteps_ = MostSteps(height());
    const ValueSteps steps = StepsFor(psnr, lowY, topEdge(), mostSteps_);
    yLow_ = steps.low;
    auto* yAxis = new QCategoryAxis;
    yAxis->setTitleText(Tr(psnr ? text::kAxisPsnr : text::kAxisSsim));
    yAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    yAxis->setStartValue(steps.low);
    for (int i = 1; i <= steps.count; ++i) {
        const double value = steps.low + steps.step * i;
        yAxis->append(Number(value, psnr ? 0 : 2), value);
    }
    const double stripTop = topEdge() + (topEdge() - yLow_) * StripShare();
    yAxis->append(Tr(text::kLosslessStrip), stripTop);
    yAxis->setRange(steps.low, stripTop);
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
        defaults->setProperty(kNotInLegend, true);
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
        // One legend entry tells what every square is; the curve's own entry need not.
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
            rebuildMarks();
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

    // What the squares and the rings are: legend entries of their own.
    auto* squares = new QScatterSeries;
    squares->setName(Tr(text::kLegendDefault));
    squares->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    squares->setMarkerSize(9);
    attach(squares, QColor(150, 150, 150));
    squares->setBorderColor(QColor(90, 90, 90));
    currentMarks_ = Ring(kCurrentRingSize, QColor(60, 60, 60), 1.5);
    chosenMark_ = Ring(kChosenRingSize, QColor(220, 0, 0), 2.5);
    attach(currentMarks_, Qt::transparent);
    attach(chosenMark_, Qt::transparent);
    rebuildMarks();
    placeLabels();
}

// The rings follow the table's quality and the technique shown, without a rebuild.
void RateDistortionChart::rebuildMarks() {
    if (!currentMarks_ || !chosenMark_) return;
    QList<QPointF> current, chosen;
    for (const Point& p : points_) {
        const bool visible = p.lossless || curveShown(p.technique.family);
        if (!visible) continue;
        if (!p.lossless && p.technique.quality == currentQuality_) current << valueOf(p);
        if (chosen_ && p.technique == *chosen_) chosen << valueOf(p);
    }
    currentMarks_->replace(current);
    chosenMark_->replace(chosen);
    currentMarks_->setName(Tr(text::kLegendCurrent)
                               .arg(currentQuality_ == techniques::kDefaultQuality
                                        ? Tr(text::kQualityDefault)
                                        : QString("q%1").arg(currentQuality_)));
    chosenMark_->setName(Tr(text::kLegendChosen));
}

void RateDistortionChart::setCurrentQuality(std::int32_t quality) {
    if (quality == currentQuality_) return;
    currentQuality_ = quality;
    rebuildMarks();
}

void RateDistortionChart::setChosen(const std::optional<techniques::Technique>& technique) {
    if (technique == chosen_) return;
    chosen_ = technique;
    rebuildMarks();
}

std::vector<QPoint> RateDistortionChart::currentQualityMarks() const {
    std::vector<QPoint> marks;
    if (currentMarks_)
        for (const QPointF& value : currentMarks_->points()) marks.push_back(toWidget(value));
    return marks;
}

std::optional<QPoint> RateDistortionChart::chosenMark() const {
    if (!chosenMark_ || chosenMark_->count() == 0) return std::nullopt;
    return toWidget(chosenMark_->at(0));
}

QStringList RateDistortionChart::legendEntries() const {
    QStringList entries;
    for (QLegendMarker* marker : chart()->legend()->markers())
        if (!marker->series()->property(kNotInLegend).toBool()) entries << marker->label();
    return entries;
}

QRect RateDistortionChart::losslessStrip() const {
    const QRectF plot = chart()->plotArea();
    const QPoint top = mapFromScene(chart()->mapToScene(plot.topLeft()));
    const QPoint bottom = toWidget({1, topEdge()});
    return QRect(QPoint(top.x(), top.y()), QPoint(top.x() + int(plot.width()), bottom.y()));
}

// The lossless points' names stand above them in the strip, each on the first line where it
// overlaps no other name; a name for which the strip has no line left is not shown (hovering
// its point tells it).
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
        const double top = at.y() - 7 - double(line + 1) * box.height();
        label->setVisible(top >= plot.top() + 1);
        if (!label->isVisible()) continue;
        if (line == lineEnds.size()) lineEnds.push_back(0);
        lineEnds[line] = left + box.width() + 6;
        label->setPos(left, top);
    }
}

const RateDistortionChart::Point* RateDistortionChart::pointAt(QPoint position) const {
    const Point* nearest = nullptr;
    double best = kPickRadius;
    for (const Point& p : points_) {
        if (!p.lossless && !curveShown(p.technique.family)) continue;
        const QPoint inView = toWidget(valueOf(p));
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
        if (p.technique == technique) return toWidget(valueOf(p));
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

// Qt's own tooltip event would hide the point's tooltip as soon as the pointer rests (the
// chart's items have none): the point's tooltip is shown there instead.
bool RateDistortionChart::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QChartView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = toolTipAt(help->pos());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport());
    return true;
}

// The legend stands beside the plot, one entry a line, so that its names stay whole.
void RateDistortionChart::resizeEvent(QResizeEvent* event) {
    // Too narrow for the legend beside the plot, it would show its marks without their names
    // under it: it is left out (hovering a point still tells what it is).
    chart()->legend()->setVisible(width() >= kLegendBesideWidth);
    QChartView::resizeEvent(event);
    if (LabelStride(powerCount_, width()) != labelStride_ || MostSteps(height()) != mostSteps_)
        rebuild();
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
