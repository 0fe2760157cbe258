#pragma once

#include "analysis/CellNumbers.h"
#include "analysis/CellOrder.h"
#include "analysis/PackedRows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

// The rows of an analysis list as the texts its cells show: headings, one alignment per
// column and rows of cell texts. The list is the store of the results, so whatever reads a
// result (a later page, a chart, a save) reads these texts. A cell may hold, beside its text,
// the number it shows (NumberRole), which an export writes instead of reading the text back.
// The rows are kept packed (PackedRows), so a list of many rows stays small.
class TextTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The role of a cell's own number (a double), invalid for a cell that holds none.
    static constexpr int NumberRole = Qt::UserRole;

    // Sets the column count to the number of headings; the rows are emptied.
    void setHeadings(const QStringList &headings);
    QString heading(int column) const { return m_headings.value(column); }
    QStringList headings() const { return m_headings; }
    void setAlignment(int column, Qt::Alignment alignment);

    void clearRows();
    // Adds one row; missing cells are empty, cells beyond the column count are dropped.
    void addRow(QStringList cells, CellNumbers numbers = {});
    // Replaces all rows at once (one reset instead of one insertion per row); `numbers` holds
    // the cells' numbers row by row, and a row past its end holds none.
    void setRows(QList<QStringList> rows, QList<CellNumbers> numbers = {});
    void setRows(PackedRows rows);
    // A new text replaces the cell's number too.
    void setCell(int row, int column, const QString &text, std::optional<double> number = std::nullopt);
    QString cell(int row, int column) const;
    std::optional<double> number(int row, int column) const;
    const PackedRows &rows() const { return m_rows; }
    CellNumbers numbers(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void fit(QStringList &cells) const;

    QStringList m_headings;
    QList<Qt::Alignment> m_alignments;
    PackedRows m_rows;
};

// The order a sorted analysis list shows: each column compares by its own CellOrder. A
// numeric column is read once per sort, not once per comparison: the values are kept by row
// until the rows change.
class CellSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setSourceModel(QAbstractItemModel *source) override;
    // Columns without an order of their own compare as text.
    void setOrder(int column, CellOrder order);
    CellOrder order(int column) const { return m_orders.value(column, CellOrder::Text); }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // The values of `column` by source row, read now when they are not kept.
    const QList<double> &valuesOf(int column) const;
    void forgetValues() { m_valuesColumn = -1; }

    QList<CellOrder> m_orders;
    mutable QList<double> m_values;
    mutable int m_valuesColumn = -1;
};
