#pragma once

#include <QAccessibleWidget>
#include <QHash>

class ReportLineView;

// What screen readers are told of a report list (ReportLineView), as Qt tells them of its own
// lists: a list whose children are its rows, each a list item named by its line, with its
// place on the screen and whether it is selected or current, and a table of one column for
// the readers that walk rows. A row's interface is made when a reader first asks for it, so
// a report of millions of lines costs nothing until then; a change of the report lets them go.
class ReportLineAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ReportLineAccessible(ReportLineView *view);
    ~ReportLineAccessible() override;

    // Makes the report lists answer with this interface.
    static void Install();

    QAccessible::Role role() const override { return QAccessible::List; }
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface: one column, a row a line.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override { return 1; }
    int rowCount() const override { return childCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    ReportLineView *view() const;
    void forgetRows();

    mutable QHash<int, QAccessible::Id> m_rows; // the row interfaces made so far
};
