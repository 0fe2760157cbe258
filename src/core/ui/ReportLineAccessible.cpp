/*
 * Presents a report list to screen readers as a list and as a one-column table over the same row
 * objects. Qt calls the installed factory for a view and gets a ReportLineAccessible; its child()
 * makes row interfaces on demand and remembers their ids in m_rows, and the table calls,
 * focusChild and childAt reach rows through it. A row holds just the view and a number and reads
 * text, place and state from the view at each call. Since a number can come to mean another line,
 * modelChange drops the rows made so far.
 */
#include "core/ui/ReportLineAccessible.h"

#include "core/ui/ReportLineView.h"

#include <QItemSelectionModel>
#include <QPointer>

namespace {

// One row of a report list: a list item named by its line.
class ReportRowAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    ReportRowAccessible(ReportLineView *view, int row) : m_view(view), m_row(row) {}

    // The row number is fixed when the interface is made, so it can outlast its row: row 12 turns
    // invalid once the report shrinks to 10 lines. The other methods check this before they call
    // index(), which uses the view and its model unchecked.
    bool isValid() const override { return m_view && m_view->model() && m_row < m_view->model()->rowCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // Qt returns the interface it already holds for the view, which is why indexOfChild can
    // compare this pointer with itself.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? index().data().toString() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect answers in viewport coordinates while readers expect screen coordinates. It
        // is empty for a row too far from the visible part, and then no place is reported.
        const QRect shown = m_view->visualRect(index());
        return shown.isEmpty() ? QRect()
                               : QRect(m_view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        st.selectable = true;
        st.focusable = true;
        st.selected = isSelected();
        st.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        // An empty visualRect intersects nothing, so a row too far away for a rectangle counts as
        // offscreen too.
        st.offscreen = !m_view->viewport()->rect().intersects(m_view->visualRect(index()));
        return st;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must be made here: the caller gets a void pointer, and the cell interface is a
        // second base class at another address than the object's start.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this)
                                                       : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
    }
    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_row; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QModelIndex index() const { return m_view->model()->index(m_row, 0); }

    QPointer<ReportLineView> m_view;
    int m_row;
};

// Null for other classes lets Qt try its remaining factories. The class name is what makes the
// cast to ReportLineView valid.
QAccessibleInterface *reportLineInterface(const QString &className, QObject *object)
{
    if (className == QLatin1StringView("ReportLineView") && object && object->isWidgetType())
        return new ReportLineAccessible(static_cast<ReportLineView *>(object));
    return nullptr;
}

} // namespace

ReportLineAccessible::ReportLineAccessible(ReportLineView *view) : QAccessibleWidget(view, QAccessible::List)
{
}

ReportLineAccessible::~ReportLineAccessible()
{
    // The row interfaces belong to Qt's registry and would stay there after the list's own
    // interface is gone.
    forgetRows();
}

void ReportLineAccessible::Install()
{
    // Every view calls Install from its constructor; the static's initializer registers the
    // factory on the first call alone.
    static const bool installed = [] {
        QAccessible::installFactory(reportLineInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

ReportLineView *ReportLineAccessible::view() const
{
    // The constructor takes nothing but a ReportLineView, so the cast holds.
    return static_cast<ReportLineView *>(widget());
}

int ReportLineAccessible::childCount() const
{
    return view()->model() ? view()->model()->rowCount() : 0;
}

QAccessibleInterface *ReportLineAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Asking twice for a row gives the same object, so readers can compare and keep it. The map
    // holds ids, not pointers, because registering hands the new interface over to Qt, which later
    // deletes it by id.
    if (const auto known = m_rows.constFind(index); known != m_rows.cend())
        return QAccessible::accessibleInterface(*known);
    auto *row = new ReportRowAccessible(view(), index);
    m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int ReportLineAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Any interface may be passed in, so parent and role are checked before its row number is
    // taken as an index.
    if (!child || child->parent() != this || child->role() != QAccessible::ListItem)
        return -1;
    auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    return cell ? cell->rowIndex() : -1;
}

QAccessibleInterface *ReportLineAccessible::childAt(int x, int y) const
{
    // The point comes in screen coordinates; indexAt wants them relative to the viewport. Below
    // the last line there is no index and so no child.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *ReportLineAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

void *ReportLineAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *ReportLineAccessible::cellAt(int row, int column) const
{
    return column == 0 ? child(row) : nullptr;
}

QList<QAccessibleInterface *> ReportLineAccessible::selectedCells() const
{
    // Makes an interface for each selected row not asked for before, so its cost grows with the
    // selection, unlike selectedRowCount.
    QList<QAccessibleInterface *> cells;
    for (const int row : selectedRows())
        cells.append(child(row));
    return cells;
}

int ReportLineAccessible::selectedRowCount() const
{
    // Adds up range heights without visiting rows: ranges 2 to 4 and 7 to 7 give 3 + 1 = 4.
    int count = 0;
    if (const QItemSelectionModel *selection = view()->selectionModel())
        for (const QItemSelectionRange &range : selection->selection())
            count += range.height();
    return count;
}

// Rows come in the order of the selection's ranges, which need not be ascending.
QList<int> ReportLineAccessible::selectedRows() const
{
    QList<int> rows;
    if (const QItemSelectionModel *selection = view()->selectionModel())
        for (const QItemSelectionRange &range : selection->selection())
            for (int row = range.top(); row <= range.bottom(); ++row)
                rows.append(row);
    return rows;
}

bool ReportLineAccessible::isRowSelected(int row) const
{
    return view()->selectionModel() && view()->model() &&
           view()->selectionModel()->isRowSelected(row, view()->rootIndex());
}

bool ReportLineAccessible::selectRow(int row)
{
    // childCount() is 0 without a model, so the range check also guards the use of model() below.
    if (!view()->selectionModel() || row < 0 || row >= childCount() ||
        view()->selectionMode() == QAbstractItemView::NoSelection)
        return false;
    // With single selection the new row must replace the old one; in the other modes it joins the
    // rows already selected.
    const QItemSelectionModel::SelectionFlags how =
        view()->selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                      : QItemSelectionModel::Select;
    view()->selectionModel()->select(view()->model()->index(row, 0), how);
    return true;
}

bool ReportLineAccessible::unselectRow(int row)
{
    if (!view()->selectionModel() || row < 0 || row >= childCount())
        return false;
    view()->selectionModel()->select(view()->model()->index(row, 0), QItemSelectionModel::Deselect);
    return true;
}

void ReportLineAccessible::modelChange(QAccessibleTableModelChangeEvent *)
{
    // Rows may have changed their lines or gone: readers ask again.
    forgetRows();
}

void ReportLineAccessible::forgetRows()
{
    // Deleting by id frees the interface and its registration, so it has to come before the ids
    // are cleared. The next child() call makes rows afresh.
    for (const QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
    m_rows.clear();
}
