/*
 * Shows the lines of a ReportLineModel as rows of one shared height, so that places follow from
 * arithmetic and no layout is kept per row. updateGeometries measures the longest row into
 * m_rowSize and sets both scroll bars. The vertical bar's value is the number of the top row;
 * painting, hit testing, selection and scrolling work from it and m_rowSize. A reset, inserted
 * rows or a new font or style schedule a delayed layout, in which Qt calls updateGeometries again.
 * Changes of current row and selection are also told to screen readers by row number.
 */
#include "core/ui/ReportLineView.h"

#include "core/ReportLineModel.h"
#include "core/ui/ReportLineAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Beyond this many pixels from the viewport a row has no place a painter can reach.
constexpr qint64 kFarAway = 1 << 24;

} // namespace

ReportLineView::ReportLineView(QWidget *parent) : QAbstractItemView(parent)
{
    // A long line is reached by scrolling sideways, so it is not cut with dots.
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    ReportLineAccessible::Install();
}

void ReportLineView::setLineModel(ReportLineModel *model)
{
    // m_model is set first, so that overrides reached from setModel already see the new model.
    // Both must name the same one, since visualRect and scrollTo turn down indexes of another.
    m_model = model;
    setModel(model);
}

int ReportLineView::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

int ReportLineView::topRow() const
{
    return verticalScrollBar()->value();
}

int ReportLineView::rowsShown() const
{
    // Counts whole rows: 250 pixels at 20 a row give 12. At least 1, so that a page step still
    // moves in a very low window.
    return std::max(1, viewport()->height() / std::max(1, m_rowSize.height()));
}

void ReportLineView::updateGeometries()
{
    // An empty report still needs a row height, since rowsShown and indexAt divide by it. It must
    // be set before the scroll bars, whose ranges depend on it.
    m_rowSize = QSize(0, std::max(1, fontMetrics().height()));
    if (rowCount() > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // Only the longest row is measured: its width serves the horizontal bar, and its height
        // stands for every row.
        m_rowSize = itemDelegate()->sizeHint(option, m_model->index(m_model->longestRow(), 0));
        m_rowSize.setHeight(std::max(1, m_rowSize.height()));
    }
    // The last value puts the last row at the bottom: 1000 rows with 12 shown scroll from 0 to
    // 988.
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - rowsShown()));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(rowsShown());
    horizontalScrollBar()->setRange(0, std::max(0, m_rowSize.width() - viewport()->width()));
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
    horizontalScrollBar()->setPageStep(viewport()->width());
    QAbstractItemView::updateGeometries();
}

void ReportLineView::reset()
{
    QAbstractItemView::reset();
    scheduleDelayedItemsLayout();
}

void ReportLineView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // The layout is delayed, so a burst of insertions leads to one new measurement instead of one
    // each.
    scheduleDelayedItemsLayout();
    QAbstractItemView::rowsInserted(parent, start, end);
}

void ReportLineView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child number is the row, the same number ReportLineAccessible::child takes.
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void ReportLineView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (QAccessible::isActive()) {
        // The first row of each change, as Qt's lists tell it: a range of millions of rows is
        // never walked.
        for (const auto &[change, type] : {std::pair{&selected, QAccessible::SelectionAdd},
                                           std::pair{&deselected, QAccessible::SelectionRemove}}) {
            if (change->isEmpty())
                continue;
            QAccessibleEvent event(this, type);
            event.setChild(change->first().top());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void ReportLineView::changeEvent(QEvent *event)
{
    // Either change can alter the height and width of a row, which m_rowSize holds until the next
    // layout.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        scheduleDelayedItemsLayout();
    QAbstractItemView::changeEvent(event);
}

QRect ReportLineView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != m_model)
        return {};
    // Computed in 64 bits: 200 million rows of 20 pixels lie 4 billion pixels apart, more than an
    // int holds.
    const qint64 y = qint64(index.row() - topRow()) * m_rowSize.height();
    // At 20 pixels a row, rows more than 838,860 away from the top one get an empty rectangle,
    // which callers must expect.
    if (y < -kFarAway || y > kFarAway)
        return {};
    // At least as wide as the viewport, so the highlight of a short line reaches the right edge.
    return QRect(-horizontalOffset(), int(y), std::max(m_rowSize.width(), viewport()->width()),
                 m_rowSize.height());
}

void ReportLineView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != m_model)
        return;
    const int row = index.row();
    const int shown = rowsShown();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        // Moves as little as possible: with 12 rows shown from row 0, row 11 leaves the view alone
        // and row 12 makes row 1 the top.
        if (row < top)
            top = row;
        else if (row >= top + shown)
            top = row - shown + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - shown + 1;
        break;
    case PositionAtCenter:
        top = row - shown / 2;
        break;
    }
    // The bar limits the value to its range, so a top computed below 0 or past the end needs no
    // check: centring row 3 among 12 asks for -3 and gets 0.
    verticalScrollBar()->setValue(top);
}

QModelIndex ReportLineView::indexAt(const QPoint &point) const
{
    if (point.y() < 0 || !m_model)
        return {};
    // Only the height of the point counts: a place right of a line's text still belongs to its
    // row.
    const qint64 row = topRow() + qint64(point.y() / m_rowSize.height());
    return row < rowCount() ? m_model->index(int(row), 0) : QModelIndex();
}

QModelIndex ReportLineView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    // Without a current row the keys start from the top row on screen, not from the start of the
    // report.
    const int current = currentIndex().isValid() ? currentIndex().row() : topRow();
    qint64 row = current;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = qint64(current) - rowsShown();
        break;
    case MovePageDown:
        row = qint64(current) + rowsShown();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        // The row stays as it is; the keys only scroll the long lines sideways.
        horizontalScrollBar()->triggerAction(cursorAction == MoveLeft ? QAbstractSlider::SliderSingleStepSub
                                                                      : QAbstractSlider::SliderSingleStepAdd);
        break;
    }
    // Steps beyond either end stop there: Page Down from row 995 of 1000 with 12 shown asks for
    // 1007 and gets 999.
    return m_model->index(int(std::clamp<qint64>(row, 0, rows - 1)), 0);
}

int ReportLineView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int ReportLineView::verticalOffset() const
{
    // The pixel offset of a long report can exceed an int, so it stops at the largest one.
    return int(std::min<qint64>(qint64(topRow()) * m_rowSize.height(), std::numeric_limits<int>::max()));
}

void ReportLineView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!m_model || !selectionModel() || rowCount() == 0)
        return;
    // A drag upwards or to the left can give a rectangle with its corners swapped.
    const QRect area = rect.normalized();
    const qint64 height = m_rowSize.height();
    const auto rowAt = [&](int y) {
        // Rounds down, also above the viewport: with 20-pixel rows, y = -5 means the row before
        // the top one, where integer division would give the top row. The clamp keeps a drag past
        // either end on a real row.
        return int(
            std::clamp<qint64>(topRow() + qint64(std::floor(double(y) / double(height))), 0, rowCount() - 1));
    };
    // One range from first to last row, so selecting millions of rows costs no more than selecting
    // a few.
    selectionModel()->select(
        QItemSelection(m_model->index(rowAt(area.top()), 0), m_model->index(rowAt(area.bottom()), 0)),
        command);
}

QRegion ReportLineView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const int top = topRow();
    const int bottom = top + rowsShown();
    for (const QItemSelectionRange &range : selection) {
        // Each range is cut to the rows on screen first; a far row would have an empty rectangle.
        // Rows follow one another without gaps, so uniting the first and last covers those
        // between.
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last)
            region += visualRect(m_model->index(first, 0)).united(visualRect(m_model->index(last, 0)));
    }
    return region;
}

void ReportLineView::paintEvent(QPaintEvent *)
{
    if (!m_model)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    // One row more than rowsShown counts, for the one cut off at the bottom: 250 pixels at 20 a
    // row hold 12 whole rows and half of a 13th.
    const int last = std::min(rowCount() - 1, topRow() + rowsShown());
    for (int row = topRow(); row <= last; ++row) {
        const QModelIndex index = m_model->index(row, 0);
        // A fresh copy for each row, so that the selected or focused state of one does not carry
        // over to the next.
        QStyleOptionViewItem rowOption = option;
        rowOption.rect = visualRect(index);
        if (selectionModel() && selectionModel()->isSelected(index))
            rowOption.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            rowOption.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, rowOption, index);
    }
}

void ReportLineView::scrollContentsBy(int, int)
{
    // The vertical bar counts rows, not pixels: every scroll paints the rows anew.
    viewport()->update();
}
