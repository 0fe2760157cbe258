#pragma once

#include "main/SuggestionEditing.h"

#include <QAbstractTableModel>

// The suggestion editor's grid: one row per suggestion, one editable, centred cell per number,
// under the headings of the suggestions' form. A run can leave many thousands of rows, so the
// cells are plain text in one list rather than an item each.
class SuggestionGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SuggestionGridModel(QObject *parent = nullptr);

    // Replaces headings and rows.
    void setGrid(const SuggestionEditing::Grid &grid);
    const QVector<QStringList> &rows() const { return m_grid.rows; }
    int columns() const { return m_grid.nof; }

    void appendRow(const QStringList &cells);
    // Sets every cell equal to `search` to `replacement`; returns how many.
    int replace(const QString &search, const QString &replacement);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    SuggestionEditing::Grid m_grid;
};
