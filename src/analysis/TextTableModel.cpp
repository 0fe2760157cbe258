/*
 * Holds the rows of a result list for Qt's views and sorts them by typed column values.
 * TextTableModel takes its column count from the headings, fits incoming rows to it and wraps its
 * changes in the model signals that views and proxies rely on. CellSortProxy sits on top of a
 * source model: lessThan compares text columns directly and other columns through valuesOf, which
 * reads a whole column into one cache. The source's change signals empty that cache, so a sort
 * after a change reads the cells again.
 */
#include "analysis/TextTableModel.h"

#include "analysis/CellReader.h"

void TextTableModel::setHeadings(const QStringList &headings)
{
    beginResetModel();
    m_headings = headings;
    // Alignments set earlier are lost here, so setAlignment has to follow setHeadings. The list
    // keeps one entry per heading, which setAlignment uses as its range check.
    m_alignments = QList<Qt::Alignment>(headings.size(), Qt::AlignLeft | Qt::AlignVCenter);
    m_rows.clear();
    endResetModel();
}

void TextTableModel::setAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_alignments.size())
        return;
    m_alignments[column] = alignment | Qt::AlignVCenter;
    // Without rows there is no last cell to name in the signal, and views ask for the alignment
    // once rows arrive.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), {Qt::TextAlignmentRole});
}

void TextTableModel::clearRows()
{
    // An empty list needs no reset, which would cost the views their selection and scroll state
    // for nothing.
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// Cuts or pads the cells to the column count: with 3 headings, 5 cells lose the last two and 1
// cell gains two empty ones.
void TextTableModel::fit(QStringList &cells) const
{
    const qsizetype columns = m_headings.size();
    if (cells.size() > columns)
        cells.resize(columns);
    while (cells.size() < columns)
        cells.append(QString());
}

void TextTableModel::addRow(QStringList cells, CellNumbers numbers)
{
    fit(cells);
    const int row = int(m_rows.size());
    // Both arguments are the new row's index, which is the row count before the append.
    beginInsertRows({}, row, row);
    m_rows.append(cells, numbers);
    endInsertRows();
}

void TextTableModel::setRows(QList<QStringList> rows, QList<CellNumbers> numbers)
{
    PackedRows packed;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        fit(rows[row]);
        // value() yields empty CellNumbers for a row past the end of numbers, so a shorter list is
        // fine.
        packed.append(rows.at(row), numbers.value(row));
    }
    setRows(std::move(packed));
}

void TextTableModel::setRows(PackedRows rows)
{
    const qsizetype columns = m_headings.size();
    // Packed rows that already fit are taken over as they are. The first misfit makes the inner
    // loop rebuild the complete list, so the search stops there.
    for (qsizetype row = 0; row < rows.size(); ++row)
        if (rows.cellCount(row) != columns) {
            // Some row is not of the column count: each is fitted to it.
            PackedRows fitted;
            for (qsizetype r = 0; r < rows.size(); ++r) {
                QStringList cells = rows.texts(r);
                fit(cells);
                fitted.append(cells, rows.numbers(r));
            }
            rows = std::move(fitted);
            break;
        }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TextTableModel::setCell(int row, int column, const QString &text, std::optional<double> number)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_headings.size())
        return;
    m_rows.setCell(row, column, text, number);
    const QModelIndex at = index(row, column);
    // Names both roles, as the text and the number change together. The signal also makes a
    // CellSortProxy above drop its kept values.
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole, NumberRole});
}

std::optional<double> TextTableModel::number(int row, int column) const
{
    return m_rows.number(row, column);
}

CellNumbers TextTableModel::numbers(int row) const
{
    return m_rows.numbers(row);
}

QString TextTableModel::cell(int row, int column) const
{
    return m_rows.cell(row, column);
}

int TextTableModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant TextTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    if (role == NumberRole) {
        const std::optional<double> value = number(index.row(), index.column());
        // A cell without a number gives an invalid QVariant, which a reader can tell apart from a
        // real 0.
        return value ? QVariant(*value) : QVariant();
    }
    return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

void CellSortProxy::setSourceModel(QAbstractItemModel *source)
{
    // Cuts the old source's connections to this proxy, so that its later changes no longer touch
    // the cache.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Connected before the proxy's own handlers, so that a re-sort after a change never
    // compares values read before it.
    if (source) {
        connect(source, &QAbstractItemModel::dataChanged, this, &CellSortProxy::forgetValues);
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &CellSortProxy::forgetValues);
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, &CellSortProxy::forgetValues);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CellSortProxy::forgetValues);
        connect(source, &QAbstractItemModel::rowsInserted, this, &CellSortProxy::forgetValues);
        connect(source, &QAbstractItemModel::modelReset, this, &CellSortProxy::forgetValues);
    }
    forgetValues();
    QSortFilterProxyModel::setSourceModel(source);
}

void CellSortProxy::setOrder(int column, CellOrder order)
{
    if (column < 0)
        return;
    // Columns skipped on the way are filled with Text: setting column 3 first appends four
    // entries, then changes the last.
    while (m_orders.size() <= column)
        m_orders.append(CellOrder::Text);
    m_orders[column] = order;
    forgetValues();
}

// Keeps one column at a time, marked by m_valuesColumn; -1 matches no column and forces a new
// read. The reference points at the shared cache, so asking for another column overwrites what it
// shows.
const QList<double> &CellSortProxy::valuesOf(int column) const
{
    if (m_valuesColumn == column)
        return m_values;
    const QAbstractItemModel *source = sourceModel();
    const int rows = source->rowCount();
    m_values.resize(rows);
    const CellOrder how = order(column);
    // One reader serves the whole column instead of being built for each cell.
    const CellReader read;
    for (int row = 0; row < rows; ++row) {
        const QString text = source->index(row, column).data(Qt::DisplayRole).toString();
        m_values[row] = how == CellOrder::LocaleNumber ? read(text) : CellValue(text, how);
    }
    m_valuesColumn = column;
    return m_values;
}

bool CellSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const CellOrder how = order(left.column());
    if (how == CellOrder::Text)
        return CompareCells(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString(),
                            how) < 0;
    // The indexes passed in belong to the source model, so their rows match the cache, which is
    // filled by source row.
    const QList<double> &values = valuesOf(left.column());
    return values.at(left.row()) < values.at(right.row());
}
