#pragma once
// BdRateTable: under the chart, one number per pair of curves: the BD-rate of each lossy
// technique's curve against JPEG's on the shown picture, for PSNR and for SSIM (as
// `kav bench --bd-rate` gives them). A cell's Qt::UserRole holds the percentage (invalid when
// there is none).
#include <QTableWidget>
#include <vector>

#include "techniques/rate_curves.h"

namespace kav::gui {

inline constexpr const char* kExportBdRates =
    QT_TRANSLATE_NOOP("kav", "Exporter les BD-rates en CSV…");

// "+12,34 %" in the user's locale, or "n/d" when there is no value.
QString BdRateText(const std::optional<double>& percent);

class BdRateTable : public QTableWidget {
    Q_OBJECT
  public:
    enum Column { TechniqueColumn, PsnrColumn, SsimColumn, ColumnCount };

    explicit BdRateTable(QWidget* parent = nullptr);

    // The curves' points, of any lossy technique: a row for each technique but the anchor.
    void setCurves(const std::vector<techniques::TechniqueResult>& points);
    // What the table shows, as `kav bench --bd-rate` gives it.
    const std::vector<techniques::BdRateRow>& rows() const { return rows_; }

  private:
    std::vector<techniques::BdRateRow> rows_;
};

}  // namespace kav::gui
