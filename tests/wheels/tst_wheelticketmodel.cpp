/*
 * Loads TAB-separated lines into a table model, reads and edits cells, exports the lines and
 * reloads with none, all on one model, so later expectations rest on the earlier edits.
 */
#include "wheels/WheelTicketModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class TestWheelTicketModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lines become rows of exactly k cells; edits show, and come back trimmed as tab lines.
    void gridFromLinesAndBack()
    {
        WheelTicketModel model;
        // Attached before the first setLines, so it checks the model's signals and indexes through
        // every later change.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setLines({QStringLiteral("1\t2"), QStringLiteral("1\t2\t3\t4"), QString()}, 3);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.index(0, 2).data().toString(), QString()); // short line: empty cell
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("3"));
        QCOMPARE(model.index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

        QSignalSpy changed(&model, &WheelTicketModel::dataChanged);
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral(" 9 ")));
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral(" 9 "))); // unchanged: no signal
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.index(0, 2).data(Qt::EditRole).toString(), QStringLiteral(" 9 "));
        QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
        // Blanks typed into a cell stay until export, where " 9 " becomes 9. The 4 past k is gone,
        // and the empty line returns as two TABs.
        QCOMPARE(model.lines(),
                 (QStringList{QStringLiteral("1\t2\t9"), QStringLiteral("1\t2\t3"), QStringLiteral("\t\t")}));

        // Columns follow k even without rows.
        model.setLines({}, 4);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 4);
        QVERIFY(model.lines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWheelTicketModel)
#include "tst_wheelticketmodel.moc"
