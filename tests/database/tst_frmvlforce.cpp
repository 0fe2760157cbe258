#include "database/ui/frmVLForce.h"
#include "lottery/ui/virtual/popSelVLLottery.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

// Force Virtual Lottery Refresh: the virtual table rebuilt from its members in one step on a
// worker, the old rows kept when the rebuild cannot finish or is stopped, and no success
// message after a failure or a stop.
class TestVLForce : public QObject
{
    Q_OBJECT

private:
    static void fill(FixtureDatabase &fx)
    {
        FixtureDatabase::Lottery v;
        v.name = QStringLiteral("Joe's Virtual");
        v.table = QStringLiteral("V000");
        v.tableType = QStringLiteral("V");
        v.numbersDrawn = 3;
        v.drawTime = QStringLiteral("MUL");
        QVERIFY(fx.addLottery(v));
        for (const QString &table : {QStringLiteral("L001"), QStringLiteral("L002")}) {
            FixtureDatabase::Lottery m;
            m.name = table;
            m.table = table;
            m.numbersDrawn = 3;
            m.drawTime = QStringLiteral("2100"); // both members share a drawing time
            m.virtualMember = v.table;
            QVERIFY(fx.addLottery(m));
        }
        QVERIFY(fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-03-04"), QStringLiteral("2100"),
                              {1, 2, 3}));
        QVERIFY(fx.addDrawing(QStringLiteral("L002"), QStringLiteral("2015-03-04"), QStringLiteral("2100"),
                              {7, 8, 9}));
        QVERIFY(fx.addDrawing(QStringLiteral("L002"), QStringLiteral("2015-03-05"), QStringLiteral("2100"),
                              {4, 5, 6}));
        QVERIFY(fx.addDrawing(QStringLiteral("V000"), QStringLiteral("2010-01-01 2100"),
                              QStringLiteral("2100"), {9, 9, 9}));
    }
    static QStringList virtualRows(Database &db)
    {
        return rowsOf(db, QStringLiteral("select * from V000 order by DRAWDATE"));
    }
    // Another program's change under way: a rebuild waits for it before it can begin.
    static bool holdWriteLock(Database &other, FixtureDatabase &fx)
    {
        return other.Connect(fx.path(), false) &&
               other.SQLExecute(QStringLiteral("delete from L002 where DRAWDATE = '2015-03-05'"));
    }
    static std::unique_ptr<frmVLForce> openAndChoose()
    {
        auto w = std::make_unique<frmVLForce>();
        w->setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        w->popSelectLottery->setCurrentIndex(w->popSelectLottery->findText(QStringLiteral("Joe's Virtual")));
        return w;
    }

    // A rebuild ends with one message, however long it runs on a slow machine.
    static constexpr int kRebuildEnds = 60000;

private Q_SLOTS:
    void refreshRebuildsOneRowPerDateAndTime()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        ScopedPrompter prompter;
        auto w = openAndChoose();
        QVERIFY(w);
        QVERIFY(w->btnRefresh->isEnabled());
        QTest::keyClick(w.get(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(prompter->messages().size(), 1, kRebuildEnds);
        QCOMPARE(virtualRows(fx.db()), (QStringList{QStringLiteral("2015-03-04 2100|2100|1|2|3"),
                                                    QStringLiteral("2015-03-05 2100|2100|4|5|6")}));
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral(
                     "The virtual lottery \"Joe's Virtual\" has been successfully refreshed.")});
        QVERIFY(!w->isVisible());
    }

    void failingMemberLeavesTheOldRows()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        QVERIFY(fx.db().SQLExecute(QStringLiteral("create trigger REFUSE before insert on V000 when new.N1 = "
                                                  "4 begin select raise(rollback, 'refused'); end")));
        QVERIFY(fx.db().Commit());
        const QStringList before = virtualRows(fx.db());
        ScopedPrompter prompter;
        auto w = openAndChoose();
        QVERIFY(w);
        w->btnRefresh->click();
        QTRY_COMPARE_WITH_TIMEOUT(prompter->messages().size(), 1, kRebuildEnds);
        QCOMPARE(virtualRows(fx.db()), before);
        QVERIFY(!fx.db().InTransaction());
        QVERIFY(prompter->messages().constFirst().contains(QStringLiteral("could not be refreshed")));
        QVERIFY(w->isVisible());
        QVERIFY(w->btnRefresh->isVisible());
    }

    // The rebuild runs beside the window: Refresh returns at once, Stop takes its place and the
    // percent shows; Stop ends the rebuild with the old rows kept and says so. Another
    // program's write lock holds the rebuild back until Stop is pressed, so that the stop
    // always comes while the rebuild runs.
    void stopKeepsTheOldRows()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        for (int day = 0; day < 2000; ++day)
            QVERIFY(fx.addDrawing(QStringLiteral("L001"),
                                  QDate(2000, 1, 1).addDays(day).toString(Qt::ISODate),
                                  QStringLiteral("2100"), {1, 2, 3}));
        const QStringList before = virtualRows(fx.db());
        Database other;
        QVERIFY(holdWriteLock(other, fx));
        ScopedPrompter prompter;
        auto w = openAndChoose();
        QVERIFY(w);
        w->btnRefresh->click();
        QVERIFY(w->btnStop->isVisible());
        QVERIFY(!w->btnRefresh->isVisible());
        QVERIFY(!w->popSelectLottery->isEnabled());
        QVERIFY(w->labProgress->text().startsWith(QStringLiteral("Refreshing... ")));
        QVERIFY(!w->btnRefresh->isEnabled());
        QTest::keyClick(w.get(), Qt::Key_Return); // presses no hidden Refresh
        QVERIFY(w->btnStop->isVisible());
        w->btnStop->click();
        QVERIFY(other.Rollback());
        QTRY_COMPARE_WITH_TIMEOUT(prompter->messages().size(), 1, kRebuildEnds);
        QCOMPARE(
            prompter->messages().constFirst(),
            QStringLiteral("The refresh of the virtual lottery \"Joe's Virtual\" was stopped; its drawings "
                           "are as they were."));
        QCOMPARE(virtualRows(fx.db()), before);
        QVERIFY(w->isVisible());
        QVERIFY(w->btnRefresh->isVisible() && w->btnRefresh->isEnabled());
        QVERIFY(!w->btnStop->isVisible());
        QVERIFY(w->labProgress->text().isEmpty());

        // Refreshed again, it goes through.
        w->btnRefresh->click();
        QTRY_COMPARE_WITH_TIMEOUT(prompter->messages().size(), 2, kRebuildEnds);
        QCOMPARE(prompter->messages().at(1),
                 QStringLiteral("The virtual lottery \"Joe's Virtual\" has been successfully refreshed."));
        QCOMPARE(virtualRows(fx.db()).size(), 2002);
    }

    // Stop and Escape end a rebuild that waits for another program to let go of the database
    // at once, not when the wait for it runs out; the table keeps its rows.
    void stopsWithoutWaitingForAnotherProgram_data()
    {
        QTest::addColumn<bool>("escape"); // else Stop
        QTest::newRow("Stop") << false;
        QTest::newRow("Escape") << true;
    }
    void stopsWithoutWaitingForAnotherProgram()
    {
        QFETCH(bool, escape);
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        const QStringList before = virtualRows(fx.db());
        Database other;
        QVERIFY(holdWriteLock(other, fx));
        ScopedPrompter prompter;
        auto w = openAndChoose();
        QVERIFY(w);
        w->btnRefresh->click();
        QElapsedTimer stopping;
        stopping.start();
        if (escape) {
            QTest::keyClick(w.get(), Qt::Key_Escape);
            QVERIFY(!w->isVisible());
            QVERIFY(prompter->messages().isEmpty());
        } else {
            w->btnStop->click();
            QTRY_COMPARE_WITH_TIMEOUT(prompter->messages().size(), 1, kRebuildEnds);
            QVERIFY(prompter->messages().constFirst().contains(QStringLiteral("was stopped")));
        }
        QVERIFY2(stopping.elapsed() < Database::BusyTimeoutMs, "the stop waited for the other program");
        QVERIFY(other.InTransaction());
        QVERIFY(other.Rollback());
        QCOMPARE(virtualRows(fx.db()), before);
    }
};

QTEST_MAIN(TestVLForce)
#include "tst_frmvlforce.moc"
