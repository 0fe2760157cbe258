/*
 * Runs the program's readers and writers of drawing tables against a database in which the table
 * L002 was replaced or altered. In the first test an endless view takes its name, and each reader
 * must refuse it or pass it by in time. In the second the table keeps its columns but gains an
 * index, trigger or CHECK; readers must then work as usual, writers must refuse with the exact
 * reason, and Optimize either repairs the table or declines. The readers run under a progress
 * handler that ends overlong statements. L001 stays intact throughout, so its ten drawings show
 * that one bad table does not spoil the rest.
 */
#include "analysis/DrawingHistory.h"
#include "analysis/VistrelSource.h"
#include "core/Schema.h"
#include "core/VirtualLottery.h"
#include "database/DatabaseReload.h"
#include "database/DateCheck.h"
#include "database/DrawTimeChange.h"
#include "database/Repairs.h"
#include "lottery/HistoryPrintout.h"
#include "lottery/LotteryMaintenance.h"
#include "lottery/PastDrawings.h"
#include "main/GameLoader.h"
#include "platform/Database.h"
#include "spreadsheet/DrawingsWorkbook.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "tools/CheckLottery.h"
#include "tools/DataPadder.h"
#include "transfer/export/DrawingExport.h"
#include "transfer/import/ImportTarget.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <functional>

// Every reader of a drawing table looks at the table's form before it reads it: a LOTTERIES row
// may name a view whose query never ends, or a table whose CHECK, index or trigger runs an
// expression at every drawing written (left by a script before the program's tables kept their
// form, or by a hand-made database). The readers report such a table, or pass it by, without
// running what it holds; the tools meant for recovery (Backup, Restore, Optimize, Remove
// Orphans) stay usable.
class TestDrawingTableReaders : public QObject
{
    Q_OBJECT

    // A database of "Lotto" (L001, 10 drawings) and "Endless" (L002, whose table the cases
    // replace), with a backup of it taken while both tables were the program's.
    struct Damaged
    {
        // Has to be declared before backup: members are initialised in order of declaration, and
        // the backup path is taken from the fixture's.
        FixtureDatabase fixture;
        QString backup = QFileInfo(fixture.path()).absolutePath() + QStringLiteral("/clean.sql");

        Damaged()
        {
            for (const auto &[name, table] : {std::pair{"Lotto", "L001"}, std::pair{"Endless", "L002"}}) {
                FixtureDatabase::Lottery lottery(QString::fromLatin1(name), QString::fromLatin1(table));
                fixture.addLottery(lottery);
                // Ten consecutive days, 2020-01-01 to 2020-01-10, with the same numbers each time;
                // N1 is therefore 1 in every row, which the costly expressions further down
                // multiply.
                for (int day = 0; day < 10; ++day)
                    fixture.addDrawing(lottery.table, QDate(2020, 1, 1).addDays(day).toString(Qt::ISODate),
                                       QStringLiteral("2100"), {1, 2, 3, 4, 5, 6});
            }
            // Must happen in the constructor, before a case touches L002, because the restore case
            // needs a backup in which both tables are sound.
            DatabaseReload::Export(fixture.db(), backup);
        }
        Database &db() { return fixture.db(); }
    };

    // Runs `reader` and answers whether it ran a statement for more than two seconds (it is then
    // ended there, so a reader that runs the endless view fails instead of hanging).
    static bool ranLong(Database &db, const std::function<void()> &reader)
    {
        QElapsedTimer timer;
        bool longer = false;
        timer.start();
        db.SetProgressHandler([&] {
            // Stays true once set, so any further statement the reader tries is ended as well.
            longer = longer || timer.elapsed() > 2000;
            return longer;
        });
        reader();
        // The handler refers to local variables, so it must be removed before they go out of
        // scope. A failed QVERIFY inside the reader returns from the reader alone, so this line is
        // still reached.
        db.SetProgressHandler({});
        return longer;
    }

private Q_SLOTS:
    // L002 is a view whose recursive query never ends, of the database or a temporary one in
    // place of the table: each reader says so, or leaves it out, at once.
    void endlessViewIsNeverRun_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("kind");
        // Two kinds of view times fifteen readers give thirty rows. The kind is pasted into the
        // create statement, which is why "temp " carries its own space. Each reader name must also
        // be a key of the map in the test, since at() throws for an unknown one.
        for (const char *kind : {"", "temp "})
            for (const char *reader : {"backup", "optimize", "restore", "remove orphans", "export",
                                       "workbook", "vistrel", "history", "tarrowind", "checker", "import",
                                       "zap preview", "date check", "padder", "virtual member"})
                QTest::addRow("%s%s", kind, reader)
                    << QString::fromLatin1(reader) << QString::fromLatin1(kind);
    }
    // Drops L002, puts the view in its place and runs the one reader named by the data row.
    void endlessViewIsNeverRun()
    {
        QFETCH(QString, reader);
        QFETCH(QString, kind);
        ScopedPrompter prompter;
        Damaged damaged;
        Database &db = damaged.db();
        // The name has to be free before a view of the database can take it. In the temporary case
        // the table is then gone from the database itself, and the view exists beside it in this
        // connection.
        QVERIFY(db.SQLExecute(QStringLiteral("drop table L002")));
        // The recursive part has no limit, so counting or sorting the rows never finishes. The
        // view offers all the columns of a drawing table for six numbers, so a look at the column
        // names alone would not tell it from one.
        QVERIFY(db.SQLExecute(
            QStringLiteral("create ") + kind +
            QStringLiteral("view L002 as with recursive c(x) as (select 1 union all select x + 1 from c) "
                           "select date('2000-01-01', '+' || x || ' days') as DRAWDATE, '2100' as DRAWTIME, "
                           "1 as N1, 2 as "
                           "N2, "
                           "3 as N3, 4 as N4, 5 as N5, 6 as N6 from c")));
        // Ends the transaction, so that the check after the reader finds one open only if the
        // reader left it so.
        QVERIFY(db.Commit());
        // The reason differs by kind, and the readers that report an error must give the matching
        // one.
        const QString view = kind.isEmpty()
                                 ? QStringLiteral("it is a view, not a table")
                                 : QStringLiteral("a temporary view of that name stands beside it");
        const QString dir = QFileInfo(damaged.fixture.path()).absolutePath();
        QString error;
        // All the entries are built, but only the requested one is called. They return nothing
        // because QVERIFY and QCOMPARE leave a function with a bare return.
        const std::map<QString, std::function<void()>> readers = {
            {QStringLiteral("backup"),
             [&] {
                 const auto outcome = DatabaseReload::Export(db, dir + QStringLiteral("/b.sql"));
                 QVERIFY(!outcome.ok);
                 // The table is not missing: nothing points to a command that removes the lottery.
                 QVERIFY2(outcome.error.contains(view) && !outcome.error.contains(u"Remove Orphans"),
                          qPrintable(outcome.error));
             }},
            {QStringLiteral("optimize"),
             [&] {
                 const auto outcome = DatabaseReload::Optimize(db, dir + QStringLiteral("/o.sql"));
                 // Optimize works by making the tables again, so it has to stop before it starts
                 // when one of them cannot be read.
                 QVERIFY(!outcome.ok);
                 QVERIFY2(outcome.error.contains(view), qPrintable(outcome.error));
             }},
            {QStringLiteral("restore"),
             [&] {
                 // Restoring must work on a damaged database, since it is the way back from it.
                 // The callback receives what the database holds now, before it is replaced, and
                 // answering true lets the restore go on.
                 DatabaseReload::Holdings now;
                 const auto outcome = DatabaseReload::Restore(db, damaged.backup, {},
                                                              [&](const auto &held, const auto &, bool) {
                                                                  now = held;
                                                                  return true;
                                                              });
                 QVERIFY2(outcome.ok, qPrintable(outcome.error));
                 // Both lotteries are still listed, but only Lotto's ten drawings are counted.
                 QCOMPARE(now.lotteries, 2);
                 QCOMPARE(now.drawings, qint64(10)); // the view holds none the program would count
                 // The main. prefix goes past a temporary view, which SQLite would otherwise find
                 // first under the bare name.
                 const auto restored = db.SQLSelect(QStringLiteral("select count(*) from main.L002"));
                 QVERIFY(restored && !restored->atEnd());
                 // IdxField counts columns from 1.
                 QCOMPARE(restored->IdxField(1).toInt(), 10);
                 // A temporary view is not part of the restored database and may still stand
                 // beside the table, so a table without problems is expected only in the other
                 // case.
                 if (kind.isEmpty())
                     QCOMPARE(Schema::DrawingTableProblem(db, QStringLiteral("L002"), 6), QString());
             }},
            {QStringLiteral("remove orphans"),
             [&] {
                 // A view in the table's place is not missing; a temporary one hides a table that is.
                 const QList<Repairs::Orphan> orphans = Repairs::FindOrphans(db, &error);
                 QCOMPARE(orphans.size(), kind.isEmpty() ? 0 : 1);
                 if (!kind.isEmpty())
                     QCOMPARE(orphans.constFirst().table, QStringLiteral("L002"));
             }},
            {QStringLiteral("export"),
             [&] {
                 // Looking up the lottery succeeds, since its LOTTERIES row is intact; the refusal
                 // has to come when the rows are opened.
                 const auto lottery = DrawingExport::Lookup(db, QStringLiteral("Endless"), &error);
                 QVERIFY(lottery);
                 QVERIFY(!DrawingExport::DrawingRows::open(db, *lottery, &error));
                 QVERIFY2(error.contains(view), qPrintable(error));
             }},
            {QStringLiteral("workbook"),
             [&] {
                 DrawingsWorkbook::Options options;
                 options.lotteryName = QStringLiteral("Endless");
                 const auto result = DrawingsWorkbook::Build(db, options);
                 QVERIFY(!result.workbook);
                 QVERIFY2(result.error.contains(view), qPrintable(result.error));
             }},
            {QStringLiteral("vistrel"),
             [&] {
                 QVERIFY(!VistrelSource::ReadLottery(db, QStringLiteral("Endless"), error));
                 QVERIFY2(error.contains(view), qPrintable(error));
             }},
            {QStringLiteral("history"),
             [&] {
                 HistoryPrintout::Request request;
                 request.table = QStringLiteral("L002");
                 request.numbersDrawn = 6;
                 // The period takes in all the fixture's dates, so an empty range cannot be the
                 // reason for the failure.
                 request.start = QDate(2000, 1, 1);
                 request.end = QDate(2030, 1, 1);
                 QVERIFY(!HistoryPrintout::Read(request, &error));
                 QVERIFY2(error.contains(view), qPrintable(error));
             }},
            {QStringLiteral("tarrowind"),
             [&] {
                 QVERIFY(!DrawingHistory::Read(db, QStringLiteral("L002"), 6, &error));
                 QVERIFY2(error.contains(view), qPrintable(error));
             }},
            {QStringLiteral("checker"), [&] { QVERIFY(!CheckLottery::Load(db, QStringLiteral("Endless"))); }},
            {QStringLiteral("import"),
             [&] {
                 QVERIFY(!ImportTarget::load(db, QStringLiteral("Endless"), &error));
                 QVERIFY2(error.contains(view), qPrintable(error));
             }},
            {QStringLiteral("zap preview"), [&] { QCOMPARE(Repairs::PreviewZap(db).dates, 0); }},
            {QStringLiteral("date check"),
             [&] {
                 // Nothing is compared here: it is enough that the check gets to its end within
                 // the time limit.
                 DateCheckRun check(db, QStringLiteral("2030-01-01"));
                 while (!check.AtEnd())
                     check.Step(1000);
             }},
            {QStringLiteral("padder"),
             [&] {
                 // An answer is still expected here, unlike in the cases above that must refuse.
                 QVERIFY(DataPadder::DefaultEndDate(db, QStringLiteral("L002"), QDate(2030, 1, 1), 0x7f));
             }},
            {QStringLiteral("virtual member"),
             [&] {
                 // Has no where clause, so both lotteries become members of V001. It must run
                 // before V001's own row is inserted, or that lottery would be marked as a member
                 // of itself.
                 QVERIFY(db.SQLExecute(QStringLiteral("update LOTTERIES set VIRTUALMEMBER = 'V001'")));
                 QVERIFY(db.SQLExecute(
                     QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, "
                                    "DRAWTIME, NUMBERSDRAWN, "
                                    "MAXPOOLNUMBER) values ('V001', 'V001', 'Joint', 'V', 'MUL', 6, 49)")));
                 QVERIFY(Schema::createDrawingTable(db, QStringLiteral("V001"), 6));
                 QVERIFY(db.Commit());
                 // Filling the joint table succeeds even though one member cannot be read; that
                 // member is left out and Lotto's ten drawings arrive.
                 QVERIFY(GlobalModule::PopulateVLTable(db, QStringLiteral("V001"), QString()));
                 const auto rows = db.SQLSelect(QStringLiteral("select count(*) from V001"));
                 QVERIFY(rows && !rows->atEnd());
                 QCOMPARE(rows->IdxField(1).toInt(), 10); // Lotto's
             }},
        };
        // A QVERIFY that fails inside the reader does not stop this function, but Qt Test has
        // recorded it and the case still fails.
        QVERIFY(!ranLong(db, readers.at(reader)));
        // A refusal part of the way through must not leave a transaction open for the next
        // command.
        QVERIFY(!db.InTransaction());
    }

    // What another program puts beside a drawing table of the program's columns (an index, a
    // trigger, a constraint) changes no row a SELECT reads: every reader reads the lottery's
    // drawings and Remove Orphans leaves it alone. Every writer refuses the table, naming what
    // removes the difference, and runs nothing of it; Optimize, which makes the tables again as
    // the program does, keeps a plain index and refuses to drop anything else unseen.
    void besideADrawingTableReadersReadWritersRefuse_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("problem");   // the writers'
        QTest::addColumn<QString>("optimized"); // why Optimize refuses; empty when it optimizes
        // Tail of the message for differences that Optimize removes by itself; for the others the
        // message names a drop statement.
        const QString remake = QStringLiteral("; Optimize Database makes it again as the program does");
        // The one addition that Optimize carries over, because it is a simple index on a column.
        QTest::newRow("another program's plain index")
            << "create index XL002 on L002 (N1)"
            << "its index XL002 is not one the program makes; the statement drop index \"XL002\" in the SQL "
               "Interface removes it"
            << "";
        // With N1 = 1 the expression makes 2,000,000 zero bytes and turns them into 4,000,000 hex
        // digits, for each row written. The condition is true for all the fixture's rows, so they
        // all go into the index.
        QTest::newRow("a partial index")
            << "create index P on L002 (DRAWDATE) where DRAWDATE > '2014-04-11' and "
               "length(hex(zeroblob(N1 * 2000000))) > 0"
            << "its index P is not one the program makes; the statement drop index \"P\" in the SQL Interface "
               "removes it"
            << "but not the index P, which holds an expression or a part of the rows. The statement drop index "
               "\"P\" in the SQL Interface removes it";
        // The same costly expression, now as the indexed value instead of the condition.
        QTest::newRow("an index on an expression")
            << "create index E on L002 (hex(zeroblob(N1 * 2000000)))"
            << "its index E is not one the program makes; the statement drop index \"E\" in the SQL Interface "
               "removes it"
            << "but not the index E";
        // Fires on each insert, so a writer that did not look first would run it. Reading never
        // fires it.
        QTest::newRow("a trigger")
            << "create trigger T after insert on L002 begin select length(hex(zeroblob(2000000))); end"
            << "it has the trigger T, which the program does not make; the statement drop trigger \"T\" in the "
               "SQL Interface removes it"
            << "but not the trigger T, which the program does not make. The statement drop trigger \"T\"";
        // Makes a second table with the constraint, copies the rows, drops L002 and takes over its
        // name. The CHECK builds a text of a million characters and is true for any row, so it
        // costs time but rejects nothing. SQLite keeps the definition as it was typed, quotes and
        // comment included, which is what the message shows.
        QTest::newRow("a CHECK")
            << "create table C (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer, N3 integer, N4 "
               "integer, N5 integer, \"N6\" integer /* a */ CHECK (length(printf('%.*c', 1000000, 'x')) > 0)); "
               "insert into C select * from L002; drop table L002; alter table C rename to L002"
            << QStringLiteral("SQLite keeps its definition as \"…\"N6\" integer /* a */ CHECK (length(printf('%.*c'…\" "
                              "where the program writes \"…N6 integer)\"") +
                   remake
            << "";
    }
    // Works in three stages on one database: all readers, then the writers, then Optimize.
    // Optimize comes last because it may make the tables again and so remove the very difference
    // the earlier stages need.
    void besideADrawingTableReadersReadWritersRefuse()
    {
        QFETCH(QString, statement);
        QFETCH(QString, problem);
        QFETCH(QString, optimized);
        ScopedPrompter prompter;
        Damaged damaged;
        Database &db = damaged.db();
        // Run as a script because one of the rows holds several statements.
        QVERIFY2(db.SQLExecuteScript(statement), qPrintable(db.ErrorMessage()));
        QVERIFY(db.Commit());
        const QString dir = QFileInfo(damaged.fixture.path()).absolutePath();
        QString error;

        // There are two checks of a table: this one asks whether it can be read and finds nothing
        // wrong, while DrawingTableProblem, used at the end, is the stricter one and reports the
        // addition.
        QCOMPARE(Schema::DrawingTableReadProblem(db, QStringLiteral("L002"), 6), QString());
        // All the readers share a single limit of two seconds here.
        const bool readsLong = ranLong(db, [&] {
            const auto backup = DatabaseReload::Export(db, dir + QStringLiteral("/b.sql"));
            QVERIFY2(backup.ok, qPrintable(backup.error));
            // Twenty drawings and the two LOTTERIES rows.
            QCOMPARE(backup.rows, 22);
            const auto lottery = DrawingExport::Lookup(db, QStringLiteral("Endless"), &error);
            QVERIFY(lottery && DrawingExport::DrawingRows::open(db, *lottery, &error));
            DrawingsWorkbook::Options options;
            options.lotteryName = QStringLiteral("Endless");
            QVERIFY2(DrawingsWorkbook::Build(db, options).workbook, qPrintable(error));
            QVERIFY2(VistrelSource::ReadLottery(db, QStringLiteral("Endless"), error), qPrintable(error));
            HistoryPrintout::Request request;
            request.table = QStringLiteral("L002");
            request.numbersDrawn = 6;
            request.start = QDate(2000, 1, 1);
            request.end = QDate(2030, 1, 1);
            const auto lines = HistoryPrintout::Read(request, &error);
            QVERIFY2(lines, qPrintable(error));
            // One line for each of the ten drawings.
            QCOMPARE(lines->size(), 10);
            const auto history = DrawingHistory::Read(db, QStringLiteral("L002"), 6, &error);
            QVERIFY2(history, qPrintable(error));
            QVERIFY(CheckLottery::Load(db, QStringLiteral("Endless"), &error));
            QVERIFY(GameLoader::LoadGame(db, QStringLiteral("Endless")));
            // The prompter collects what would have been shown to the user; loading the game must
            // succeed without a message.
            QCOMPARE(prompter->messages(), QStringList());
            QCOMPARE(Repairs::FindOrphans(db, &error).size(), 0);
            DateCheckRun check(db, QStringLiteral("2030-01-01"));
            while (!check.AtEnd())
                check.Step(1000);
            // Lists what the check would not read; an altered table that can still be read must
            // not be in it.
            QCOMPARE(check.Refused(), QStringList());
        });
        QVERIFY(!readsLong);

        // The writers: nothing of the table runs, nothing changes.
        QVERIFY(!ImportTarget::load(db, QStringLiteral("Endless"), &error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        const Repairs::ZapResult zap = Repairs::Zap(db);
        // Lotto is handled and Endless is reported: one refused table does not stop the other.
        QCOMPARE(zap.zapped, 1);
        QCOMPARE(zap.failures.size(), 1);
        QVERIFY2(zap.failures.at(0).contains(problem), qPrintable(zap.failures.at(0)));
        // Change answers with the reason as text. The new time, 1200, is looked for again in the
        // count below.
        QVERIFY(DrawTimeChange::Change(db, QStringLiteral("L002"), QStringLiteral("1200")).contains(problem));
        const LotteryMaintenance::Outcome cleared = LotteryMaintenance::ClearLottery(QStringLiteral("Endless"));
        QVERIFY(!cleared.ok);
        QVERIFY2(cleared.error.contains(problem), qPrintable(cleared.error));
        // 2021-01-01 is not among the fixture's dates, so the refusal cannot come from a duplicate
        // drawing.
        QVERIFY(!PastDrawings::Insert(db, QStringLiteral("L002"), QStringLiteral("2100"),
                                      {PastDrawing{QDate(2021, 1, 1), {1, 2, 3, 4, 5, 6}}}, nullptr, &error));
        QVERIFY2(error.contains(problem), qPrintable(error)); // a dataset or a downloaded history
        QVERIFY(!Schema::createDrawingTable(db, QStringLiteral("L002"), 6)); // no new lottery takes it
        QVERIFY(db.ErrorMessage().contains(u"already exists"));
        // Clears whatever the refused creation may have left open, so that Optimize does not start
        // inside a transaction.
        db.Rollback();
        // Ten rows show that nothing was added or deleted. "1200" sorts before "2100", so the
        // minimum would reveal even one row whose time had been changed.
        const auto count = db.SQLSelect(QStringLiteral("select count(*), min(DRAWTIME) from main.L002"));
        QVERIFY(count && !count->atEnd());
        QCOMPARE(count->IdxField(1).toInt(), 10);
        QCOMPARE(count->IdxField(2).toString(), QStringLiteral("2100"));

        const auto outcome =
            DatabaseReload::Optimize(db, QFileInfo(damaged.fixture.path()).absolutePath() + QStringLiteral("/o.sql"));
        // When Optimize refuses, the same problem must still be there, which shows that it did not
        // drop the addition. When it succeeds, the table has been made again.
        if (!optimized.isEmpty()) {
            QVERIFY(!outcome.ok);
            QVERIFY2(outcome.error.contains(optimized), qPrintable(outcome.error));
            QCOMPARE(Schema::DrawingTableProblem(db, QStringLiteral("L002"), 6), problem);
        } else {
            QVERIFY2(outcome.ok, qPrintable(outcome.error));
            // After success the CHECK is gone and no problem is left. The plain index was carried
            // over, so the writers' complaint about XL002 still holds.
            const QString kept = problem.contains(u"XL002") ? problem : QString(); // the plain index stays
            QCOMPARE(Schema::DrawingTableProblem(db, QStringLiteral("L002"), 6), kept);
        }
        // Must hold whether Optimize ran or refused.
        QVERIFY(Schema::IsPlainIndex(db, QStringLiteral("LOTID")));
        // The drawings survive both outcomes.
        const auto after = db.SQLSelect(QStringLiteral("select count(*) from main.L002"));
        QVERIFY(after && !after->atEnd());
        QCOMPARE(after->IdxField(1).toInt(), 10);
    }
};

// Unlike a guiless main, QTEST_MAIN sets up a GUI or widgets application when those Qt modules are
// in use.
QTEST_MAIN(TestDrawingTableReaders)
#include "tst_drawingtablereaders.moc"
