/*
 * Feeds a list view from one of two sources, lines in memory or a finished file; setting one drops
 * the other, and a file that is set is what rows are read from. The row count given to views is
 * kept apart from the real line count, so appended text stays unannounced until showAppended().
 */
#include "core/ReportLineModel.h"

#include "core/ReportFile.h"

#include <algorithm>
#include <limits>

namespace {

// A list view counts its rows in int; lines beyond that stay in the saved report.
int rowsOf(qsizetype lineCount)
{
    return int(std::min<qsizetype>(lineCount, std::numeric_limits<int>::max()));
}

} // namespace

void ReportLineModel::setLines(ReportLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    m_file.reset();
    m_rowsShown = rowsOf(m_lines.lineCount());
    m_appended = false;
    endResetModel();
}

void ReportLineModel::setFile(std::shared_ptr<const ReportFile> file)
{
    beginResetModel();
    m_lines = {};
    m_file = std::move(file);
    m_rowsShown = m_file ? rowsOf(m_file->lineCount()) : 0;
    m_appended = false;
    endResetModel();
}

int ReportLineModel::longestRow() const
{
    const qsizetype longest = m_file ? m_file->longestLine() : m_lines.longestLine();
    // The longest line may be one appended but not yet announced, so the row is held within those
    // views know; with no rows the upper bound is 0, not -1.
    return int(std::clamp<qsizetype>(longest, 0, std::max(m_rowsShown - 1, 0)));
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
    const int rows = rowsOf(m_lines.lineCount());
    if (rows > m_rowsShown) {
        // The count changes only between the two calls, as the model's contract asks: growing from
        // 3 rows to 5 announces rows 3 to 4.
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
    return m_file ? m_file->shownLine(index.row()) : m_lines.shownLine(index.row());
}
