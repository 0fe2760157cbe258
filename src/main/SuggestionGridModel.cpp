/*
 * Serves an editable table of texts to Qt views straight from one Grid value. Views read through
 * data and headerData; edits arrive through setData, replace, appendRow and removeRows, which
 * change the grid and send the matching Qt notification so that views stay in step. A row may hold
 * fewer cells than the table has columns: reading treats the missing ones as empty and editing
 * adds them.
 */
#include "main/SuggestionGridModel.h"

SuggestionGridModel::SuggestionGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void SuggestionGridModel::setGrid(const SuggestionEditing::Grid &grid)
{
    beginResetModel();
    m_grid = grid;
    endResetModel();
}

void SuggestionGridModel::appendRow(const QStringList &cells)
{
    const int row = int(m_grid.rows.size());
    beginInsertRows({}, row, row);
    m_grid.rows << cells;
    endInsertRows();
}

int SuggestionGridModel::replace(const QString &search, const QString &replacement)
{
    const int count = SuggestionEditing::Replace(m_grid.rows, m_grid.nof, search, replacement);
    // Replace reports how many cells changed, not where, so the whole table is announced. An empty
    // grid has no valid corner index to announce.
    if (count > 0 && !m_grid.rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::DisplayRole, Qt::EditRole});
    return count;
}

int SuggestionGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_grid.rows.size());
}

int SuggestionGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.nof;
}

QVariant SuggestionGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // value() yields an empty string for a cell the row does not have, where at() would fail.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_grid.rows.at(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

bool SuggestionGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    QStringList &cells = m_grid.rows[index.row()];
    // Writing column 3 of a row with one cell first adds three empty cells, for columns 1 to 3.
    while (cells.size() <= index.column())
        cells << QString();
    cells[index.column()] = value.toString();
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags SuggestionGridModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant SuggestionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_grid.headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool SuggestionGridModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    // Qt expects the last row inclusive: row 3 and count 2 announce rows 3 to 4, which the check
    // above allows from five rows on.
    beginRemoveRows({}, row, row + count - 1);
    m_grid.rows.remove(row, count);
    endRemoveRows();
    return true;
}
