#pragma once

#include <QStyledItemDelegate>

// Paints the script grid's cells moved by their column's alignment offset: a left-aligned
// text starts that many pixels further right, a right-aligned one ends that many further
// left, a centred one is moved right. A negative offset moves the other way.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The rectangle a cell's text is laid out in.
    static QRect TextRect(const QRect &cell, Qt::Alignment alignment, int offset);
};
