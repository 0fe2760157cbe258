/*
 * Serves a query's rows to the view from shared chunks that are appended as they arrive. The
 * chunks and the list of their first rows grow in step, and a binary search over those first rows
 * turns a row of the result into a chunk and a row within it. A snapshot shares the same chunks
 * and adds the order shown, so its lookups go from shown row to result row and then through that
 * same search.
 */
#include "database/SqlResultModel.h"

#include "database/SqlResultChunk.h"
#include "platform/NumberFormat.h"

#include <QAbstractProxyModel>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The chunk that holds `row` of rows kept in `chunks` starting at `starts`, and the row within
// it; none out of range.
std::optional<std::pair<const SqlResultChunk *, int>>
chunkOf(const std::vector<std::shared_ptr<const SqlResultChunk>> &chunks, const std::vector<int> &starts,
        int row)
{
    // The chunk wanted is the one before the first start greater than `row`: with starts 0, 100
    // and 250, row 120 gives chunk 1, row 20. A row past the end still gives the last chunk, whose
    // own range check then answers empty.
    const auto after = std::upper_bound(starts.begin(), starts.end(), row);
    if (after == starts.begin())
        return std::nullopt;
    const size_t k = size_t(after - starts.begin()) - 1;
    return std::pair{chunks[k].get(), row - starts[k]};
}

// The cell at `row`, `column` of rows kept in `chunks` starting at `starts`.
QString chunkedCell(const std::vector<std::shared_ptr<const SqlResultChunk>> &chunks,
                    const std::vector<int> &starts, int row, int column)
{
    const auto at = chunkOf(chunks, starts, row);
    return at ? at->first->cell(at->second, column) : QString();
}

} // namespace

QString SqlResultSnapshot::cell(int shownRow, int column) const
{
    if (shownRow < 0 || size_t(shownRow) >= order.size())
        return {};
    return chunkedCell(chunks, chunkStarts, order[size_t(shownRow)], column);
}

bool SqlResultSnapshot::isNumber(int shownRow, int column) const
{
    if (shownRow < 0 || size_t(shownRow) >= order.size())
        return false;
    const auto at = chunkOf(chunks, chunkStarts, order[size_t(shownRow)]);
    return at && at->first->isNumber(at->second, column);
}

void SqlResultModel::reset(const QStringList &headings)
{
    beginResetModel();
    m_headings = headings;
    m_chunks.clear();
    m_chunkStarts.clear();
    m_rows = 0;
    endResetModel();
}

void SqlResultModel::clearRows()
{
    // reset gets a reference to the very list it assigns to, so it must not empty m_headings
    // before that assignment.
    reset(m_headings);
}

void SqlResultModel::appendRows(std::shared_ptr<const SqlResultChunk> rows)
{
    // An empty chunk would announce a range that ends before it begins, and give two chunks the
    // same first row.
    if (!rows || rows->rows() == 0)
        return;
    // The last row is inclusive: 50 rows added to 100 are announced as 100 to 149.
    beginInsertRows({}, m_rows, m_rows + rows->rows() - 1);
    m_chunkStarts.push_back(m_rows);
    m_rows += rows->rows();
    m_chunks.push_back(std::move(rows));
    endInsertRows();
}

SqlResultSnapshot SqlResultModel::snapshot(const QAbstractItemModel &shown) const
{
    SqlResultSnapshot snapshot;
    snapshot.headings = m_headings;
    snapshot.chunks = m_chunks;
    snapshot.chunkStarts = m_chunkStarts;
    // Only one proxy is mapped through, so it has to stand directly on this model; any other
    // model's rows are taken as this model's own.
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(&shown);
    snapshot.order.reserve(size_t(shown.rowCount()));
    for (int r = 0; r < shown.rowCount(); ++r)
        snapshot.order.push_back(proxy ? proxy->mapToSource(proxy->index(r, 0)).row() : r);
    return snapshot;
}

int SqlResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int SqlResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant SqlResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::DisplayRole)
        return chunkedCell(m_chunks, m_chunkStarts, index.row(), index.column());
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
    // Texts equal but for case are ordered by case, so "ABC" and "abc" do not count as equal.
    return a.compare(b, Qt::CaseInsensitive) < 0 || (a.compare(b, Qt::CaseInsensitive) == 0 && a < b);
}
