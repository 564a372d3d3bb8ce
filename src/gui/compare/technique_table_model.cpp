/*
 * Supplies the comparison table's rows to Qt views and orders them. TechniqueTableModel keeps one
 * TechniqueResult per technique in rows_, grouped by family in the order AllFamilies lists them.
 * setRow replaces a technique's row in place, or inserts it before the first row of a later
 * family. data answers each role through display (translated text) or sortValue (raw numbers, the
 * text for text columns, nothing for a failed run). TechniqueSortModel reads SortRole to order the
 * rows and puts valueless rows last. TableText and TableCsv turn rows into clipboard text and into
 * CSV.
 */
#include "gui/compare/technique_table_model.h"

#include <QBrush>
#include <QColor>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "gui/common/translation.h"
#include "gui/compare/messages.h"
#include "techniques/bench_report.h"

namespace kav::gui {

using techniques::TechniqueResult;
namespace text = compare_msg;

namespace {

// The column descriptions and the Column enum must have the same count; adding a column to only
// one of them stops the build.
static_assert(std::size(text::kColumns) == TechniqueTableModel::ColumnCount);

// These columns hold words: sortValue gives their text, and data aligns them left.
bool IsTextColumn(int column) {
    return column == TechniqueTableModel::TechniqueColumn ||
           column == TechniqueTableModel::KindColumn || column == TechniqueTableModel::RemarkColumn;
}

// A heading's unit goes on a second line: the number columns are then as narrow as their
// numbers, and every column fits beside the chart.
QString ShownHeading(QString heading) {
    // Every " (" is replaced, so a heading like "Size (bytes)" becomes "Size\n(bytes)"; TableText
    // turns the line break back into a space.
    return heading.replace(" (", "\n(");
}

// Formats with the user's locale, which sets the decimal separator; 0.5 with 3 decimals gives
// "0.500" in an English locale.
QString Fixed(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

}  // namespace

// A flat table: any valid parent has no children.
int TechniqueTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int TechniqueTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TechniqueTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return ShownHeading(Tr(text::kColumns[section].heading));
    if (role == Qt::ToolTipRole) return Tr(text::kColumns[section].meaning);
    return {};
}

QVariant TechniqueTableModel::data(const QModelIndex& index, int role) const {
    // Negative rows are already refused by isValid; this refuses rows past the end.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TechniqueResult& result = rows_[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return display(result, column);
        case SortRole:
            return sortValue(result, column);
        case Qt::TextAlignmentRole:
            // Text columns and the yes/no Exact column align left; numbers align right so their
            // digits line up.
            return int(
                Qt::AlignVCenter |
                (IsTextColumn(column) || column == ExactColumn ? Qt::AlignLeft : Qt::AlignRight));
        case Qt::ToolTipRole:
            // Only a failed row has a tooltip, which is its translated error.
            return result.Ok() ? QVariant() : TranslateMessage(result.Error);
        case Qt::ForegroundRole:
            if (!result.Ok() && (column == RemarkColumn || column == TechniqueColumn))
                return QBrush(QColor(170, 20, 20));
            return {};
        case Qt::BackgroundRole:
            // The standard codecs are the yardsticks: set apart by a faint blue.
            return result.Standard ? QBrush(QColor(232, 240, 252)) : QVariant();
        default:
            return {};
    }
}

QVariant TechniqueTableModel::display(const TechniqueResult& row, int column) const {
    // The text columns are filled even for a failed row; every other column stays empty when the
    // run did not succeed.
    if (column == TechniqueColumn) return TranslateMessage(row.Name);
    if (column == KindColumn)
        return QString(row.Standard ? Tr(text::kStandardKind) : Tr(text::kOwnKind));
    if (column == RemarkColumn) return TranslateMessage(row.Error);
    if (!row.Ok()) return {};
    const metrics::Comparison& m = row.Measures;
    switch (column) {
        case BytesColumn:
            return QLocale().toString(qlonglong(row.CompressedBytes));
        case BitsPerPixelColumn:
            return Fixed(row.BitsPerPixel, 3);
        case RatioColumn:
            return Tr(text::kRatio).arg(Fixed(row.Ratio, 2));
        case EncodeColumn:
            // Seconds are shown as milliseconds: 0.0125 s gives "12.50".
            return Fixed(row.EncodeSeconds * 1000, 2);
        case DecodeColumn:
            return Fixed(row.DecodeSeconds * 1000, 2);
        case EqmColumn:
            return QLocale().toString(m.Eqm);
        case PsnrColumn:
            // An infinite PSNR is shown as a word rather than the locale's rendering of infinity.
            return std::isinf(m.Psnr) ? Tr(text::kInfinite) : Fixed(m.Psnr, 2);
        case SsimColumn:
            return Fixed(m.Ssim, 4);
        case ExactColumn:
            return QString(row.Exact ? Tr(text::kYes) : Tr(text::kNo));
        default:
            return {};
    }
}

QVariant TechniqueTableModel::sortValue(const TechniqueResult& row, int column) const {
    if (IsTextColumn(column)) return display(row, column);
    if (!row.Ok()) return {};
    const metrics::Comparison& m = row.Measures;
    switch (column) {
        case BytesColumn:
            return double(row.CompressedBytes);
        case BitsPerPixelColumn:
            return row.BitsPerPixel;
        case RatioColumn:
            return row.Ratio;
        case EncodeColumn:
            return row.EncodeSeconds;
        case DecodeColumn:
            return row.DecodeSeconds;
        case EqmColumn:
            return double(m.Eqm);
        case PsnrColumn:
            return m.Psnr;  // infinity for an exact round trip sorts above every number
        case SsimColumn:
            return m.Ssim;
        case ExactColumn:
            // In ascending order, exact rows come after inexact ones.
            return row.Exact ? 1.0 : 0.0;
        default:
            return {};
    }
}

void TechniqueTableModel::clear() {
    // The reset brackets make every view drop its rows and indexes.
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void TechniqueTableModel::setRow(const TechniqueResult& result) {
    const int existing = rowOf(result.technique);
    if (existing >= 0) {
        rows_[std::size_t(existing)] = result;
        rows_[std::size_t(existing)].Decoded = {};
        // Every column of the row is reported as changed.
        emit dataChanged(index(existing, 0), index(existing, ColumnCount - 1));
        return;
    }
    // In the order of `kav bench` whatever order the rows come in: a row computed again after
    // a change of quality goes back to its place.
    const auto rank = [](techniques::Family family) {
        // A family missing from AllFamilies ranks past the end, after every listed family.
        const auto families = techniques::AllFamilies();
        return std::find(families.begin(), families.end(), family) - families.begin();
    };
    // Finds the first row of a later family, so the new row follows its own family's rows in
    // arrival order. With families A, B, C and rows [A, C], inserting B stops at C (index 1) and
    // lands between them.
    const auto after = std::find_if(rows_.begin(), rows_.end(), [&](const TechniqueResult& row) {
        return rank(row.technique.family) > rank(result.technique.family);
    });
    // The position is taken before the insert, because beginInsertRows must announce it first.
    const int at = int(after - rows_.begin());
    beginInsertRows({}, at, at);
    const auto inserted = rows_.insert(after, result);
    inserted->Decoded = {};  // the views keep their own
    endInsertRows();
}

int TechniqueTableModel::rowOf(const techniques::Technique& technique) const {
    // This is a linear search using technique equality.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].technique == technique) return int(i);
    return -1;
}

TechniqueSortModel::TechniqueSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // dynamicSortFilter re-sorts after setRow's dataChanged and row inserts, so a recomputed row
    // moves to its sorted place.
    setSortRole(TechniqueTableModel::SortRole);
    setDynamicSortFilter(true);
}

// Numbers compare as numbers and texts in the user's language; a row without a value (a
// technique that could not run) goes last in either order.
bool TechniqueSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    const bool aMissing = !a.isValid(), bMissing = !b.isValid();
    if (aMissing || bMissing) {
        // Two valueless rows keep their source order.
        if (aMissing && bMissing) return left.row() < right.row();
        // Qt reverses lessThan for descending order, so the answer flips with it. Ascending: a
        // missing a gives false, so it sorts after. Descending: it gives true, and reversing still
        // puts it last.
        return aMissing == (sortOrder() == Qt::DescendingOrder);
    }
    // Both values come from the same column, so checking a's type is enough.
    if (a.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    return a.toDouble() < b.toDouble();
}

QString TableText(const QAbstractItemModel& model, const std::vector<int>& rows) {
    QStringList lines;
    QStringList headings;
    for (int c = 0; c < model.columnCount(); ++c)
        headings << model.headerData(c, Qt::Horizontal).toString().replace('\n', ' ');
    lines << headings.join('\t');
    // rows are indexes into model (for example a sort proxy's rows) and are written in the order
    // given.
    for (const int r : rows) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) cells << model.index(r, c).data().toString();
        lines << cells.join('\t');
    }
    // The text ends with a line break after the last row.
    return lines.join('\n') + '\n';
}

std::string TableCsv(const std::vector<TechniqueResult>& rows, const std::string& picture,
                     std::int32_t width, std::int32_t height) {
    // The rows go into the report unchanged, failed ones included; the header line comes before
    // the picture's block.
    const techniques::PictureResults results{picture, width, height, rows};
    return techniques::ReportHeader(techniques::BenchFormat::Csv) +
           techniques::ReportPicture(techniques::BenchFormat::Csv, results);
}

}  // namespace kav::gui
