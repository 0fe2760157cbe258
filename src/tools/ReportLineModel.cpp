#include "tools/ReportLineModel.h"

#include <limits>

void ReportLineModel::setLines(ReportLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int ReportLineModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // A list view counts its rows in int; lines beyond that stay in the saved report.
    return int(std::min<qsizetype>(m_lines.lineCount(), std::numeric_limits<int>::max()));
}

QVariant ReportLineModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return m_lines.line(index.row());
}
