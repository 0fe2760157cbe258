/*
 * Drives the repair commands against a fixture database, with a scripted prompter standing in for
 * the user and a fake main window counting rebuilds. A test builds its damage or mismatch through
 * SQL, queues the answers, calls the command, then reads back the questions, the messages and the
 * rows. Answers have to be queued before the command runs, because it asks and finishes within the
 * one call. The prompter keeps its messages and questions across several runs in a test, so later
 * checks look at the last entry or at the total.
 */
#include "core/GlobalModule.h"
#include "database/ui/RepairCommands.h"
#include "platform/Database.h"
#include "support/FakeMainWindow.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QFile>
#include <QTest>

#include <map>

// Vacuum, Remove Orphans, Zap Gremlins, Reinforce Table Integrity and the rebuild of the
// catalogue of built-in lotteries, as the menu runs them.
class TestRepairCommands : public QObject
{
    Q_OBJECT

private:
    // Builds a lottery description for the fixture. The type letter is separate from the table
    // name, so a caller can make the two disagree: L001 with type D is what Reinforce has to
    // correct. Two numbers drawn fits the pairs, such as {1, 2}, that the tests pass as drawings.
    static FixtureDatabase::Lottery lottery(const QString &table, const QString &type = QStringLiteral("L"))
    {
        FixtureDatabase::Lottery l;
        l.name = QStringLiteral("Game ") + table;
        l.table = table;
        l.tableType = type;
        l.numbersDrawn = 2;
        return l;
    }

private Q_SLOTS:
    // Runs Vacuum twice on the same database, first with nobody in the way and then against a
    // lock, to see both closing messages.
    void vacuumSaysWhatHappened()
    {
        FixtureDatabase fx;
        ScopedPrompter prompter;
        RepairCommands::Vacuum();
        QCOMPARE(prompter->messages(), QStringList{QStringLiteral("Database has been vacuumed.")});
        // A writer on another connection keeps VACUUM from running (the user chose not to wait):
        // that is said, not hidden.
        Database writer;
        QVERIFY(writer.Connect(fx.path()));
        // No commit follows, so the insert's transaction stays open and holds the write lock while
        // Vacuum runs. Committing here would let the second vacuum succeed and the test fail.
        QVERIFY(writer.SQLExecute(QStringLiteral("insert into LOTDEF (LOTID) values ('Z')")));
        // The busy question is static, not tied to one connection, so it also answers for the
        // fixture's own connection. Returning false gives up at once. It must be cleared again
        // after the call, or later tests would inherit it.
        Database::setBusyQuestion([](const QString &) { return false; });
        RepairCommands::Vacuum();
        Database::setBusyQuestion({});
        // The first run's message is still in the list, so the last one is examined. Just the
        // opening is compared, since the rest carries the reason for the failure.
        QVERIFY2(prompter->messages().constLast().startsWith(
                     QStringLiteral("The database could not be vacuumed: ")),
                 qPrintable(prompter->messages().constLast()));
    }

    // Remove Orphans asks first, naming each lottery it would remove, and removes only a row whose
    // table is missing: a table of another form, with drawings or without, keeps its lottery.
    void removeOrphansAsksAndCounts_data()
    {
        QTest::addColumn<int>("orphans");
        QTest::addColumn<bool>("hideAlerts");
        QTest::addColumn<QString>("closing");
        QTest::newRow("none") << 0 << false << QStringLiteral("No orphans found.");
        QTest::newRow("one") << 1 << false << QStringLiteral("One orphan has been removed.");
        QTest::newRow("three") << 3 << false << QStringLiteral("3 orphans have been removed.");
        // Hidden alerts must not silence this command: the row expects the same question and the
        // same closing message as the plain row with three orphans.
        QTest::newRow("three, alerts hidden") << 3 << true << QStringLiteral("3 orphans have been removed.");
    }
    // Runs the command once with a refusal and, if there was something to ask about, once more
    // with consent. Three lotteries that must survive are set up next to 0, 1 or 3 orphans, so a
    // removal that goes too far shows up in the final list.
    void removeOrphansAsksAndCounts()
    {
        QFETCH(int, orphans);
        QFETCH(bool, hideAlerts);
        QFETCH(QString, closing);
        TempEnvironment env;
        GlobalModule::settings.HideAlerts = hideAlerts;
        FixtureDatabase fx;
        Database &db = fx.db();
        // The type letter D disagrees with the table name on purpose; the list of kept rows
        // further down expects it to have become L.
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L001"), QStringLiteral("D")))); // kept: it has a table
        // Kept as well: a table another program gave an index, and one of another form.
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L011"))));
        QVERIFY(fx.addDrawing(QStringLiteral("L011"), QStringLiteral("2015-07-25"), QStringLiteral("1200"), {1, 2}));
        QVERIFY(db.SQLExecute(QStringLiteral("create index XL011 on L011(N1)")));
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L012"))));
        // The table is replaced by one without number columns. The lottery must still count as
        // having a table, so the test for an orphan cannot depend on the columns.
        QVERIFY(db.SQLExecute(QStringLiteral("drop table L012")));
        QVERIFY(db.SQLExecute(QStringLiteral("create table L012 (DRAWDATE text, DRAWTIME text, X)")) && db.Commit());
        for (int i = 0; i < orphans; ++i) {
            // Orphans are numbered from L002, as L001 is taken: with three of them, i runs 0, 1, 2
            // and gives L002, L003 and L004. Each is added with its table, which is then dropped,
            // leaving the LOTTERIES row behind.
            const QString table = QStringLiteral("L00%1").arg(i + 2);
            QVERIFY(fx.addLottery(lottery(table)));
            QVERIFY(db.SQLExecute(QStringLiteral("drop table ") + table) && db.Commit());
        }
        // If the command pasted this name into a statement, LOTDEF would be dropped with it. The
        // count of LOTDEF and XL011 in sqlite_master at the end would then be 1 instead of 2.
        if (orphans == 3) // a name no drawing table can have is an orphan too, deleted by value
            QVERIFY(db.SQLExecute(QStringLiteral("update LOTTERIES set LOTTERYTABLE = 'L004; drop table "
                                                 "LOTDEF' where LOTTERYTABLE = 'L004'")) &&
                    db.Commit());
        const QStringList before = rowsOf(db, QStringLiteral("select * from LOTTERIES order by LOTTERYTABLE"));
        // L001 went in with type D but is expected back as L: a completed Remove Orphans also
        // brings the type letters into line with the table names, even when it finds no orphan.
        const QStringList kept = {QStringLiteral("L001|L"), QStringLiteral("L011|L"), QStringLiteral("L012|L")};
        ScopedPrompter prompter;
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        const QStringList names = {QStringLiteral("\"Game L002\" (its table L002)"),
                                   QStringLiteral("\"Game L003\" (its table L003)"),
                                   QStringLiteral("\"Game L004\" (its table L004; drop table LOTDEF)")};

        // No (Escape, the close box) changes nothing and says nothing more.
        prompter->queueAnswer(Answer::Cancel);
        RepairCommands::RemoveOrphans();
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        // Without orphans no question comes, so the queued Cancel is not used and the first run is
        // already the complete one. With orphans that run is refused, and a second one with Action
        // completes the work. Either way exactly one run has completed when the shared checks
        // below are reached.
        if (orphans == 0) {
            QCOMPARE(asked.size(), 0);
        } else {
            QCOMPARE(asked.size(), 1);
            const Question &question = asked.constFirst().question;
            QCOMPARE(question.title, QStringLiteral("Remove Orphans"));
            QCOMPARE(question.defaultAnswer, Answer::Cancel);
            QVERIFY2(question.message.startsWith(orphans == 1
                                                     ? QStringLiteral("The drawing table of 1 lottery is missing")
                                                     : QStringLiteral("The drawing tables of 3 lotteries are missing")),
                     qPrintable(question.message));
            QVERIFY(question.message.endsWith(QStringLiteral(" Go on?")));
            // The explanation lists one lottery a line in table order, so the first entries of the
            // names fit each row of data: one orphan gives just L002, three give all of them.
            QCOMPARE(question.explanation, names.mid(0, orphans).join(u'\n'));
            QCOMPARE(prompter->messages(), QStringList());
            QCOMPARE(rowsOf(db, QStringLiteral("select * from LOTTERIES order by LOTTERYTABLE")), before);
            // A refused run must not refresh the main window either; the single rebuild expected
            // below comes from the completed run, and is expected even if nothing was removed.
            QCOMPARE(main.rebuilt, 0);
            prompter->queueAnswer(Answer::Action);
            RepairCommands::RemoveOrphans();
        }
        QCOMPARE(prompter->messages(), QStringList{closing});
        QCOMPARE(main.rebuilt, 1);
        QCOMPARE(rowsOf(db, QStringLiteral("select LOTTERYTABLE, TABLETYPE from LOTTERIES order by 1")), kept);
        QCOMPARE(rowsOf(db, QStringLiteral("select count(*) from sqlite_master where name in ('LOTDEF', 'XL011')")),
                 QStringList{QStringLiteral("2")});
        QVERIFY(!db.InTransaction());
    }

    // Covers three outcomes in one run: L001 can be cut, L002 collides with itself, and V003 is
    // passed over because of its type. One lottery's failure must not stop or undo another's
    // change.
    void zapCutsDatesOfRealLotteriesOnly()
    {
        FixtureDatabase fx;
        Database &db = fx.db();
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L001"))));
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L002"))));
        QVERIFY(fx.addLottery(lottery(QStringLiteral("V003"), QStringLiteral("V"))));
        QVERIFY(fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-25 1200"),
                              QStringLiteral("1200"), {1, 2}));
        // A single extra character is enough: 2015-07-26x is eleven long and is to become
        // 2015-07-26.
        QVERIFY(fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-26x"), QStringLiteral("1200"),
                              {1, 2}));
        // Two dates of L002 share their first ten characters: the key refuses its update.
        QVERIFY(fx.addDrawing(QStringLiteral("L002"), QStringLiteral("2015-07-25 1200"),
                              QStringLiteral("1200"), {1, 2}));
        QVERIFY(fx.addDrawing(QStringLiteral("L002"), QStringLiteral("2015-07-25 1900"),
                              QStringLiteral("1900"), {3, 4}));
        // This date is as long as the others but must be neither counted nor cut. The question
        // therefore speaks of 4 dates in 2 lotteries: two in L001 and two in L002.
        QVERIFY(fx.addDrawing(QStringLiteral("V003"), QStringLiteral("2015-07-25 1200"),
                              QStringLiteral("1200"), {1, 2}));
        ScopedPrompter prompter;
        // The question says what will change; No changes nothing.
        const QStringList before =
            rowsOf(db, QStringLiteral("select DRAWDATE from L001 union all select "
                                      "DRAWDATE from L002 union all select DRAWDATE from V003"));
        prompter->queueAnswer(Answer::Cancel);
        RepairCommands::Zap();
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 1);
        QVERIFY2(prompter->requestsOf(ScriptedPrompter::Kind::Ask)
                     .constFirst()
                     .text.endsWith(QStringLiteral(": 4 dates in 2 lotteries will change. Go on?")),
                 qPrintable(prompter->requestsOf(ScriptedPrompter::Kind::Ask).constFirst().text));
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).constFirst().question.defaultAnswer,
                 Answer::Cancel);
        QVERIFY(prompter->messages().isEmpty());
        QCOMPARE(rowsOf(db, QStringLiteral("select DRAWDATE from L001 union all select DRAWDATE from L002 "
                                           "union all select DRAWDATE from V003")),
                 before);
        prompter->queueAnswer(Answer::Action);
        RepairCommands::Zap();
        QCOMPARE(rowsOf(db, QStringLiteral("select DRAWDATE from L001 order by 1")),
                 (QStringList{QStringLiteral("2015-07-25"), QStringLiteral("2015-07-26")}));
        // Both dates of L002 are still long. Cutting one of them alone would have been possible,
        // but a lottery's dates change together or not at all.
        QCOMPARE(rowsOf(db, QStringLiteral("select DRAWDATE from L002 order by 1")),
                 (QStringList{QStringLiteral("2015-07-25 1200"), QStringLiteral("2015-07-25 1900")}));
        QCOMPARE(rowsOf(db, QStringLiteral("select DRAWDATE from V003")),
                 QStringList{QStringLiteral("2015-07-25 1200")});
        // One message names the lottery that failed and its database error, the other sums up. The
        // 1 in the summary counts lotteries, as L002 has two unchanged dates.
        QCOMPARE(prompter->messages().size(), 2);
        QVERIFY2(prompter->messages().at(0).startsWith(QStringLiteral("L002: UNIQUE")),
                 qPrintable(prompter->messages().at(0)));
        QVERIFY(prompter->messages().at(1).contains(QStringLiteral("1 were left unchanged")));
        QVERIFY(!db.InTransaction());

        // With the 1900 drawing gone, the remaining date can be cut to 2015-07-25 without a clash,
        // so the next run has no failure to report. V003 still holds its long date and does not
        // spoil the success message.
        QVERIFY(db.SQLExecute(QStringLiteral("delete from L002 where DRAWTIME = '1900'")) && db.Commit());
        prompter->queueAnswer(Answer::Action);
        RepairCommands::Zap();
        QCOMPARE(prompter->messages().constLast(),
                 QStringLiteral("Gremlins have been successfully zapped from the database."));
        QCOMPARE(rowsOf(db, QStringLiteral("select DRAWDATE from L002")),
                 QStringList{QStringLiteral("2015-07-25")});
    }

    // L001 has the wrong type letter and L002 the right one, so the question must announce 1
    // lottery, not 2. The test then makes sure that the accepted change has reached the file.
    void reinforceCommits()
    {
        FixtureDatabase fx;
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L001"), QStringLiteral("D"))));
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L002"))));
        ScopedPrompter prompter;
        // Asked first, with the count of lotteries that change; No changes nothing.
        prompter->queueAnswer(Answer::Cancel);
        RepairCommands::Reinforce();
        QVERIFY(prompter->messages().isEmpty());
        QCOMPARE(
            prompter->requestsOf(ScriptedPrompter::Kind::Ask).constFirst().text,
            QStringLiteral("Reinforce Table Integrity sets each lottery's type letter to the first letter "
                           "of its drawing table's name: 1 lottery will change. Go on?"));
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).constFirst().question.defaultAnswer,
                 Answer::Cancel);
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select TABLETYPE from LOTTERIES order by LOTTERYTABLE")),
                 (QStringList{QStringLiteral("D"), QStringLiteral("L")}));
        prompter->queueAnswer(Answer::Action);
        RepairCommands::Reinforce();
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("Table integrity has been successfully enforced.")});
        QVERIFY(!fx.db().InTransaction());
        // A second connection cannot see uncommitted changes of the first, so reading the letters
        // through it proves the commit. The fixture's own connection would show them either way.
        Database other;
        QVERIFY(other.Connect(fx.path()));
        QCOMPARE(rowsOf(other, QStringLiteral("select TABLETYPE from LOTTERIES")),
                 (QStringList{QStringLiteral("L"), QStringLiteral("L")}));
    }

    // With nothing to change, Zap and Reinforce say so instead of asking; nothing changes.
    void repairWithNothingToChangeDoesNotAsk_data()
    {
        QTest::addColumn<bool>("zap");
        QTest::addColumn<QString>("message");
        QTest::newRow("Zap Gremlins") << true
                                      << QStringLiteral("No drawing date holds anything after its ten characters "
                                                        "(YYYY-MM-DD): Zap Gremlins has nothing to change.");
        QTest::newRow("Reinforce Table Integrity")
            << false
            << QStringLiteral("Every lottery's type letter already is the first letter of its drawing table's "
                              "name: Reinforce Table Integrity has nothing to change.");
    }
    // One database serves both commands: the date is exactly ten characters long and type L
    // matches table L001, so neither has work to do.
    void repairWithNothingToChangeDoesNotAsk()
    {
        QFETCH(bool, zap);
        QFETCH(QString, message);
        FixtureDatabase fx;
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L001"))));
        QVERIFY(fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-25"), QStringLiteral("1200"),
                              {1, 2}));
        ScopedPrompter prompter;
        // Queued although no question is expected. If one did appear it would be accepted, and the
        // count of 0 questions below would give it away.
        prompter->queueAnswer(Answer::Action);
        zap ? RepairCommands::Zap() : RepairCommands::Reinforce();
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 0);
        QCOMPARE(prompter->messages(), QStringList{message});
        QVERIFY(!fx.db().InTransaction());
    }

    // On a file with a damaged page each repair says the file is damaged, what the check found
    // and the way back, before it asks anything; it changes nothing and reports no work.
    void repairsRefuseADamagedFile_data()
    {
        QTest::addColumn<QString>("repair");
        QTest::addColumn<bool>("overwritten"); // else two cells of the page change places
        QTest::addColumn<QString>("found");
        QTest::addColumn<int>("pages"); // the last pages that are damaged
        // Each repair meets two kinds of damage: a page that cannot be read as one, and a page
        // that is well-formed but has its keys out of order, which takes a real check to notice.
        for (const char *repair : {"Vacuum", "Remove Orphans", "Zap Gremlins", "Reinforce Table Integrity",
                                   "Rebuild Lottery Definitions"}) {
            QTest::addRow("%s, page overwritten", repair)
                << QString::fromLatin1(repair) << true << QStringLiteral("database disk image is malformed") << 1;
            QTest::addRow("%s, cells out of order", repair)
                << QString::fromLatin1(repair) << false << QStringLiteral("On tree page ") << 1;
        }
        // Six damaged pages give more findings than the message may hold, which tests the limit of
        // three.
        QTest::addRow("Vacuum, cells out of order on six pages")
            << QStringLiteral("Vacuum") << false << QStringLiteral("On tree page ") << 6;
    }
    // Damages the closed file directly on disk, reopens it, runs the one repair named by the row
    // and compares the file byte for byte. The changes prepared in L001 matter: without them a
    // repair might leave the file alone simply because it had nothing to do.
    void repairsRefuseADamagedFile()
    {
        QFETCH(QString, repair);
        QFETCH(bool, overwritten);
        QFETCH(QString, found);
        QFETCH(int, pages);
        TempEnvironment env;
        FixtureDatabase fx;
        Database &db = fx.db();
        // Something for each repair to change: a type letter, a long date; L002, made last, fills
        // the file's last pages.
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L001"), QStringLiteral("D"))));
        QVERIFY(fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-26x"), QStringLiteral("1200"),
                              {1, 2}));
        QVERIFY(fx.addLottery(lottery(QStringLiteral("L002"))));
        // The recursive query counts i from 1 to 2000 and turns it into distinct dates, starting
        // at 1990-01-02. That many rows spread L002 over enough leaf pages for the six-page case.
        QVERIFY(db.SQLExecute(QStringLiteral(
            "with recursive k(i) as (select 1 union all select i + 1 from k where i < 2000) "
            "insert into L002 select date('1990-01-01', '+' || i || ' days'), '1200', i, i from k")));
        // The rows must be committed and the connection closed before the file is edited;
        // otherwise they might not be in the file yet, or the connection could go on using pages
        // it had cached.
        QVERIFY(db.Commit());
        db.Close();
        QFile file(fx.path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Guards the offsets below, which take a page to be 4096 bytes. With more than eight
        // pages, even the six-page case stays clear of the first page, which holds the file header
        // and the schema.
        QVERIFY(file.size() > 8 * 4096);
        const qint64 lastPage = file.size() - 4096;
        if (overwritten) {
            QVERIFY(file.seek(lastPage) && file.write(QByteArray(4096, '\xA5')) == 4096);
        } else { // the leaf pages' first two cell pointers, after their header of 8 bytes
            // Walks backwards from the last page: with pages = 1 the body runs once, with 6 it
            // ends five pages before the last.
            for (qint64 page = lastPage; page > lastPage - pages * 4096; page -= 4096) {
                QVERIFY(file.seek(page + 8));
                const QByteArray pointers = file.read(4);
                // A cell pointer is two bytes, so putting the last two bytes before the first two
                // swaps the first two cells: 0F F0 0F E0 becomes 0F E0 0F F0. The cells themselves
                // stay intact and only their order is wrong.
                QVERIFY(file.seek(page + 8) && file.write(pointers.mid(2) + pointers.left(2)) == 4);
            }
        }
        file.close();
        QVERIFY(db.Connect(fx.path(), false));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Taken after reconnecting, so anything that opening the file might write is already
        // included and a later difference can only come from the repair.
        const QByteArray before = file.readAll();
        file.close();

        ScopedPrompter prompter;
        // Consent is ready for any question, so an unchanged file shows that the repair refused by
        // itself and not that the user said no.
        for (int i = 0; i < 3; ++i)
            prompter->queueAnswer(Answer::Action);
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        // The keys are the names used in the data rows. The same text is looked for in the
        // message, as in "Vacuum changed nothing", so a renamed command needs both places changed.
        const std::map<QString, void (*)()> commands = {
            {QStringLiteral("Vacuum"), &RepairCommands::Vacuum},
            {QStringLiteral("Remove Orphans"), &RepairCommands::RemoveOrphans},
            {QStringLiteral("Zap Gremlins"), &RepairCommands::Zap},
            {QStringLiteral("Reinforce Table Integrity"), &RepairCommands::Reinforce},
            {QStringLiteral("Rebuild Lottery Definitions"), &RepairCommands::RebuildLOTDEF}};
        commands.at(repair)();
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 0);
        QCOMPARE(prompter->messages().size(), 1);
        const QString told = prompter->messages().constFirst();
        QVERIFY2(told.startsWith(QStringLiteral("The database file is damaged. The check found:\n\n")),
                 qPrintable(told));
        // What the check found, one finding a line, each a sentence of its own.
        const QStringList findings = told.section(QStringLiteral("\n\n"), 1, 1).split(u'\n');
        // One damaged page gives min(1, 3) = 1 line and six give min(6, 3) = 3.
        QCOMPARE(findings.size(), std::min(pages, 3)); // the first three are told
        QVERIFY2(findings.first().contains(found), qPrintable(told));
        // Findings must not be run together with semicolons, and the closing sentence must not
        // have slipped into their block.
        for (const QString &finding : findings)
            QVERIFY2(!finding.contains(QLatin1String("; ")) && !finding.contains(QLatin1String("changed nothing")),
                     qPrintable(told));
        QVERIFY2(told.contains(repair + QStringLiteral(" changed nothing")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Restore the database from a backup")), qPrintable(told));
        QCOMPARE(prompter->beeps(), 1);
        QVERIFY(!db.InTransaction());
        // Closed before the comparison, so that whatever the connection would still write is in
        // the file when it is read.
        db.Close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == before);
        QVERIFY(db.Connect(fx.path(), false));
    }

    // The catalogue comes back from the shipped file in one change; a missing file keeps the
    // old catalogue and says why.
    void rebuildLotdef()
    {
        // Provides the application folder in which the command looks for the shipped catalogue. It
        // starts without that file, which gives the missing-file case before makeFile adds it.
        TempEnvironment env;
        FixtureDatabase fx;
        Database &db = fx.db();
        // X1 is a marker: as long as it is there the old catalogue is untouched, and once it is
        // gone the table was replaced and not merely added to.
        QVERIFY(
            db.SQLExecute(QStringLiteral("insert into LOTDEF (LOTID, LOTTERYNAME) values ('X1', 'Mine')")) &&
            db.Commit());
        ScopedPrompter prompter;
        prompter->queueAnswer(Answer::Alternate); // "No"
        RepairCommands::RebuildLOTDEF();
        QCOMPARE(rowsOf(db, QStringLiteral("select LOTID from LOTDEF")), QStringList{QStringLiteral("X1")});
        QVERIFY(prompter->messages().isEmpty());

        prompter->queueAnswer(
            Answer::Action); // the shipped catalogue is not in the test's application folder
        RepairCommands::RebuildLOTDEF();
        QCOMPARE(rowsOf(db, QStringLiteral("select LOTID from LOTDEF")), QStringList{QStringLiteral("X1")});
        QVERIFY(prompter->messages().constLast().contains(QStringLiteral("stays as it was")));

        env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"),
                     "2024-01-01\n1\nT1,L901,Test Lotto,0,127,2100,1,49,0,0,0,0,6,6,0,XX,,2\n");
        // Two answers are needed because a successful rebuild asks twice: first whether to go
        // ahead, then in "Rebuild Complete" whether to go on to the wizard.
        prompter->queueAnswer(Answer::Action);
        prompter->queueAnswer(Answer::Alternate); // no wizard
        RepairCommands::RebuildLOTDEF();
        QCOMPARE(rowsOf(db, QStringLiteral("select LOTID, LOTTERYNAME from LOTDEF")),
                 QStringList{QStringLiteral("T1|Test Lotto")});
        // Holds the questions of all three runs. The first is the confirmation from the refused
        // run, the last the one that follows the successful rebuild.
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.constLast().question.title, QStringLiteral("Rebuild Complete"));
        QCOMPARE(asked.constFirst().question.message,
                 QStringLiteral("Rebuild Lottery Definitions table to factory defaults?"));
        QCOMPARE(asked.constFirst().question.defaultAnswer, Answer::Alternate); // "No"
        // The rebuilt table must have its named indexes again. Indexes that SQLite makes by itself
        // for keys have no sql text, so the condition leaves them out.
        QCOMPARE(rowsOf(db, QStringLiteral("select name from sqlite_master where tbl_name = 'LOTDEF' and "
                                           "type = 'index' and sql is not null order by 1")),
                 (QStringList{QStringLiteral("LOTNAME"), QStringLiteral("STATE")}));
    }
};

// The class is declared in a source file, so the moc output has to be included after it; without
// that the program would not link.
QTEST_MAIN(TestRepairCommands)
#include "tst_repaircommands.moc"
