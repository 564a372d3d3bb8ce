#pragma once
// The comparison table: one row per technique with its size, rate, times and error measures,
// shown in French, sorted by any column through TechniqueSortModel (numbers as numbers, rows
// without a value last), copied as tab-separated text and exported as `kav bench`'s CSV.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <optional>
#include <string>
#include <vector>

#include "techniques/runner.h"

namespace kav::gui {

class TechniqueTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column {
        TechniqueColumn,
        KindColumn,  // this workbench's own or a standard codec
        BytesColumn,
        BitsPerPixelColumn,
        RatioColumn,
        EncodeColumn,
        DecodeColumn,
        EqmColumn,
        PsnrColumn,
        SsimColumn,
        ExactColumn,
        RemarkColumn,  // why a technique could not run
        ColumnCount
    };
    // The value a column sorts by: a number, or the text for the text columns; nothing for a
    // technique that could not run.
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void clear();
    // Adds the row of result's technique, or replaces it when it is there.
    void setRow(const techniques::TechniqueResult& result);
    const techniques::TechniqueResult& row(int index) const { return rows_[std::size_t(index)]; }
    // The row of technique; -1 when absent.
    int rowOf(const techniques::Technique& technique) const;

  private:
    QVariant display(const techniques::TechniqueResult& row, int column) const;
    QVariant sortValue(const techniques::TechniqueResult& row, int column) const;

    std::vector<techniques::TechniqueResult> rows_;
};

class TechniqueSortModel : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit TechniqueSortModel(QObject* parent = nullptr);

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// The rows' displayed texts, tab-separated, the headings first, one row a line.
QString TableText(const QAbstractItemModel& model, const std::vector<int>& rows);

// The rows as `kav bench --format csv` writes them, its header line first.
std::string TableCsv(const std::vector<techniques::TechniqueResult>& rows,
                     const std::string& picture, std::int32_t width, std::int32_t height);

}  // namespace kav::gui
