#include "database/SqlResultModel.h"

#include "platform/NumberFormat.h"

void SqlResultModel::reset(const QStringList &headings)
{
    beginResetModel();
    m_headings = headings;
    m_rows.clear();
    endResetModel();
}

void SqlResultModel::clearRows()
{
    reset(m_headings);
}

void SqlResultModel::appendRows(QList<QStringList> rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(std::move(rows));
    endInsertRows();
}

int SqlResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SqlResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant SqlResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QStringList &row = m_rows.at(index.row());
    if (role == Qt::DisplayRole)
        return index.column() < row.size() ? row.at(index.column()) : QString();
    // Every column of a result of two columns or more is centred; a single column keeps its place.
    if (role == Qt::TextAlignmentRole && m_headings.size() >= 2)
        return int(Qt::AlignCenter);
    return {};
}

QVariant SqlResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_headings.size())
        return m_headings.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool SqlResultSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QString a = left.data().toString();
    const QString b = right.data().toString();
    if (left.column() != 0) {
        const double x = Val(a);
        const double y = Val(b);
        if (x != y)
            return x < y;
    }
    return a.compare(b, Qt::CaseInsensitive) < 0 || (a.compare(b, Qt::CaseInsensitive) == 0 && a < b);
}
