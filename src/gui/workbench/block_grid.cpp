/*
 * Reads whole numbers for the workbenches' steps and shows 8x8 blocks in a compact table.
 * ParseInteger does the checking. ReadInteger turns its empty result into a StepFailure, and
 * RunStep catches that failure and shows it as an error box, so a bad value ends the step but
 * leaves the window usable. BlockGrid keeps its cells 25 by 16 pixels, widens a column whenever a
 * number grows longer, and then resizes itself to fit its cells.
 */
#include "gui/workbench/block_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <algorithm>
#include <limits>

#include "gui/common/translation.h"
#include "gui/workbench/messages.h"
#include "platform/messages.h"

namespace kav::gui {
namespace {

constexpr int kCellWidth = 25;
constexpr int kCellHeight = 16;
// Room beside a number inside its cell: the item's padding and the view's text margins.
constexpr int kCellTextMargin = 8;

}  // namespace

std::optional<std::int32_t> ParseInteger(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype pos = 0;
    bool negative = false;
    if (pos < trimmed.size() && (trimmed[pos] == '+' || trimmed[pos] == '-'))
        negative = trimmed[pos++] == '-';
    // Blank text or a lone sign is rejected here.
    if (pos == trimmed.size()) return std::nullopt;
    // Accumulated as a negative number so that the lowest 32-bit value fits too.
    std::int64_t value = 0;
    for (; pos < trimmed.size(); ++pos) {
        const char16_t c = trimmed[pos].unicode();
        // Only ASCII digits pass; inner blanks, a decimal point or any other character rejects the
        // whole text.
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 - (c - u'0');
        // The check after each digit keeps value at or above the 32-bit minimum, so the next
        // multiply by 10 cannot overflow 64 bits.
        if (value < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    }
    // For "-2147483648", value reaches exactly the minimum and is kept. For "2147483648", value
    // also reaches the minimum, but negating it gives 2147483648, which is above the maximum, so
    // the text is rejected.
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return std::int32_t(value);
}

std::int32_t ReadInteger(const QString& text) {
    if (const std::optional<std::int32_t> value = ParseInteger(text)) return *value;
    throw StepFailure(Tr(workbench_msg::kNotAnInteger).arg(text).toStdString());
}

std::int32_t ReadInteger(const QLineEdit& edit) {
    return ReadInteger(edit.text());
}

// Only StepFailure is caught; any other exception passes on to the caller.
void RunStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const StepFailure& failure) {
        ShowError(failure.what());
    }
}

BlockGrid::BlockGrid(QWidget* parent) : QTableWidget(8, 8, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(kCellWidth);
    verticalHeader()->setDefaultSectionSize(kCellHeight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Numbers of up to four characters fit a 25-pixel cell in a small font; a column widens
    // to its longest number, so that no number is ever cut.
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);
    setTextElideMode(Qt::ElideNone);
    setStyleSheet("QTableWidget::item { padding: 0px 1px; }");
    FitSize();
    // itemChanged fires for user edits and for SetCell alike, so both refit the column.
    connect(this, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* cell) { FitColumn(cell->column()); });
}

// The width is the widest of the eight texts plus the margin, but never below 25. An unchanged
// width returns early, so the grid resizes only on a real change.
void BlockGrid::FitColumn(int i) {
    const QFontMetrics metrics(font());
    int width = kCellWidth;
    for (int j = 0; j < 8; ++j)
        width = std::max(width, metrics.horizontalAdvance(Cell(i, j)) + kCellTextMargin);
    if (width == columnWidth(i)) return;
    setColumnWidth(i, width);
    FitSize();
}

void BlockGrid::FitSize() {
    // The frame is counted on both sides. With a frame width of 1 and no widened column, the grid
    // is 202 by 130 pixels. The height never changes because rows never widen.
    int width = 2 * frameWidth();
    for (int i = 0; i < 8; ++i) width += columnWidth(i);
    setFixedSize(width, 8 * kCellHeight + 2 * frameWidth());
}

QString BlockGrid::Cell(int i, int j) const {
    // item takes the row first, so column i and row j are swapped here. A cell never created reads
    // as empty text.
    const QTableWidgetItem* cell = item(j, i);
    return cell ? cell->text() : QString();
}

void BlockGrid::SetCell(int i, int j, const QString& text) {
    if (QTableWidgetItem* cell = item(j, i)) {
        cell->setText(text);
    } else {
        auto* made = new QTableWidgetItem(text);
        // A cell made here takes the colour of the grid's current stale state.
        Colour(*made);
        setItem(j, i, made);
    }
}

void BlockGrid::SetStale(bool stale) {
    // Returning when the state is unchanged avoids recolouring all 64 cells.
    if (stale == stale_) return;
    stale_ = stale;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (QTableWidgetItem* cell = item(j, i)) Colour(*cell);
}

bool BlockGrid::Empty() const {
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (!Cell(i, j).isEmpty()) return false;
    return true;
}

void BlockGrid::Colour(QTableWidgetItem& cell) const {
    // The disabled text colour greys the numbers the way the style greys anything unusable;
    // an empty brush gives back the view's own colour.
    cell.setForeground(stale_ ? QBrush(palette().color(QPalette::Disabled, QPalette::Text))
                              : QBrush());
}

void BlockGrid::SetCell(int i, int j, std::int64_t value) {
    SetCell(i, j, QString::number(value));
}

// An empty cell raises StepFailure too, since ParseInteger rejects empty text.
std::int32_t BlockGrid::ReadCell(int i, int j) const {
    return ReadInteger(Cell(i, j));
}

DctBlock BlockGrid::ReadBlock() const {
    DctBlock block{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) block[8 * i + j] = ReadCell(i, j);
    return block;
}

void BlockGrid::WriteBlock(const DctBlock& block) {
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) SetCell(i, j, std::int64_t(block[8 * i + j]));
}

}  // namespace kav::gui
