/*
 * Keeps tickets as rows of text cells and serves them to an item view for reading and editing.
 * setLines cuts tab-separated lines into rows of one width, setData writes single edits back, and
 * lines joins the rows into text again. Reading and writing a cell rely on checkIndex alone for
 * their bounds, which holds because no row ever differs in width from m_columns.
 */
#include "wheels/WheelTicketModel.h"

#include <algorithm>

WheelTicketModel::WheelTicketModel(QObject *parent) : QAbstractTableModel(parent) {}

void WheelTicketModel::setLines(const QStringList &lines, int columns)
{
    beginResetModel();
    m_columns = std::max(columns, 0);
    m_rows.clear();
    m_rows.reserve(lines.size());
    for (const QString &line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        // With three columns, a line of two cells gains an empty third and a line of five loses
        // its last two.
        cells.resize(m_columns);
        m_rows.append(std::move(cells));
    }
    endResetModel();
}

QStringList WheelTicketModel::lines() const
{
    QStringList out;
    out.reserve(m_rows.size());
    for (const QStringList &row : m_rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString &cell : row)
            cells << cell.trimmed();
        out << cells.join(QLatin1Char('\t'));
    }
    return out;
}

int WheelTicketModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent must report zero rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WheelTicketModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant WheelTicketModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows.at(index.row()).at(index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

bool WheelTicketModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    QString &cell = m_rows[index.row()][index.column()];
    const QString text = value.toString();
    // An unchanged text counts as accepted but emits no dataChanged, as views have nothing to
    // redraw.
    if (cell == text)
        return true;
    cell = text;
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags WheelTicketModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}
