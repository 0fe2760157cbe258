/*
 * Drives the Change Time window as a user would and compares the stored times before and after.
 * Choosing a lottery sets the hour list and enables Change; Change asks a question, and the answer
 * queued for it decides whether LOTTERIES and the drawing table are written. The fixture has to be
 * filled before the window is built, so that its list has lotteries to choose from. The refusals,
 * whether by a bad time, an unexpected table or a failing update, must leave the times as they
 * were and no transaction open.
 */
#include "core/ui/LotteryPickers.h"
#include "database/DrawTimeChange.h"
#include "database/ui/frmChangeTime.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

// The Change Time window: the hour it pre-selects, and the change of LOTTERIES and every
// drawing row as one step that either happens whole or not at all.
class TestChangeTime : public QObject
{
    Q_OBJECT

private:
    static void fill(FixtureDatabase &fx)
    {
        FixtureDatabase::Lottery a;
        a.name = QStringLiteral("Joe's Pick");
        a.table = QStringLiteral("L001");
        a.numbersDrawn = 3;
        a.drawTime = QStringLiteral("1945");
        QVERIFY(fx.addLottery(a));
        FixtureDatabase::Lottery b = a;
        b.name = QStringLiteral("Other");
        b.table = QStringLiteral("L002");
        // Differs on purpose from the 1945 of this lottery's drawings, so the lists from times
        // show whether a value came from LOTTERIES or from the drawing table.
        b.drawTime = QStringLiteral("2000");
        QVERIFY(fx.addLottery(b));
        for (const QString &table : {a.table, b.table}) {
            QVERIFY(fx.addDrawing(table, QStringLiteral("2015-07-22"), QStringLiteral("1945"), {1, 2, 3}));
            QVERIFY(fx.addDrawing(table, QStringLiteral("2015-07-25"), QStringLiteral("1945"), {4, 5, 6}));
        }
    }
    // Gives the lotteries first, with columns joined by a bar, then the drawings of L001 and L002.
    // The untouched fixture gives L001|1945, L002|2000 and four times 1945, so a write to the
    // wrong table shows up.
    static QStringList times(Database &db)
    {
        return rowsOf(db, QStringLiteral("select LOTTERYTABLE, DRAWTIME from LOTTERIES order by 1")) +
               rowsOf(db, QStringLiteral("select DRAWTIME from L001")) +
               rowsOf(db, QStringLiteral("select DRAWTIME from L002"));
    }
    static void choose(frmChangeTime &w, const QString &name)
    {
        // findText gives -1 for an unknown name, which would leave the window without a chosen
        // lottery.
        w.popSelectLottery->setCurrentIndex(w.popSelectLottery->findText(name));
    }

private Q_SLOTS:
    void hourRows()
    {
        const QStringList rows = DrawTimeChange::HourRows();
        QCOMPARE(rows.size(), 24);
        QCOMPARE(rows.at(0), QStringLiteral("0000 (12 midnight)"));
        QCOMPARE(rows.at(7), QStringLiteral("0700 (7:00 am)"));
        QCOMPARE(rows.at(12), QStringLiteral("1200 (12 noon)"));
        QCOMPARE(rows.at(19), QStringLiteral("1900 (7:00 pm)"));
        QCOMPARE(rows.at(23), QStringLiteral("2300 (11:00 pm)"));
        // The row number is the hour itself. Three digits are read as if a leading zero were
        // there, so 700 gives row 7; a time that is empty or a word falls back to row 0.
        QCOMPARE(DrawTimeChange::HourRowFor(QStringLiteral("700")), 7);
        QCOMPARE(DrawTimeChange::HourRowFor(QStringLiteral("")), 0);
        QCOMPARE(DrawTimeChange::HourRowFor(QStringLiteral("MUL")), 0);
    }

    void choosingPreselectsTheHourAndChangeWritesBoth()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        ScopedPrompter prompter;
        auto w = std::make_unique<frmChangeTime>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->popTOD->currentText(), QStringLiteral("0000 (12 midnight)"));
        QVERIFY(!w->btnChange->isEnabled());
        choose(*w, QStringLiteral("Joe's Pick"));
        // 1945 selects row 19: the hour is kept and the minutes are dropped, as the list has whole
        // hours only.
        QCOMPARE(w->popTOD->currentText(), QStringLiteral("1900 (7:00 pm)"));
        QVERIFY(w->btnChange->isEnabled());

        const QStringList before = times(fx.db());
        prompter->queueAnswer(Answer::Action); // No
        w->btnChange->click();
        QCOMPARE(times(fx.db()), before);
        QVERIFY(w->isVisible());

        prompter->queueAnswer(Answer::Alternate); // Yes
        w->btnChange->click();
        // Index 1 is the second question, the one answered Yes; index 0 was answered No.
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).at(1).question.message,
                 QStringLiteral("Change all times of \"Joe's Pick\" to 1900 (7:00 pm)?"));
        // Both drawings of L001 follow their lottery from 1945 to 1900, while L002 keeps its 2000
        // and its two 1945.
        QCOMPARE(times(fx.db()), (QStringList{QStringLiteral("L001|1900"), QStringLiteral("L002|2000"),
                                              QStringLiteral("1900"), QStringLiteral("1900"),
                                              QStringLiteral("1945"), QStringLiteral("1945")}));
        QVERIFY(!w->isVisible());

        // A time before ten keeps its leading zero in the lottery as in its drawings.
        w = std::make_unique<frmChangeTime>();
        w->show();
        choose(*w, QStringLiteral("Other"));
        w->popTOD->setCurrentIndex(9);
        prompter->queueAnswer(Answer::Alternate); // Yes
        w->btnChange->click();
        // Stored as a number, 0900 would become 900, so the type is checked along with the value.
        // The distinct select gives a single row only if both drawings hold the same time.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select DRAWTIME, typeof(DRAWTIME) from LOTTERIES where "
                                                "LOTTERYTABLE = 'L002'")) +
                     rowsOf(fx.db(), QStringLiteral("select distinct DRAWTIME from L002")),
                 (QStringList{QStringLiteral("0900|text"), QStringLiteral("0900")}));
    }

    // The command stores only the whole hours its list offers, whoever calls it.
    void changeRefusesATimeThatIsNoHour_data()
    {
        QTest::addColumn<QString>("time");
        QTest::newRow("empty") << QString();
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("five digits") << QStringLiteral("99999");
        // Begins with a valid hour, so a check of the first four characters alone would let it
        // through.
        QTest::newRow("words after the hour") << QStringLiteral("0700 extra");
        // HourRowFor reads this as seven o'clock, but for writing the four digits must be given in
        // full.
        QTest::newRow("three digits") << QStringLiteral("700");
        QTest::newRow("hour 24") << QStringLiteral("2400");
        QTest::newRow("half past") << QStringLiteral("0730");
    }
    void changeRefusesATimeThatIsNoHour()
    {
        QFETCH(QString, time);
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        const QStringList before = times(fx.db());
        QCOMPARE(DrawTimeChange::Change(fx.db(), QStringLiteral("L001"), time),
                 QStringLiteral("The drawing time \"%1\" is not a whole hour from 0000 to 2300; nothing was "
                                "changed.")
                     .arg(time));
        QCOMPARE(times(fx.db()), before);
        QVERIFY(!fx.db().InTransaction());
        // The same call with the last hour of the list succeeds, which shows that the refusal
        // above was due to the time and not to the database.
        QCOMPARE(DrawTimeChange::Change(fx.db(), QStringLiteral("L001"), QStringLiteral("2300")), QString());
    }

    // The drawings are written only into a table of the form the program gives them: its
    // CHECKs, triggers and indices on expressions would run at every one.
    void changeChecksTheDrawingTable_data()
    {
        QTest::addColumn<QString>("change");
        // If it ran, this trigger would set N1 to 0 in the other lottery's table. That is why the
        // comparison below also takes in every column of L002.
        QTest::newRow("a trigger") << QStringLiteral(
            "create trigger ELSEWHERE after update on L001 begin update L002 set N1 = 0; end");
        QTest::newRow("an index on an expression")
            << QStringLiteral("create index BYSUM on L001 (N1 + N2)");
        // Forbids exactly the hour the test picks, row 8 or 0800. The table must be refused for
        // its form, before the constraint itself can fail the update.
        QTest::newRow("a CHECK") << QStringLiteral(
            "drop table L001; create table L001 (DRAWDATE text primary key, DRAWTIME text check (DRAWTIME "
            "<> '0800'), N1 integer, N2 integer, N3 integer)");
        QTest::newRow("a number column more than the lottery draws")
            << QStringLiteral("alter table L001 add column N4 integer");
        // Reading L001 still works, as the view passes on the rows of L002, so reading alone would
        // not reveal the exchange.
        QTest::newRow("a view in its place")
            << QStringLiteral("drop table L001; create view L001 as select * from L002");
    }
    void changeChecksTheDrawingTable()
    {
        QFETCH(QString, change);
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        QVERIFY2(fx.db().SQLExecuteScript(change), qPrintable(fx.db().ErrorMessage()));
        // Committed here, so a transaction found open after the click could only come from the
        // change itself.
        QVERIFY(fx.db().Commit());
        const QStringList before = times(fx.db()) + rowsOf(fx.db(), QStringLiteral("select * from L002"));
        ScopedPrompter prompter;
        auto w = std::make_unique<frmChangeTime>();
        w->show();
        choose(*w, QStringLiteral("Joe's Pick"));
        w->popTOD->setCurrentIndex(8);
        prompter->queueAnswer(Answer::Alternate); // Yes
        w->btnChange->click();
        QCOMPARE(times(fx.db()) + rowsOf(fx.db(), QStringLiteral("select * from L002")), before);
        QVERIFY(!fx.db().InTransaction());
        QCOMPARE(prompter->messages().size(), 1);
        // Compared only up to the bracket, because the reason after it differs from row to row.
        QVERIFY2(prompter->messages().constFirst().startsWith(
                     QStringLiteral("The drawing time could not be changed; nothing was changed.\n\nIts drawing "
                                    "table \"L001\" is not one the program made (")),
                 qPrintable(prompter->messages().constFirst()));
        QVERIFY(w->isVisible());
    }

    // A stored time that is none is no time to read an hour from (reading "9:30" as 0 or
    // "2400" as 0 would be another time): the lottery's definition is refused as damaged, with
    // the time named, and Change stays off. The one to three digits of a time stored as a
    // number are that time, as everywhere.
    void storedTimeThatIsNoneChoosesNoHour_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("row"); // -1: refused
        QTest::newRow("a colon") << QStringLiteral("9:30") << -1;
        QTest::newRow("hour 24") << QStringLiteral("2400") << -1;
        QTest::newRow("minute 60") << QStringLiteral("0960") << -1;
        QTest::newRow("five digits") << QStringLiteral("12345") << -1;
        QTest::newRow("a word") << QStringLiteral("noon") << -1;
        QTest::newRow("three digits of a number") << QStringLiteral("700") << 7;
        QTest::newRow("four digits") << QStringLiteral("2130") << 21;
        QTest::newRow("no time") << QString() << 0;
    }
    void storedTimeThatIsNoneChoosesNoHour()
    {
        QFETCH(QString, stored);
        QFETCH(int, row);
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        QVERIFY(fx.db().SQLExecute(QStringLiteral("update LOTTERIES set DRAWTIME = ? where LOTTERYTABLE = 'L001'"),
                                   {stored}));
        QVERIFY(fx.db().Commit());
        const QStringList before = times(fx.db());
        ScopedPrompter prompter;
        auto w = std::make_unique<frmChangeTime>();
        w->show();
        // Moves the list off row 0 first. Otherwise the row without a time, which expects 0, would
        // pass even if choosing the lottery did nothing.
        w->popTOD->setCurrentIndex(5);
        choose(*w, QStringLiteral("Joe's Pick"));
        if (row >= 0) {
            QCOMPARE(w->popTOD->currentIndex(), row);
            QVERIFY(w->btnChange->isEnabled());
            QCOMPARE(prompter->messages(), QStringList());
            return;
        }
        QCOMPARE(prompter->messages().size(), 1);
        const QString message = prompter->messages().constFirst();
        QVERIFY2(message.startsWith(QStringLiteral("The lottery \"Joe's Pick\" cannot be used: its definition is "
                                                   "damaged (")) &&
                     message.contains(QStringLiteral("DRAWTIME")),
                 qPrintable(message));
        QVERIFY(!w->btnChange->isEnabled());
        // Picking another hour by hand must not switch Change back on while the chosen lottery is
        // refused.
        w->popTOD->setCurrentIndex(21);
        QVERIFY(!w->btnChange->isEnabled());
        QCOMPARE(times(fx.db()), before);
    }

    void failingSecondUpdateLeavesBothTables()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        // A table the form check lets through, which the second update cannot change.
        QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table L001")));
        QVERIFY(fx.db().Commit());
        // Taken after the drop, so both lists lack the drawings of L001 and the comparison rests
        // on LOTTERIES: its row must still say 1945, although the change to 0800 was confirmed.
        const QStringList before = times(fx.db());
        ScopedPrompter prompter;
        auto w = std::make_unique<frmChangeTime>();
        w->show();
        choose(*w, QStringLiteral("Joe's Pick"));
        w->popTOD->setCurrentIndex(8);
        prompter->queueAnswer(Answer::Alternate);
        w->btnChange->click();
        QCOMPARE(times(fx.db()), before);
        QVERIFY(!fx.db().InTransaction());
        QCOMPARE(prompter->messages().size(), 1);
        // SQLite's own error text has to reach the user, which also proves that the failure came
        // from the missing table and not from an earlier refusal.
        QVERIFY(prompter->messages().constFirst().contains(QStringLiteral("no such table")));
        QVERIFY(!prompter->messages().constFirst().contains(QStringLiteral("successfully")));
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(TestChangeTime)
#include "tst_frmchangetime.moc"
