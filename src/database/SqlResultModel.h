#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <memory>
#include <vector>

class SqlResultChunk;

// The rows of a result as they were shown at one moment, in the order shown: a worker reads
// them (an export) while the window goes on, the chunks being shared and never changed.
struct SqlResultSnapshot
{
    QStringList headings;
    std::vector<std::shared_ptr<const SqlResultChunk>> chunks;
    std::vector<int> chunkStarts; // the first row of each chunk
    std::vector<int> order;       // the rows shown, top to bottom
    QString cell(int shownRow, int column) const;
    // SQLite gave the cell as a number (INTEGER or REAL), not as a text.
    bool isNumber(int shownRow, int column) const;
};

// The SQL window's result list: the columns of the last query and its rows as packed text
// (SqlResultChunk), filled in chunks while the query runs.
class SqlResultModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Empties the list and sets its headings.
    void reset(const QStringList &headings);
    // Empties the rows and keeps the headings.
    void clearRows();
    void appendRows(std::shared_ptr<const SqlResultChunk> rows);
    // The rows as `shown` orders them (a proxy over this model), for a worker to read.
    SqlResultSnapshot snapshot(const QAbstractItemModel &shown) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    std::vector<std::shared_ptr<const SqlResultChunk>> m_chunks;
    std::vector<int> m_chunkStarts; // the first row of each chunk
    int m_rows = 0;
};

// The order a click on a heading sorts by: the first column as text, every other by the number
// its text begins with (a date "2015-07-25" sorts by 2015), equal numbers by their text, so
// that 9 comes before 10 and the order stays consistent.
class SqlResultSortModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
