#include "analysis/DrawingHistory.h"
#include "analysis/VistrelSource.h"
#include "core/Schema.h"
#include "core/VirtualLottery.h"
#include "database/DatabaseReload.h"
#include "database/DateCheck.h"
#include "database/Repairs.h"
#include "lottery/HistoryPrintout.h"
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
        FixtureDatabase fixture;
        QString backup = QFileInfo(fixture.path()).absolutePath() + QStringLiteral("/clean.sql");

        Damaged()
        {
            for (const auto &[name, table] : {std::pair{"Lotto", "L001"}, std::pair{"Endless", "L002"}}) {
                FixtureDatabase::Lottery lottery(QString::fromLatin1(name), QString::fromLatin1(table));
                fixture.addLottery(lottery);
                for (int day = 0; day < 10; ++day)
                    fixture.addDrawing(lottery.table, QDate(2020, 1, 1).addDays(day).toString(Qt::ISODate),
                                       QStringLiteral("2100"), {1, 2, 3, 4, 5, 6});
            }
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
            longer = longer || timer.elapsed() > 2000;
            return longer;
        });
        reader();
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
        for (const char *kind : {"", "temp "})
            for (const char *reader : {"backup", "optimize", "restore", "remove orphans", "export",
                                       "workbook", "vistrel", "history", "tarrowind", "checker", "import",
                                       "zap preview", "date check", "padder", "virtual member"})
                QTest::addRow("%s%s", kind, reader)
                    << QString::fromLatin1(reader) << QString::fromLatin1(kind);
    }
    void endlessViewIsNeverRun()
    {
        QFETCH(QString, reader);
        QFETCH(QString, kind);
        ScopedPrompter prompter;
        Damaged damaged;
        Database &db = damaged.db();
        QVERIFY(db.SQLExecute(QStringLiteral("drop table L002")));
        QVERIFY(db.SQLExecute(
            QStringLiteral("create ") + kind +
            QStringLiteral("view L002 as with recursive c(x) as (select 1 union all select x + 1 from c) "
                           "select date('2000-01-01', '+' || x || ' days') as DRAWDATE, '2100' as DRAWTIME, "
                           "1 as N1, 2 as "
                           "N2, "
                           "3 as N3, 4 as N4, 5 as N5, 6 as N6 from c")));
        QVERIFY(db.Commit());
        const QString view = kind.isEmpty()
                                 ? QStringLiteral("it is a view, not a table")
                                 : QStringLiteral("a temporary view of that name stands beside it");
        const QString dir = QFileInfo(damaged.fixture.path()).absolutePath();
        QString error;
        const std::map<QString, std::function<void()>> readers = {
            {QStringLiteral("backup"),
             [&] {
                 const auto outcome = DatabaseReload::Export(db, dir + QStringLiteral("/b.sql"));
                 QVERIFY(!outcome.ok);
                 QVERIFY2(outcome.error.contains(view) && outcome.error.contains(u"Remove Orphans"),
                          qPrintable(outcome.error));
             }},
            {QStringLiteral("optimize"),
             [&] {
                 const auto outcome = DatabaseReload::Optimize(db, dir + QStringLiteral("/o.sql"));
                 QVERIFY(!outcome.ok);
                 QVERIFY2(outcome.error.contains(view), qPrintable(outcome.error));
             }},
            {QStringLiteral("restore"),
             [&] {
                 DatabaseReload::Holdings now;
                 const auto outcome = DatabaseReload::Restore(db, damaged.backup, {},
                                                              [&](const auto &held, const auto &, bool) {
                                                                  now = held;
                                                                  return true;
                                                              });
                 QVERIFY2(outcome.ok, qPrintable(outcome.error));
                 QCOMPARE(now.lotteries, 2);
                 QCOMPARE(now.drawings, qint64(10)); // the view holds none the program would count
                 const auto restored = db.SQLSelect(QStringLiteral("select count(*) from main.L002"));
                 QVERIFY(restored && !restored->atEnd());
                 QCOMPARE(restored->IdxField(1).toInt(), 10);
                 if (kind.isEmpty())
                     QCOMPARE(Schema::DrawingTableProblem(db, QStringLiteral("L002"), 6), QString());
             }},
            {QStringLiteral("remove orphans"),
             [&] { QCOMPARE(Repairs::FindOrphans(db, &error), QStringList{QStringLiteral("L002")}); }},
            {QStringLiteral("export"),
             [&] {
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
                 DateCheckRun check(db, QStringLiteral("2030-01-01"));
                 while (!check.AtEnd())
                     check.Step(1000);
             }},
            {QStringLiteral("padder"),
             [&] {
                 QVERIFY(DataPadder::DefaultEndDate(db, QStringLiteral("L002"), QDate(2030, 1, 1), 0x7f));
             }},
            {QStringLiteral("virtual member"),
             [&] {
                 QVERIFY(db.SQLExecute(QStringLiteral("update LOTTERIES set VIRTUALMEMBER = 'V001'")));
                 QVERIFY(db.SQLExecute(
                     QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, "
                                    "DRAWTIME, NUMBERSDRAWN, "
                                    "MAXPOOLNUMBER) values ('V001', 'V001', 'Joint', 'V', 'MUL', 6, 49)")));
                 QVERIFY(Schema::createDrawingTable(db, QStringLiteral("V001"), 6));
                 QVERIFY(db.Commit());
                 QVERIFY(GlobalModule::PopulateVLTable(db, QStringLiteral("V001"), QString()));
                 const auto rows = db.SQLSelect(QStringLiteral("select count(*) from V001"));
                 QVERIFY(rows && !rows->atEnd());
                 QCOMPARE(rows->IdxField(1).toInt(), 10); // Lotto's
             }},
        };
        QVERIFY(!ranLong(db, readers.at(reader)));
        QVERIFY(!db.InTransaction());
    }

    // A table of the drawing table's columns is still no drawing table of the program's when
    // something in it runs at each drawing written: the readers and writers refuse it, and
    // Optimize, which would read it, leaves the database as it was.
    void expressionsOfADrawingTableRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a partial index")
            << "create index P on L002 (DRAWDATE) where DRAWDATE > '2014-04-11' and "
               "length(hex(zeroblob(N1 * 2000000))) > 0"
            << "its index P is not one the program makes";
        QTest::newRow("an index on an expression") << "create index E on L002 (hex(zeroblob(N1 * 2000000)))"
                                                   << "its index E is not one the program makes";
        QTest::newRow("a trigger")
            << "create trigger T after insert on L002 begin select length(hex(zeroblob(2000000))); end"
            << "it has a trigger, T";
        QTest::newRow("a CHECK")
            << "create table L002 (DRAWDATE text primary key, DRAWTIME text, N1 integer, "
               "N2 integer, N3 integer, N4 integer, N5 integer, \"N6\" integer /* a */ "
               "CHECK (length(printf('%.*c', 1000000, 'x')) > 0))"
            << "it declares \"\"N6\" integer /* a */ CHECK(length(printf('%.*c',1000000,'x'))> 0)\" where "
               "the "
               "program declares \"N6 integer\"";
    }
    void expressionsOfADrawingTableRefused()
    {
        QFETCH(QString, statement);
        QFETCH(QString, problem);
        ScopedPrompter prompter;
        Damaged damaged;
        Database &db = damaged.db();
        if (statement.startsWith(QLatin1String("create table")))
            QVERIFY(db.SQLExecute(QStringLiteral("drop table L002")));
        QVERIFY2(db.SQLExecute(statement), qPrintable(db.ErrorMessage()));
        QVERIFY(db.Commit());
        QCOMPARE(Schema::DrawingTableProblem(db, QStringLiteral("L002"), 6), problem);
        QString readProblem;
        QCOMPARE(Schema::QuotedForReading(db, QStringLiteral("L002"), &readProblem), QString());
        QCOMPARE(readProblem, problem);
        QString error;
        QVERIFY(!ImportTarget::load(db, QStringLiteral("Endless"), &error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        const Repairs::ZapResult zap = Repairs::Zap(db);
        QCOMPARE(zap.zapped, 1);
        QCOMPARE(zap.failures.size(), 1);
        QVERIFY2(zap.failures.at(0).contains(problem), qPrintable(zap.failures.at(0)));
        // A new lottery does not take the table for its own.
        QVERIFY(!Schema::createDrawingTable(db, QStringLiteral("L002"), 6));
        QVERIFY(db.ErrorMessage().contains(u"already exists"));
        db.Rollback();
        const auto optimized = DatabaseReload::Optimize(db, QFileInfo(damaged.fixture.path()).absolutePath() +
                                                                QStringLiteral("/o.sql"));
        QVERIFY(!optimized.ok);
        QVERIFY2(optimized.error.contains(problem), qPrintable(optimized.error));
        QCOMPARE(Schema::DrawingTableProblem(db, QStringLiteral("L002"), 6), problem);
        QVERIFY(Schema::IsPlainIndex(db, QStringLiteral("LOTID")));
    }
};

QTEST_MAIN(TestDrawingTableReaders)
#include "tst_drawingtablereaders.moc"
