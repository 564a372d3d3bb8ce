#pragma once
// The small charts of the "Où vont les bits" view, drawn as pictures on a worker thread: bars
// with their labels, and curves over a common horizontal axis with marks at chosen places.
#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace kav::gui {

struct Bar {
    QString label;
    double value = 0;
    QColor colour;
};
// Bars from 0 up to the largest value, each labelled below and its value above.
QImage BarChart(const QString& title, const std::vector<Bar>& bars);

struct Curve {
    QString name;
    QColor colour;
    std::vector<double> values;  // one per step of the horizontal axis
    double top = 0;              // the value drawn at the top of the chart
};
// Curves over steps 0..n-1 (each on its own vertical scale from 0 to its top), with a thin
// vertical red line at each of marks; axisLabel names the horizontal axis.
QImage CurveChart(const QString& title, const QString& axisLabel, const std::vector<Curve>& curves,
                  const std::vector<double>& marks = {});

}  // namespace kav::gui
