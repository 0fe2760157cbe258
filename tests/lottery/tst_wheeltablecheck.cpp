/*
 * Tests the check of the wheel table, which goes through the rows one by one, reports progress and
 * findings to an observer and, with repair on, removes the rows of faulty wheels. The tests
 * collect what the observer is told, then compare it with the returned summary, the closing
 * message made from that summary and the rows left in the table. A stop token, set here from
 * inside a progress call, ends a run early.
 */
#include "WheelTableFixture.h"

#include "lottery/WheelTableCheck.h"
#include "platform/Worker.h"

#include <QFileInfo>
#include <QTest>

using namespace WheelTableCheck;

class TestWheelTableCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportsEveryFinding_data();
    void reportsEveryFinding();
    void keepsWheelThatOnlyLeavesPositionsUnplayed();
    void stopsBetweenRows();
    void emptyOrMissingTable();
};

void TestWheelTableCheck::reportsEveryFinding_data()
{
    QTest::addColumn<bool>("repair");
    QTest::addColumn<QStringList>("rowsLeft");
    QTest::addColumn<QString>("closing");
    // Without repair the same findings are made but all four rows stay; with repair only the good
    // wheel is left.
    QTest::newRow("without repair")
        << false
        << QStringList{WheelTableFixture::missing(), WheelTableFixture::good(), WheelTableFixture::bad(),
                       WheelTableFixture::invalid()}
        << QStringLiteral("4 wheels checked. Verification is done. Errors were found.");
    QTest::newRow("with repair") << true << QStringList{WheelTableFixture::good()}
                                 << QStringLiteral(
                                        "4 wheels checked. Verification is done. Errors were found, and repairs were made.");
}

void TestWheelTableCheck::reportsEveryFinding()
{
    QFETCH(bool, repair);
    QFETCH(QStringList, rowsLeft);
    QFETCH(QString, closing);
    WheelTableFixture f;
    QVERIFY(f.setUp());

    QStringList progress;
    QStringList findings;
    Observer observer;
    // The lambdas write into lists of this test by reference, so the lists are declared before the
    // observer and outlive the run.
    observer.progress = [&](int position, int total, const QString &wheel) {
        progress << QStringLiteral("%1/%2 %3").arg(position).arg(total).arg(wheel);
    };
    observer.finding = [&](const QString &finding) { findings << finding; };
    StopToken stop;
    const Summary summary = Run(f.fx.db(), repair, stop, observer);

    // Rows come in the order of numbersmatch, then numbersdrawn.
    QCOMPARE(progress, (QStringList{QStringLiteral("1/4 3-4-4-2-3.dat"), QStringLiteral("2/4 3-5-3-2-3.dat"),
                                    QStringLiteral("3/4 6-10-20-3-6.dat"), QStringLiteral("4/4 ../x.dat")}));
    QCOMPARE(findings, WheelTableFixture::findings());
    // Errors count findings, not wheels: four rows give six errors, and three rows are removed for
    // them.
    QCOMPARE(summary.errors, 6);
    QCOMPARE(summary.checked, 4);
    QCOMPARE(summary.removed, repair ? 3 : 0);
    QVERIFY(!summary.stopped);
    QCOMPARE(ClosingMessage(summary, repair), closing);
    // Sorting the expected names lets the data rows list them in any order.
    rowsLeft.sort();
    QCOMPARE(f.rows(), rowsLeft);
    // The run must end its own transaction, whether it removed rows or only looked.
    QVERIFY(!f.fx.db().InTransaction());
    // Wheel files are never touched.
    QVERIFY(QFileInfo::exists(f.env.root() + QStringLiteral("/Documents/Quorvane v8 Files/Wheels/") +
                              WheelTableFixture::bad()));
}

// A sound wheel that leaves a position on no ticket (as the generator makes for t below m)
// is reported, and repair keeps its row.
void TestWheelTableCheck::keepsWheelThatOnlyLeavesPositionsUnplayed()
{
    TempEnvironment env;
    FixtureDatabase fx;
    const QString partial = QStringLiteral("3-5-2-2-3.dat");
    // The two tickets use positions 1 to 4, so position 5 of the pool is on no ticket. That is the
    // gap the finding describes.
    env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Wheels/") + partial, "1\t2\t3\n1\t2\t4\n");
    QVERIFY(fx.isValid() && GlobalModule::InsertWheel(fx.db(), partial, GlobalModule::UserWheelLocation()) &&
            fx.db().Commit());
    QStringList findings;
    Observer observer;
    observer.finding = [&](const QString &finding) { findings << finding; };
    StopToken stop;
    const Summary summary = Run(fx.db(), true, stop, observer);
    QCOMPARE(findings,
             QStringList{partial +
                         QStringLiteral(": This wheel has at least one value missing from the proper "
                                        "sequence. Some positions of this wheel's pool are on no ticket, so "
                                        "the numbers put there are never played: it is not a full wheel. The "
                                        "wheel itself is sound: its row is kept.")});
    QCOMPARE(summary.errors, 1);
    QCOMPARE(summary.removed, 0);
    // One error and no removal: even with repair asked for, the message must not claim that
    // repairs were made.
    QCOMPARE(ClosingMessage(summary, true),
             QStringLiteral("1 wheels checked. Verification is done. Errors were found."));
    const auto rs = fx.db().SQLSelect(QStringLiteral("select wheelname from wheels"));
    QVERIFY(rs && !rs->atEnd());
    QCOMPARE(rs->IdxField(1).toString(), partial);
}

void TestWheelTableCheck::stopsBetweenRows()
{
    WheelTableFixture f;
    QVERIFY(f.setUp());
    StopToken stop;
    Observer observer;
    // The stop is asked for while the second wheel is being announced. That wheel is still checked
    // to its end and counted, and the third is never begun.
    observer.progress = [&](int position, int, const QString &) {
        if (position == 2)
            stop.requestStop();
    };
    const Summary summary = Run(f.fx.db(), true, stop, observer);
    QVERIFY(summary.stopped);
    QCOMPARE(summary.checked, 2);
    QCOMPARE(summary.errors, 4);
    // One of the first two rows was removed before the run ended, so 3 of 4 are left: stopping
    // does not take back a repair.
    QCOMPARE(f.rows().size(), 3); // the repair made before the stop stays
    QCOMPARE(ClosingMessage(summary, true), QStringLiteral("Verification was stopped after 2 of 4 wheels; 4 errors found so far."));
}

// "No errors found" only when there were none: a table that cannot be read says so.
void TestWheelTableCheck::emptyOrMissingTable()
{
    TempEnvironment env;
    FixtureDatabase fx;
    QVERIFY(fx.isValid());
    StopToken stop;
    // This observer has no callbacks set, and the run has to manage without them.
    const Summary empty = Run(fx.db(), false, stop, {});
    QCOMPARE(ClosingMessage(empty, false), QStringLiteral("0 wheels checked; no errors found in the wheels."));

    // With the table dropped the run cannot read any row, which must not end in the same words as
    // an empty table.
    QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table wheels")) && fx.db().Commit());
    const Summary missing = Run(fx.db(), false, stop, {});
    QVERIFY(ClosingMessage(missing, false).startsWith(QStringLiteral("The wheel table could not be read: ")));
    // The opening words say only "wheel table", so "wheels" has to come from the reason that
    // follows them.
    QVERIFY(ClosingMessage(missing, false).contains(QStringLiteral("wheels")));
}

QTEST_GUILESS_MAIN(TestWheelTableCheck)
#include "tst_wheeltablecheck.moc"
