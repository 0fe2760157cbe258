#include "core/ReportLineModel.h"

#include <limits>

namespace {

// A list view counts its rows in int; lines beyond that stay in the saved report.
int rowsOf(const ReportLines &lines)
{
    return int(std::min<qsizetype>(lines.lineCount(), std::numeric_limits<int>::max()));
}

} // namespace

void ReportLineModel::setLines(ReportLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    m_rowsShown = rowsOf(m_lines);
    m_appended = false;
    endResetModel();
}

void ReportLineModel::append(QStringView text)
{
    m_lines.append(text);
    m_appended = m_appended || !text.isEmpty();
}

void ReportLineModel::showAppended()
{
    if (!m_appended)
        return;
    m_appended = false;
    // The last row views know may have grown: text without a line end continues it.
    if (m_rowsShown > 0)
        Q_EMIT dataChanged(index(m_rowsShown - 1), index(m_rowsShown - 1), {Qt::DisplayRole});
    const int rows = rowsOf(m_lines);
    if (rows > m_rowsShown) {
        beginInsertRows({}, m_rowsShown, rows - 1);
        m_rowsShown = rows;
        endInsertRows();
    }
}

int ReportLineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowsShown;
}

QVariant ReportLineModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return m_lines.shownLine(index.row());
}
