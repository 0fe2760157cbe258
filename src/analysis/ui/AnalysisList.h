#pragma once

#include "analysis/AnalysisOutput.h"
#include "analysis/CellOrder.h"

#include <QList>
#include <QStringList>
#include <QTableView>

class CellSortProxy;
class TextTableModel;

// A list of an analysis window: headings, rows of cell texts, sorted by a click on a heading
// with each column's own CellOrder. Rows and cells are addressed as the list shows them, in
// its current sort order, which is the order its saves, copies and charts read.
class AnalysisList : public QTableView
{
    Q_OBJECT

public:
    explicit AnalysisList(QWidget *parent = nullptr);

    TextTableModel *textModel() const { return m_model; }

    // Sets the columns (one per heading) and empties the rows; every column compares as text
    // until setOrder says otherwise.
    void setHeadings(const QStringList &headings);
    void setOrder(int column, CellOrder order);
    void setOrders(int first, int last, CellOrder order);
    void setAlignment(int column, Qt::Alignment alignment);

    // Gives every column the width its heading and its cells take as drawn: a list on a page
    // not shown yet is polished first, since its style may still change its fonts.
    void fitColumns();
    // Wide enough to show every column side by side: a window that grows to its layout's
    // size hint shows the whole list where the screen has room.
    QSize sizeHint() const override;

    int columnCount() const;
    int rowCount() const;
    QString heading(int column) const;
    QStringList headings() const;
    // The cell of the row shown at `row` (from 0, top first).
    QString cell(int row, int column) const;
    // A new text replaces the cell's number too (see TextTableModel).
    void setCell(int row, int column, const QString &text, std::optional<double> number = std::nullopt);
    // Every row as shown, top first.
    QList<QStringList> shownRows() const;
    // The headings, the rows as shown and their cells' numbers: what a save, copy, export or
    // chart reads. An unsorted list shares its rows with the table rather than copying them.
    AnalysisTable table() const;

    void clearRows();
    void addRow(const QStringList &cells, CellNumbers numbers = {});
    void setRows(QList<QStringList> rows, QList<CellNumbers> numbers = {});
    void setRows(PackedRows rows);

    // Sorts by `column` in `order`, as a click on its heading would.
    void sortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);
    // The column the list is sorted by, or -1.
    int sortedColumn() const;

private:
    int sourceRow(int row) const;

    TextTableModel *m_model;
    CellSortProxy *m_proxy;
};
