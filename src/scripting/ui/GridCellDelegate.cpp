/*
 * Paints a cell with a zero offset the standard way, and others in two passes: first the whole
 * cell without its text, then the text in a shifted rectangle.
 */
#include "scripting/ui/GridCellDelegate.h"

#include "scripting/ScriptGrid.h"

#include <QApplication>
#include <QPainter>

QRect GridCellDelegate::TextRect(const QRect &cell, Qt::Alignment alignment, int offset)
{
    // For a cell 100 wide at x 0 and offset 5, right-aligned text gets x 0 and width 95, centred
    // text x 5 and width 100, left-aligned text x 5 and width 95.
    if (alignment & Qt::AlignRight)
        return cell.adjusted(0, 0, -offset, 0);
    if (alignment & Qt::AlignHCenter)
        return cell.translated(offset, 0);
    return cell.adjusted(offset, 0, 0, 0);
}

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const int offset = index.data(ScriptGrid::AlignOffsetRole).toInt();
    if (offset == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The selection and grid background keep the whole cell; only the text moves.
    QStyleOptionViewItem moved(option);
    initStyleOption(&moved, index);
    const QString text = moved.text;
    moved.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &moved, painter, widget);
    moved.text = text;
    moved.rect = TextRect(option.rect, moved.displayAlignment, offset);
    moved.backgroundBrush = Qt::NoBrush;
    moved.state &= ~QStyle::State_HasFocus;
    moved.showDecorationSelected = false;
    painter->save();
    // Centred text is moved without narrowing its rectangle, so unclipped it could run into the
    // next cell.
    painter->setClipRect(option.rect);
    style->drawControl(QStyle::CE_ItemViewItem, &moved, painter, widget);
    painter->restore();
}
