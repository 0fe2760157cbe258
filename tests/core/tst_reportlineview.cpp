#include "core/ReportLineModel.h"
#include "core/ui/ReportLineView.h"

#include <QScrollBar>
#include <QTest>

// The report list as the user meets it: rows as wide as the longest line, the row under the
// mouse, the keys that move through the list and the scroll bar that follows them.
class tst_ReportLineView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsFollowMouseKeysAndScrollBar();
};

void tst_ReportLineView::rowsFollowMouseKeysAndScrollBar()
{
    QString text;
    for (int k = 0; k < 1000; ++k)
        text += QStringLiteral("line %1\n").arg(k);
    const QString longest = QStringLiteral(". . . ") + QString(300, u'7');
    text += longest;
    ReportLineModel model;
    model.setLines(ReportLines(text));
    ReportLineView view;
    view.setLineModel(&model);
    view.resize(300, 200);
    view.show();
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

QTEST_MAIN(tst_ReportLineView)
#include "tst_reportlineview.moc"
