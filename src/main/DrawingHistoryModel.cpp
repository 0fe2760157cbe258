/*
 * Presents stored drawings as a read-only table for a Qt view. Headings and drawings are set
 * separately, and the headings alone decide how many columns exist, so rows stay invisible until
 * headings are set. Each setter works inside a model reset, which makes attached views drop their
 * indexes and read everything again.
 */
#include "main/DrawingHistoryModel.h"

#include "core/Dates.h"

void DrawingHistoryModel::setHeadings(const QStringList &headings)
{
    beginResetModel();
    m_headings = headings;
    endResetModel();
}

void DrawingHistoryModel::setDrawings(QList<StoredDrawing> drawings)
{
    beginResetModel();
    m_drawings = std::move(drawings);
    endResetModel();
}

void DrawingHistoryModel::clear()
{
    beginResetModel();
    m_headings.clear();
    m_drawings.clear();
    endResetModel();
}

int DrawingHistoryModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_drawings.size());
}

int DrawingHistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant DrawingHistoryModel::data(const QModelIndex &index, int role) const
{
    // Also rejects rows and columns out of range, so at(index.row()) below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StoredDrawing &drawing = m_drawings.at(index.row());
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column >= 2 ? QVariant(int(Qt::AlignCenter)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (column == 0)
        return drawing.date;
    if (column == 1)
        return GlobalModule::SQLDateToPreferredDate(drawing.date);
    const int number = column - 2;
    // Column 2 shows numbers[0]; a drawing with fewer numbers than the headings allow leaves its
    // last cells blank.
    return number < drawing.numbers.size() ? QString::number(drawing.numbers.at(number)) : QString();
}

QVariant DrawingHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.at(section);
    if (role == Qt::TextAlignmentRole && section >= 2)
        return QVariant(int(Qt::AlignCenter));
    return {};
}
