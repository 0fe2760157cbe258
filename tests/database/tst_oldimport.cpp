#include "core/GlobalModule.h"
#include "database/OldDatabaseImport.h"
#include "platform/Database.h"
#include "platform/Worker.h"
#include "support/FixtureDatabase.h"
#include "support/OldVersionDatabase.h"
#include "support/QueryRows.h"
#include "support/TempEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace OldDatabaseImport;
using Old = OldVersionDatabase;

Q_DECLARE_METATYPE(OldDatabaseImport::Version)
Q_DECLARE_METATYPE(OldDatabaseImport::Kind)

// The import of the two previous versions' databases, driven directly: what each version's
// lotteries become, which ones each choice takes, and that every lottery comes over whole or
// not at all, with every refusal reported.
class TestOldImport : public QObject
{
    Q_OBJECT

private:
    struct Imported
    {
        Outcome outcome;
        QStringList imported;
        QStringList refused; // "lottery|drawing|reason"
    };

    static Imported import(const QString &path, Version version, Kind kind = Kind::BuiltInAndCustom,
                           bool virtuals = true, const std::function<void(StopToken &)> &onImported = {})
    {
        Imported run;
        StopToken stop;
        Events events;
        events.imported = [&](const QString &name) {
            run.imported << name;
            if (onImported)
                onImported(stop);
        };
        events.refused = [&](const Refusal &r) {
            run.refused << r.lottery + u'|' + r.drawing + u'|' + r.reason;
        };
        run.outcome =
            OldDatabaseImport::Run(*GlobalModule::db(), path, {version, kind, virtuals}, stop, events);
        return run;
    }
    static QString sample(const QTemporaryDir &dir, Old::Version version)
    {
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        return Old::MakeSample(version, path) ? path : QString();
    }
    static QStringList tables(Database &db)
    {
        return rowsOf(db,
                      QStringLiteral("select name from sqlite_master where type = 'table' and name not in "
                                     "('LOTTERIES', 'LOTDEF', 'wheels') order by name"));
    }
    static QString row(Database &db, const QString &table)
    {
        const QStringList rows =
            rowsOf(db,
                   QStringLiteral(
                       "select LOTID, LOTTERYNAME, TABLETYPE, LOTTERYTYPE, coalesce(VIRTUALMEMBER, 'null'), "
                       "DRAWINGDAYS, DRAWTIME, MINPOOLNUMBER, MAXPOOLNUMBER, MINBONUSPOOLNUMBER1, "
                       "MAXBONUSPOOLNUMBER1, NUMBERSDRAWN, NUMBERSPLAYED, FIELDSIZE, UPDATED "
                       "from LOTTERIES where LOTTERYTABLE = ?"),
                   {table});
        return rows.value(0);
    }

private Q_SLOTS:
    void versionSixBecomesHandDefinedLotteries()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = sample(dir, Old::Version::V6);
        QVERIFY(!path.isEmpty());
        FixtureDatabase fx;
        const Imported run = import(path, Version::V6);
        QCOMPARE(run.outcome.end, End::Done);
        QCOMPARE(run.outcome.added, 3);
        QCOMPARE(run.imported, (QStringList{QStringLiteral("Fantasy Five"), QStringLiteral("Joe's Lotto"),
                                            QStringLiteral("Pick Three")}));
        // The table that is no valid name is refused, by name and reason, and nothing of it stays.
        QCOMPARE(run.refused.size(), 1);
        QVERIFY2(run.refused.first().startsWith(QStringLiteral("table \"L-5\"||")),
                 qPrintable(run.refused.first()));
        QCOMPARE(tables(fx.db()),
                 (QStringList{QStringLiteral("L000"), QStringLiteral("L001"), QStringLiteral("L002")}));
        // A built-in lottery arrives defined by hand; the time is 1200; FIELDSIZE follows the pool.
        QCOMPARE(row(fx.db(), QStringLiteral("L000")),
                 QStringLiteral("L000|Fantasy Five|L|0|null|127|1200|1|39|0|0|5|5|2|0"));
        QCOMPARE(row(fx.db(), QStringLiteral("L001")),
                 QStringLiteral("L001|Joe's Lotto|L|1|null|127|1200|1|49|1|10|6|6|2|0"));
        QCOMPARE(row(fx.db(), QStringLiteral("L002")),
                 QStringLiteral("L002|Pick Three|L|0|null|127|1200|0|9|0|0|3|3|1|0"));
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from L000 order by DRAWDATE")),
                 (QStringList{QStringLiteral("2014-01-05|1200|1|2|3|4|5"),
                              QStringLiteral("2014-01-06|1200|6|7|8|9|39")}));
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from L002")),
                 QStringList{QStringLiteral("2014-01-02|1200|0|5|9")});
        QCOMPARE(
            rowsOf(fx.db(), QStringLiteral("select group_concat(name, ',') from pragma_table_info('L001')")),
            QStringList{QStringLiteral("DRAWDATE,DRAWTIME,N1,N2,N3,N4,N5,N6")});
        QVERIFY(!fx.db().InTransaction());
    }

    void versionSevenKeepsItsNamesAndMembership()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = sample(dir, Old::Version::V7);
        QVERIFY(!path.isEmpty());
        FixtureDatabase fx;
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::Done);
        QCOMPARE(run.imported, (QStringList{QStringLiteral("Fantasy Five"), QStringLiteral("Joe's Lotto"),
                                            QStringLiteral("Pick Three"), QStringLiteral("Joe's Virtual")}));
        QCOMPARE(run.refused.size(), 1);
        QVERIFY(run.refused.first().startsWith(QStringLiteral("table \"L-5\"||")));
        QCOMPARE(row(fx.db(), QStringLiteral("D001")),
                 QStringLiteral("D001|Fantasy Five|D|0|null|127|1830|1|39|0|0|5|5|2|1"));
        QCOMPARE(row(fx.db(), QStringLiteral("L002")),
                 QStringLiteral("L002|Joe's Lotto|L|1|V004|127|2100|1|49|1|10|6|6|2|1"));
        QCOMPARE(row(fx.db(), QStringLiteral("L003")),
                 QStringLiteral("L003|Pick Three|L|0|V004|127|1300|0|9|0|0|3|3|1|1"));
        QCOMPARE(row(fx.db(), QStringLiteral("V004")),
                 QStringLiteral("V004|Joe's Virtual|V|0|null|127|MUL|1|49|0|0|6|6|2|1"));
        // The virtual lottery's rows come over as stored, not rebuilt from its members.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from V004")),
                 QStringList{QStringLiteral("2014-01-02 1300|1300|0|5|9|0|0|0")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from D001 order by DRAWDATE")),
                 (QStringList{QStringLiteral("2014-01-05|1830|1|2|3|4|5"),
                              QStringLiteral("2014-01-06|1830|6|7|8|9|39")}));
    }

    void choicesTakeTheirLetters_data()
    {
        QTest::addColumn<Version>("version");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("virtuals");
        QTest::addColumn<QStringList>("tables");
        const QString d = QStringLiteral("D001"), l2 = QStringLiteral("L002"), l3 = QStringLiteral("L003"),
                      v = QStringLiteral("V004");
        QTest::newRow("v6 built-in") << Version::V6 << Kind::BuiltIn << false
                                     << QStringList{QStringLiteral("L000")};
        QTest::newRow("v6 custom") << Version::V6 << Kind::Custom << false
                                   << QStringList{QStringLiteral("L000"), QStringLiteral("L001")};
        QTest::newRow("v7 built-in") << Version::V7 << Kind::BuiltIn << false << QStringList{d};
        QTest::newRow("v7 built-in and virtual") << Version::V7 << Kind::BuiltIn << true << QStringList{d, v};
        QTest::newRow("v7 custom") << Version::V7 << Kind::Custom << false << QStringList{l2, l3};
        QTest::newRow("v7 custom and virtual")
            << Version::V7 << Kind::Custom << true << QStringList{l2, l3, v};
        QTest::newRow("v7 both without virtual")
            << Version::V7 << Kind::BuiltInAndCustom << false << QStringList{d, l2, l3};
    }
    void choicesTakeTheirLetters()
    {
        QFETCH(Version, version);
        QFETCH(Kind, kind);
        QFETCH(bool, virtuals);
        QFETCH(QStringList, tables);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = sample(dir, version == Version::V6 ? Old::Version::V6 : Old::Version::V7);
        FixtureDatabase fx;
        const Imported run = import(path, version, kind, virtuals);
        QCOMPARE(run.outcome.end, End::Done);
        QCOMPARE(TestOldImport::tables(fx.db()), tables);
        // A member keeps its membership also when its virtual lottery stays behind.
        if (version == Version::V7 && tables.contains(QStringLiteral("L002")))
            QCOMPARE(rowsOf(fx.db(), QStringLiteral(
                                         "select VIRTUALMEMBER from LOTTERIES where LOTTERYTABLE = 'L002'")),
                     QStringList{QStringLiteral("V004")});
    }

    void nonEmptyDatabaseIsRefused()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = sample(dir, Old::Version::V7);
        FixtureDatabase fx;
        FixtureDatabase::Lottery mine;
        mine.name = QStringLiteral("Mine");
        mine.table = QStringLiteral("L009");
        QVERIFY(fx.addLottery(mine));
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::NotEmpty);
        QCOMPARE(tables(fx.db()), QStringList{QStringLiteral("L009")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from LOTTERIES")),
                 QStringList{QStringLiteral("1")});
    }

    // Each refused lottery is reported with its reason and leaves nothing; the good one comes over.
    void refusedLotteryLeavesNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lotId");
        QTest::addColumn<int>("numbersDrawn");
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<QString>("reason");
        QTest::newRow("LOTID taken") << QStringLiteral("L002") << QStringLiteral("Second")
                                     << QStringLiteral("L001") << 6 << true << QStringLiteral("UNIQUE");
        QTest::newRow("LOTID leaves its folder")
            << QStringLiteral("L002") << QStringLiteral("Second") << QStringLiteral("../x") << 6 << true
            << QStringLiteral("LOTID");
        QTest::newRow("same name") << QStringLiteral("L002") << QStringLiteral("First")
                                   << QStringLiteral("L002") << 6 << true << QStringLiteral("already");
        QTest::newRow("no name") << QStringLiteral("L002") << QStringLiteral(" ") << QStringLiteral("L002")
                                 << 6 << true << QStringLiteral("no name");
        QTest::newRow("name with a tab")
            << QStringLiteral("L002") << QStringLiteral("Sec\tond") << QStringLiteral("L002") << 6 << true
            << QStringLiteral("characters");
        QTest::newRow("no numbers") << QStringLiteral("L002") << QStringLiteral("Second")
                                    << QStringLiteral("L002") << 0 << true << QStringLiteral("numbers drawn");
        QTest::newRow("program's own table")
            << QStringLiteral("LOTDEF") << QStringLiteral("Second") << QStringLiteral("L002") << 6 << false
            << QStringLiteral("own tables");
        QTest::newRow("drawing table missing")
            << QStringLiteral("L002") << QStringLiteral("Second") << QStringLiteral("L002") << 6 << false
            << QStringLiteral("missing");
        QTest::newRow("table made for a quote")
            << QStringLiteral("L\"2") << QStringLiteral("Second") << QStringLiteral("L002") << 6 << true
            << QStringLiteral("L\"2");
    }
    void refusedLotteryLeavesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QString, lotId);
        QFETCH(int, numbersDrawn);
        QFETCH(bool, withTable);
        QFETCH(QString, reason);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(Old::Version::V7, path);
            QVERIFY(old.addLottery({.table = QStringLiteral("L001"), .name = QStringLiteral("First")}));
            QVERIFY(old.addDrawings(QStringLiteral("L001"), 6, 2));
            QVERIFY(old.addLottery(
                {.table = table, .name = name, .lotId = lotId, .numbersDrawn = numbersDrawn}, withTable));
            if (withTable && numbersDrawn > 0)
                QVERIFY(old.addDrawings(table, numbersDrawn, 3));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::Done);
        QCOMPARE(run.imported, QStringList{QStringLiteral("First")});
        QCOMPARE(run.refused.size(), 1);
        QVERIFY2(run.refused.first().contains(reason), qPrintable(run.refused.first()));
        QCOMPARE(tables(fx.db()), QStringList{QStringLiteral("L001")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from L001")),
                 QStringList{QStringLiteral("2")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select LOTTERYNAME from LOTTERIES")),
                 QStringList{QStringLiteral("First")});
    }

    // A table left in the database without its lottery keeps its rows to itself.
    void leftoverTableIsNotReused()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = sample(dir, Old::Version::V6);
        FixtureDatabase fx;
        QVERIFY(fx.db().SQLExecute(
            QStringLiteral("create table L000 (DRAWDATE text primary key, DRAWTIME text)")));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("insert into L000 values ('1999-09-09', '0900')")));
        QVERIFY(fx.db().Commit());
        const Imported run = import(path, Version::V6, Kind::BuiltIn);
        QCOMPARE(run.imported, QStringList{QStringLiteral("Fantasy Five")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from L000")),
                 QStringList{QStringLiteral("1999-09-09|0900")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select LOTTERYTABLE from LOTTERIES")),
                 QStringList{QStringLiteral("L001")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from L001")),
                 QStringList{QStringLiteral("2")});

        // Version 7 keeps its names, so a table already there refuses the lottery instead.
        const QString v7 = dir.filePath(QStringLiteral("v7.rsd"));
        QVERIFY(Old::MakeSample(Old::Version::V7, v7));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("delete from LOTTERIES")));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table L001")));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("create table d001 (DRAWDATE text)")));
        QVERIFY(fx.db().Commit());
        const Imported seven = import(v7, Version::V7, Kind::BuiltIn, false);
        QCOMPARE(seven.imported, QStringList());
        QCOMPARE(seven.refused, QStringList{QStringLiteral(
                                    "Fantasy Five||A table named \"D001\" is already in the database.")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from LOTTERIES")),
                 QStringList{QStringLiteral("0")});
    }

    // Every drawing the database refuses is reported, not only the last; the rest come over.
    void everyRefusedDrawingIsReported()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(Old::Version::V7, path);
            QVERIFY(old.addLottery(
                {.table = QStringLiteral("L001"), .name = QStringLiteral("Dup"), .numbersDrawn = 1}, false));
            // A table of an older layout without its key holds one date three times.
            QVERIFY(old.db().SQLExecute(
                QStringLiteral("create table L001 (DRAWDATE text, DRAWTIME text, N1 integer)")));
            for (const char *date : {"2001-01-01", "2001-01-01", "2001-01-02", "2001-01-01"})
                QVERIFY(
                    old.addDrawing(QStringLiteral("L001"), QLatin1String(date), QStringLiteral("2100"), {4}));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.imported, QStringList{QStringLiteral("Dup")});
        QCOMPARE(run.refused.size(), 2);
        for (const QString &refusal : run.refused)
            QVERIFY2(refusal.startsWith(QStringLiteral("Dup|2001-01-01|UNIQUE")), qPrintable(refusal));
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select DRAWDATE from L001 order by DRAWDATE")),
                 (QStringList{QStringLiteral("2001-01-01"), QStringLiteral("2001-01-02")}));
    }

    // A stop keeps the lotteries finished before it whole and leaves nothing of the one under way.
    void stopKeepsWhatWasFinished()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(Old::Version::V7, path);
            for (const char *table : {"L001", "L002", "L003"}) {
                QVERIFY(old.addLottery({.table = QLatin1String(table), .name = QLatin1String(table)}));
                QVERIFY(old.addDrawings(QLatin1String(table), 6, 1000));
            }
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        // Asked to stop once the first lottery is in: the second starts no more.
        const Imported between = import(path, Version::V7, Kind::BuiltInAndCustom, true,
                                        [](StopToken &stop) { stop.requestStop(); });
        QCOMPARE(between.outcome.end, End::Stopped);
        QCOMPARE(tables(fx.db()), QStringList{QStringLiteral("L001")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from L001")),
                 QStringList{QStringLiteral("1000")});

        // Asked to stop in the middle of a lottery: it is rolled back. The stop comes with the
        // report of a refused drawing early in the second lottery's table.
        const QString second = dir.filePath(QStringLiteral("second.rsd"));
        {
            Old old(Old::Version::V7, second);
            QVERIFY(old.addLottery({.table = QStringLiteral("L001"), .name = QStringLiteral("First")}));
            QVERIFY(old.addDrawings(QStringLiteral("L001"), 6, 10));
            QVERIFY(
                old.addLottery({.table = QStringLiteral("L002"), .name = QStringLiteral("Second")}, false));
            QVERIFY(old.db().SQLExecute(
                QStringLiteral("create table L002 (DRAWDATE text, DRAWTIME text, N1 integer, "
                               "N2 integer, N3 integer, N4 integer, N5 integer, N6 integer)")));
            QVERIFY(old.addDrawings(QStringLiteral("L002"), 6, 2));
            QVERIFY(old.addDrawings(QStringLiteral("L002"), 6, 1000));
            QVERIFY(old.finish());
        }
        QVERIFY(fx.db().SQLExecute(QStringLiteral("delete from LOTTERIES")));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table L001")));
        QVERIFY(fx.db().Commit());
        Imported during;
        StopToken stop;
        Events events;
        events.imported = [&](const QString &name) { during.imported << name; };
        events.refused = [&](const Refusal &) { stop.requestStop(); };
        during.outcome = OldDatabaseImport::Run(fx.db(), second, {Version::V7, Kind::BuiltInAndCustom, true},
                                                stop, events);
        QCOMPARE(during.outcome.end, End::Stopped);
        QCOMPARE(during.imported, QStringList{QStringLiteral("First")});
        QCOMPARE(tables(fx.db()), QStringList{QStringLiteral("L001")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select LOTTERYTABLE from LOTTERIES")),
                 QStringList{QStringLiteral("L001")});
        QVERIFY(!fx.db().InTransaction());
    }

    // A database that takes nothing more ends the run with its reason; what came over is whole.
    void fullDatabaseEndsTheRun()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(Old::Version::V7, path);
            for (const char *table : {"L001", "L002", "L003"}) {
                QVERIFY(old.addLottery({.table = QLatin1String(table), .name = QLatin1String(table)}));
                QVERIFY(old.addDrawings(QLatin1String(table), 6, 2000));
            }
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const QStringList pages = rowsOf(fx.db(), QStringLiteral("pragma page_count"));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("pragma max_page_count = %1").arg(pages.value(0).toInt() + 60)));
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::Failed);
        QVERIFY2(run.outcome.error.contains(QStringLiteral("full")), qPrintable(run.outcome.error));
        QVERIFY(run.outcome.added < 3);
        QVERIFY(!fx.db().InTransaction());
        const QStringList stored = rowsOf(fx.db(), QStringLiteral("select LOTTERYTABLE from LOTTERIES"));
        QCOMPARE(stored.size(), run.outcome.added);
        QCOMPARE(tables(fx.db()), stored);
        for (const QString &table : stored)
            QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from %1").arg(table)),
                     QStringList{QStringLiteral("2000")});
    }

    void unreadableOrEmptyOldFiles()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        FixtureDatabase fx;
        const QString garbage = dir.filePath(QStringLiteral("garbage.rsd"));
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(4096, 'x')) == 4096);
        file.close();
        const Imported bad = import(garbage, Version::V7);
        QCOMPARE(bad.outcome.end, End::Unreadable);
        QVERIFY(!bad.outcome.error.isEmpty());
        const Imported missing = import(dir.filePath(QStringLiteral("none.rsd")), Version::V7);
        QCOMPARE(missing.outcome.end, End::Unreadable);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("none.rsd"))));
        // A version 7 file read as version 6 lacks nothing that version 6 reads; a version 6
        // file read as version 7 lacks LOTID, and says so for each lottery.
        const QString six = dir.filePath(QStringLiteral("six.rsd"));
        QVERIFY(Old::MakeSample(Old::Version::V6, six));
        const Imported wrong = import(six, Version::V7, Kind::BuiltIn);
        QCOMPARE(wrong.imported, QStringList());
        QCOMPARE(wrong.refused,
                 QStringList{QStringLiteral("table \"D001\"||The table of lotteries has no column LOTID.")});
        const Imported none = import(six, Version::V6, Kind::Custom);
        QCOMPARE(none.outcome.added, 2);
        QVERIFY(!TargetIsEmpty(fx.db()));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("delete from LOTTERIES")) && fx.db().Commit());
        const QString empty = dir.filePath(QStringLiteral("empty.rsd"));
        QVERIFY(Old(Old::Version::V6, empty).finish());
        QCOMPARE(import(empty, Version::V6).outcome.end, End::NoLotteries);
    }
};

QTEST_GUILESS_MAIN(TestOldImport)
#include "tst_oldimport.moc"
