/*
 * Shows rows of texts in a table that the user sorts by its headings. The text model keeps the
 * rows in the order they were added, and the sort proxy between it and the view puts them in the
 * order shown. Row numbers from callers are shown rows and pass through sourceRow before they
 * reach the model; columns are the same in both. Call setHeadings before setOrder, since it sets
 * the order of each column back to text.
 */
#include "analysis/ui/AnalysisList.h"

#include "analysis/TextTableModel.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

AnalysisList::AnalysisList(QWidget *parent)
    : QTableView(parent), m_model(new TextTableModel(this)), m_proxy(new CellSortProxy(this))
{
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    // No column is sorted until the user clicks a heading (or a caller sorts).
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Qt sorts by the header's current indicator as soon as sorting is switched on, so this must
    // come after the indicator was set to -1.
    setSortingEnabled(true);
    // The arrow stays hidden until the indicator first changes. Connecting after the -1 above
    // keeps that call from showing it.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this] { horizontalHeader()->setSortIndicatorShown(true); });
    // The size hint follows the columns' widths.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { updateGeometry(); });
}

void AnalysisList::setHeadings(const QStringList &headings)
{
    // A new column set starts unsorted, in the order its rows are added.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Must follow setSortIndicator, because a change of the indicator runs the constructor's
    // handler, which shows the arrow again.
    horizontalHeader()->setSortIndicatorShown(false);
    // Column -1 puts the proxy back into the model's own row order.
    m_proxy->sort(-1);
    m_model->setHeadings(headings);
    for (int column = 0; column < headings.size(); ++column)
        m_proxy->setOrder(column, CellOrder::Text);
}

void AnalysisList::setOrder(int column, CellOrder order)
{
    m_proxy->setOrder(column, order);
}

// Both ends are included; a `last` below `first` changes nothing.
void AnalysisList::setOrders(int first, int last, CellOrder order)
{
    for (int column = first; column <= last; ++column)
        m_proxy->setOrder(column, order);
}

void AnalysisList::setAlignment(int column, Qt::Alignment alignment)
{
    m_model->setAlignment(column, alignment);
}

void AnalysisList::fitColumns()
{
    ensurePolished();
    resizeColumnsToContents();
}

QSize AnalysisList::sizeHint() const
{
    // Room for the scroll bar is counted even while it is hidden, so that it covers no column when
    // it appears: columns of 300, a frame of 1 and a bar of 17 give 300 + 2 + 17 = 319.
    const int width =
        horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return {std::max(QTableView::sizeHint().width(), width), QTableView::sizeHint().height()};
}

int AnalysisList::columnCount() const
{
    return m_model->columnCount();
}

int AnalysisList::rowCount() const
{
    return m_proxy->rowCount();
}

QString AnalysisList::heading(int column) const
{
    return m_model->heading(column);
}

QStringList AnalysisList::headings() const
{
    return m_model->headings();
}

// Expects a row from 0 to rowCount() - 1; one outside gives an invalid index, which maps to row
// -1. That is why cell and setCell test the range first.
int AnalysisList::sourceRow(int row) const
{
    return m_proxy->mapToSource(m_proxy->index(row, 0)).row();
}

QString AnalysisList::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return m_model->cell(sourceRow(row), column);
}

void AnalysisList::setCell(int row, int column, const QString &text, std::optional<double> number)
{
    if (row < 0 || row >= rowCount())
        return;
    m_model->setCell(sourceRow(row), column, text, number);
}

QList<QStringList> AnalysisList::shownRows() const
{
    QList<QStringList> rows;
    const int count = rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append(m_model->rows().texts(sourceRow(row)));
    return rows;
}

AnalysisTable AnalysisList::table() const
{
    AnalysisTable table{headings(), m_model->rows()};
    if (sortedColumn() < 0)
        return table;
    QList<int> order;
    const int count = rowCount();
    order.reserve(count);
    // If model rows A, B, C are shown as C, A, B, the order is 2, 0, 1, and the rows are picked in
    // that order.
    for (int row = 0; row < count; ++row)
        order.append(sourceRow(row));
    table.rows = table.rows.picked(order);
    return table;
}

void AnalysisList::clearRows()
{
    m_model->clearRows();
}

void AnalysisList::addRow(const QStringList &cells, CellNumbers numbers)
{
    m_model->addRow(cells, std::move(numbers));
}

void AnalysisList::setRows(QList<QStringList> rows, QList<CellNumbers> numbers)
{
    m_model->setRows(std::move(rows), std::move(numbers));
}

void AnalysisList::setRows(PackedRows rows)
{
    m_model->setRows(std::move(rows));
}

void AnalysisList::sortBy(int column, Qt::SortOrder order)
{
    // Goes through the header's indicator, so the arrow and sortedColumn() follow as they do after
    // a click.
    sortByColumn(column, order);
}

int AnalysisList::sortedColumn() const
{
    return m_proxy->sortColumn();
}
