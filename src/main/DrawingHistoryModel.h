#pragma once

#include "main/DrawingStore.h"

#include <QAbstractTableModel>
#include <QStringList>

// The rows of the drawing history list: column 0 the drawing's SQL date (the key by which a
// row is selected, replaced and deleted; the list hides it), column 1 the same date in the
// user's preferred form, then the numbers N1 to Nk without leading zeros. The rows stay in
// the order given (newest first); the list does not re-sort them.
class DrawingHistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The headings fix the column count: the date key, "Date", then one per number.
    void setHeadings(const QStringList &headings);
    void setDrawings(QList<StoredDrawing> drawings);
    // No rows and no columns.
    void clear();

    const StoredDrawing &drawing(int row) const { return m_drawings.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    QList<StoredDrawing> m_drawings;
};
