#pragma once
// Pieces shared by the two JPEG workbenches: the 8x8 editable grids, the reading of whole
// numbers from cells and edit boxes, and how a step that meets a bad value ends (an error
// box; whatever the step wrote before stays, and the window stays usable).
#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

#include "jkav/dct.h"

class QLineEdit;

namespace kav::gui {

// Raised by a step that cannot go on; RunStep shows its text in an error box.
class StepFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A whole number in decimal: optional blanks around it, an optional sign, digits, within 32
// bits. Empty for anything else.
std::optional<std::int32_t> ParseInteger(const QString& text);
// The same, raising StepFailure with the conversion message.
std::int32_t ReadInteger(const QString& text);
std::int32_t ReadInteger(const QLineEdit& edit);

// Runs a step of a window; a StepFailure ends it with an error box.
void RunStep(const std::function<void()>& step);

// An 8x8 grid of editable cells, 25 by 16 pixels (a column widens to show its longest number
// whole), without headers or scroll bars. Cell (column i, row j) holds entry 8 * i + j of a
// block.
class BlockGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit BlockGrid(QWidget* parent = nullptr);

    QString Cell(int i, int j) const;
    void SetCell(int i, int j, const QString& text);
    void SetCell(int i, int j, std::int64_t value);
    // The cell as a whole number; raises StepFailure when it is not one.
    std::int32_t ReadCell(int i, int j) const;
    // All 64 cells, column by column; raises StepFailure at the first bad cell.
    DctBlock ReadBlock() const;
    void WriteBlock(const DctBlock& block);
    // A stale grid holds numbers of another block than the one on show: its text is greyed.
    void SetStale(bool stale);
    bool Stale() const { return stale_; }
    // True when no cell holds any text.
    bool Empty() const;

  private:
    // Column i as wide as its longest number needs, and never narrower than 25 pixels.
    void FitColumn(int i);
    // The grid as large as its cells.
    void FitSize();
    // Cell's text in the colour that tells whether the grid is stale.
    void Colour(QTableWidgetItem& cell) const;

    bool stale_ = false;
};

}  // namespace kav::gui
