#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The tickets of a wheel as an editable grid for the Wheel Editor: one row per line of the
// wheel file, one text cell per number. The largest wheels hold tens of thousands of tickets,
// so the grid is plain text the view asks for, not a widget item per cell. Cells keep what
// was typed; the save checks them.
class WheelTicketModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit WheelTicketModel(QObject *parent = nullptr);

    // Replaces the grid by `columns` cells per line of `lines`, split at tabs: a short line
    // leaves its last cells empty, cells past `columns` are dropped.
    void setLines(const QStringList &lines, int columns);
    // Each row's cells, trimmed, joined by tabs.
    QStringList lines() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<QStringList> m_rows; // each exactly m_columns cells
    int m_columns = 0;
};
