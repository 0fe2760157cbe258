#include "core/ReportLineModel.h"
#include "core/ui/ReportLineView.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>

namespace {

// The rows that screen readers heard as focused, by the accessibility events of the program.
QList<int> &heardFocus()
{
    static QList<int> rows;
    return rows;
}

void hearFocus(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        heardFocus().append(event->child());
}

// A list of `text`'s lines, shown.
struct ShownList
{
    ReportLineModel model;
    ReportLineView view;

    explicit ShownList(const QString &text)
    {
        model.setLines(ReportLines(text));
        view.setLineModel(&model);
        view.resize(300, 200);
        view.show();
    }
};

} // namespace

// The report list as the user meets it: rows as wide as the longest line, the row under the
// mouse, the keys that move through the list and the scroll bar that follows them.
class tst_ReportLineView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsFollowMouseKeysAndScrollBar();
    void screenReadersReadRowByRow();
};

void tst_ReportLineView::rowsFollowMouseKeysAndScrollBar()
{
    QString text;
    for (int k = 0; k < 1000; ++k)
        text += QStringLiteral("line %1\n").arg(k);
    const QString longest = QStringLiteral(". . . ") + QString(300, u'7');
    text += longest;
    ShownList list(text);
    ReportLineModel &model = list.model;
    ReportLineView &view = list.view;
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QRect first = view.visualRect(model.index(0, 0));
    QVERIFY(first.width() >= view.fontMetrics().horizontalAdvance(longest));
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    const int shown = view.viewport()->height() / first.height();
    QCOMPARE(view.verticalScrollBar()->maximum(), 1001 - shown);
    QCOMPARE(view.indexAt(view.visualRect(model.index(3, 0)).center()), model.index(3, 0));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(2, 0)).center());
    QCOMPARE(view.currentIndex().row(), 2);
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(view.currentIndex().row(), 1000);
    QCOMPARE(view.verticalScrollBar()->value(), 1001 - shown);
    QVERIFY(view.viewport()->rect().contains(view.visualRect(model.index(1000, 0)).topLeft()));
    QTest::keyClick(&view, Qt::Key_PageUp);
    QCOMPARE(view.currentIndex().row(), 1000 - shown);
    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(view.currentIndex().row(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("line 0"));
}

// A screen reader meets the report as a list of its rows, as it meets Qt's own lists: each
// row a list item named by its line, where the row stands on the screen, which row is
// current and selected, and the same rows through the table interface; a new report is read
// anew.
void tst_ReportLineView::screenReadersReadRowByRow()
{
    QString text;
    for (int k = 0; k < 1000; ++k)
        text += QStringLiteral("line %1\n").arg(k);
    ShownList reports(text);
    ReportLineModel &model = reports.model;
    ReportLineView &view = reports.view;
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(hearFocus);
    QAccessible::setActive(true);

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 1000);
    QAccessibleInterface *third = list->child(3);
    QVERIFY(third && third->isValid());
    QCOMPARE(third->role(), QAccessible::ListItem);
    QCOMPARE(third->text(QAccessible::Name), QStringLiteral("line 3"));
    QCOMPARE(third->parent(), list);
    QCOMPARE(list->child(3), third);
    QCOMPARE(list->indexOfChild(third), 3);
    const QRect shown = view.visualRect(model.index(3, 0));
    QCOMPARE(third->rect(), QRect(view.viewport()->mapToGlobal(shown.topLeft()), shown.size()));
    QCOMPARE(list->childAt(third->rect().center().x(), third->rect().center().y()), third);
    QVERIFY(!third->state().offscreen);
    QVERIFY(list->child(900)->state().offscreen);
    QVERIFY(!list->child(1000));

    QAccessibleTableInterface *table = list->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 1000);
    QCOMPARE(table->columnCount(), 1);
    QCOMPARE(table->cellAt(3, 0), third);
    QCOMPARE(third->tableCellInterface()->rowIndex(), 3);

    // The row clicked is current, focused and selected, and readers hear of it.
    heardFocus().clear();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, shown.center());
    QVERIFY(third->state().focused && third->state().selected);
    QCOMPARE(list->focusChild(), third);
    QCOMPARE(table->selectedRows(), QList<int>{3});
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(list->focusChild()->text(QAccessible::Name), QStringLiteral("line 4"));
    QVERIFY(!third->state().focused);
    // Only a platform with a screen reader's bridge is active (the offscreen one is not).
    if (QAccessible::isActive())
        QCOMPARE(heardFocus(), QList<int>({3, 4}));
    QVERIFY(table->selectRow(7));
    QCOMPARE(table->selectedRows(), QList<int>({4, 7}));
    QVERIFY(list->child(7)->state().selected);
    QVERIFY(table->unselectRow(4));
    QCOMPARE(table->selectedRows(), QList<int>{7});

    // Another report: the rows are read anew.
    model.setLines(ReportLines(QStringLiteral("first\nsecond")));
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("second"));

    QAccessible::installUpdateHandler(before);
}

QTEST_MAIN(tst_ReportLineView)
#include "tst_reportlineview.moc"
