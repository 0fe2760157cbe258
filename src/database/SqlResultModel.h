#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>

// The SQL window's result list: the columns of the last query and its rows as text, filled in
// chunks while the query runs.
class SqlResultModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Empties the list and sets its headings.
    void reset(const QStringList &headings);
    // Empties the rows and keeps the headings.
    void clearRows();
    void appendRows(QList<QStringList> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    QList<QStringList> m_rows;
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
