/*
 * Draws the view's charts into fixed-size white images, with no widget involved, so they can be
 * made off the interface thread. Blank creates the image, begins the painter on it and draws the
 * title and the baseline. BarChart and CurveChart then draw into that same open painter and end it
 * before returning the image.
 */
#include "gui/compare/bits_charts.h"

#include <QPainter>
#include <algorithm>

namespace kav::gui {
namespace {

constexpr int kWidth = 480, kHeight = 250;
// kTop leaves room for a title wrapped over several lines; kBottom holds the bar labels or the
// legend and the axis label.
constexpr int kLeft = 10, kRight = 10, kTop = 40, kBottom = 34;

void Blank(const QString& title, QPainter& painter, QImage& image) {
    image = QImage(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(kLeft, 4, kWidth - kLeft - kRight, kTop - 6),
                     Qt::AlignLeft | Qt::TextWordWrap, title);
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(kLeft, kHeight - kBottom, kWidth - kRight, kHeight - kBottom);
}

QString Short(double value) {
    // 23400 gives "23 k"; below 10, fractions keep two decimals (3.14159 gives "3.14"), and other
    // values are rounded to a whole number (250.7 gives "251").
    if (value >= 10000) return QString::number(value / 1000, 'f', 0) + " k";
    return QString::number(value, 'f', value < 10 && value != double(int(value)) ? 2 : 0);
}

}  // namespace

QImage BarChart(const QString& title, const std::vector<Bar>& bars) {
    QImage image;
    QPainter painter;
    Blank(title, painter, image);
    double top = 0;
    for (const Bar& bar : bars) top = std::max(top, bar.value);
    const int n = int(bars.size());
    // With no bars the slot takes the whole width instead of dividing by zero.
    const double slot = double(kWidth - kLeft - kRight) / std::max(n, 1);
    // 14 pixels above the tallest bar are kept for its value: 250 - 34 - 40 - 14 = 162 pixels for
    // the bars.
    const int base = kHeight - kBottom, height = base - kTop - 14;
    QFont small = painter.font();
    small.setPixelSize(10);
    painter.setFont(small);
    for (int i = 0; i < n; ++i) {
        const Bar& bar = bars[std::size_t(i)];
        // When every value is zero or less, each bar has zero height and only its texts are drawn.
        const double h = top > 0 ? height * bar.value / top : 0;
        // The bar fills the middle 70 % of its slot: with 4 bars a slot is 115 pixels and a bar
        // 80.5.
        const QRectF rect(kLeft + i * slot + slot * 0.15, base - h, slot * 0.7, h);
        painter.fillRect(rect, bar.colour);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(kLeft + i * slot, base - h - 14, slot, 13), Qt::AlignCenter,
                         Short(bar.value));
        painter.drawText(QRectF(kLeft + i * slot, base + 2, slot, kBottom - 4),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, bar.label);
    }
    painter.end();
    return image;
}

QImage CurveChart(const QString& title, const QString& axisLabel, const std::vector<Curve>& curves,
                  const std::vector<double>& marks) {
    QImage image;
    QPainter painter;
    Blank(title, painter, image);
    std::size_t steps = 0;
    for (const Curve& curve : curves) steps = std::max(steps, curve.values.size());
    const int base = kHeight - kBottom, height = base - kTop;
    const double width = kWidth - kLeft - kRight;
    auto xOf = [&](double step) {
        // Step 0 lands on the left edge and the last step of the longest curve on the right edge.
        return kLeft + width * step / double(std::max<std::size_t>(steps - 1, 1));
    };
    painter.setPen(QPen(QColor(220, 40, 40), 1));
    for (const double mark : marks)
        painter.drawLine(QPointF(xOf(mark), kTop), QPointF(xOf(mark), base));
    for (const Curve& curve : curves) {
        // A curve with no values or no positive top is left out of the plot but still listed in
        // the legend.
        if (curve.values.empty() || curve.top <= 0) continue;
        // At most one point a screen column: the largest of the steps it covers.
        QPolygonF line;
        const std::size_t stride =
            std::max<std::size_t>(1, curve.values.size() / std::size_t(width));
        for (std::size_t i = 0; i < curve.values.size(); i += stride) {
            const auto last = std::min(curve.values.size(), i + stride);
            const double v = *std::max_element(curve.values.begin() + std::ptrdiff_t(i),
                                               curve.values.begin() + std::ptrdiff_t(last));
            // Values outside 0 to top are held to the chart's bottom or top.
            line << QPointF(xOf(double(i)), base - height * std::clamp(v / curve.top, 0.0, 1.0));
        }
        painter.setPen(QPen(curve.colour, 1.5));
        painter.drawPolyline(line);
    }
    QFont small = painter.font();
    small.setPixelSize(10);
    painter.setFont(small);
    int x = kLeft;
    for (const Curve& curve : curves) {
        painter.setPen(curve.colour);
        const QString text = curve.name;
        painter.drawText(QPoint(x, kHeight - 6), text);
        // The legend runs left to right along the bottom, with 14 pixels between names.
        x += painter.fontMetrics().horizontalAdvance(text) + 14;
    }
    painter.setPen(Qt::black);
    painter.drawText(QRect(kLeft, base + 2, int(width), 14), Qt::AlignRight, axisLabel);
    painter.end();
    return image;
}

}  // namespace kav::gui
