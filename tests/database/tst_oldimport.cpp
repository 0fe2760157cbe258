/*
 * Builds old-version databases in temporary folders, runs OldDatabaseImport::Run on them and
 * compares what the run reported with what the target database holds afterwards. The usual path is
 * import(), which gathers the run's events into an Imported; it writes to GlobalModule::db(), so
 * each test makes its FixtureDatabase before it calls import(). A file built by hand is finished
 * inside an inner block, so that its builder is gone before the import opens it. The program has a
 * second role: started with --import-child it imports in a process of its own and reports on
 * standard output, which lets a test kill an import half way.
 */
#include "core/GlobalModule.h"
#include "core/LotteryLookup.h"
#include "database/BackupFileWriter.h"
#include "database/OldDatabaseImport.h"
#include "platform/Database.h"
#include "platform/Worker.h"
#include "support/FixtureDatabase.h"
#include "support/NotAFile.h"
#include "support/OldVersionDatabase.h"
#include "support/QueryRows.h"
#include "support/TempEnvironment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace OldDatabaseImport;
using Old = OldVersionDatabase;

// A data row carries its values through QMetaType, and these lines make the enums known to it for
// addColumn and QFETCH. The two Version types are different: one tells the import how to read a
// file, the other tells the builder which file to make.
Q_DECLARE_METATYPE(OldDatabaseImport::Version)
Q_DECLARE_METATYPE(OldDatabaseImport::Kind)
Q_DECLARE_METATYPE(OldVersionDatabase::Version)

// The import of the two previous versions' databases, driven directly: what each version's
// lotteries become, which ones each choice takes, and that every lottery comes over whole or
// not at all, with every refusal reported.
class TestOldImport : public QObject
{
    Q_OBJECT

private:
    // What one run reported. The lists grow in the order the events arrive, so comparing one with
    // an expected list checks the order as well as the contents.
    struct Imported
    {
        // What Run returned: how it ended, the counts of lotteries added and present, an error
        // text and the memberships it dropped.
        Outcome outcome;
        QStringList imported; // the names the lotteries have now
        QStringList renamed;  // "old name > new name"
        // Lotteries an earlier run had already brought over, under the names they have in the
        // database: "Century 5-100", not the file's "Century 5/100".
        QStringList present;
        QStringList refused; // "lottery|drawing|reason"
    };

    // Runs one import into the program's database and returns everything it reported. onImported
    // is called from within the run after each lottery that came over, with the run's stop token,
    // so that a test can ask for a stop at an exact point instead of by timing.
    static Imported import(const QString &path, Version version, Kind kind = Kind::BuiltInAndCustom,
                           bool virtuals = true, const std::function<void(StopToken &)> &onImported = {})
    {
        Imported run;
        // The token belongs to this call alone: a stop asked for in one import() does not carry
        // over to the next, which the tests that run an import again depend on.
        StopToken stop;
        Events events;
        events.imported = [&](const Arrival &arrival) {
            run.imported << arrival.name;
            // A lottery that kept its name is left out of renamed, so an empty list means that no
            // name was changed.
            if (arrival.renamed())
                run.renamed << arrival.oldName + QStringLiteral(" > ") + arrival.name;
            // Called after the arrival is recorded, so the lottery that sets off a stop is itself
            // in the list of imported ones.
            if (onImported)
                onImported(stop);
        };
        events.present = [&](const QString &name) { run.present << name; };
        // An empty middle part, as in "Bad Table||reason", means that the lottery itself was
        // refused, or that the refused drawing had no date. With a date in the middle one drawing
        // was refused.
        events.refused = [&](const Refusal &r) {
            run.refused << r.lottery + u'|' + r.drawing + u'|' + r.reason;
        };
        // Run takes the database by reference and calls the events while it works; the lambdas
        // refer to run and stop, which both outlive the call.
        run.outcome =
            OldDatabaseImport::Run(*GlobalModule::db(), path, {version, kind, virtuals}, stop, events);
        return run;
    }
    // Makes the sample file of the given version and returns its path, or an empty string when it
    // could not be made. The name is fixed, so a second sample in the same folder needs a path of
    // its own, as leftoverTableIsNotReused gives it.
    static QString sample(const QTemporaryDir &dir, Old::Version version)
    {
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        return Old::MakeSample(version, path) ? path : QString();
    }
    // The names of the tables in the database other than the program's own three, sorted. It reads
    // sqlite_master and not LOTTERIES, so a drawing table that a refused or stopped lottery left
    // behind would show up here.
    static QStringList tables(Database &db)
    {
        return rowsOf(db,
                      QStringLiteral("select name from sqlite_master where type = 'table' and name not in "
                                     "('LOTTERIES', 'LOTDEF', 'wheels') order by name"));
    }
    // One lottery's definition as a single line, its columns joined by bars in the order of the
    // select. coalesce writes a missing VIRTUALMEMBER as the word null, which keeps it apart from
    // an empty text.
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
        // With no such lottery the list is empty and value(0) gives an empty string, so the
        // comparison fails with a message instead of reading past the end.
        return rows.value(0);
    }

private Q_SLOTS:
    // A version 6 file is read whole, with built-in and custom lotteries. The tables get new names
    // from L000 on, in the order the lotteries arrive, and each type is L, whatever the lottery
    // was in the old program.
    void versionSixBecomesHandDefinedLotteries()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = sample(dir, Old::Version::V6);
        QVERIFY(!path.isEmpty());
        FixtureDatabase fx;
        const Imported run = import(path, Version::V6);
        QCOMPARE(run.outcome.end, End::Done);
        // The sample holds four lotteries and one of them is refused. A refusal does not spoil the
        // run: it still ends as Done.
        QCOMPARE(run.outcome.added, 3);
        QCOMPARE(run.imported, (QStringList{QStringLiteral("Fantasy Five"), QStringLiteral("Joe's Lotto"),
                                            QStringLiteral("Pick Three")}));
        // The table that is no valid name is refused, under its lottery's name with the table
        // in the reason, and nothing of it stays.
        QCOMPARE(run.refused.size(), 1);
        QVERIFY2(
            run.refused.first().startsWith(QStringLiteral("Bad Table||\"L-5\" is not a valid table name")),
            qPrintable(run.refused.first()));
        // The numbering has no gap for the refused lottery: three came over, and they are L000,
        // L001 and L002.
        QCOMPARE(tables(fx.db()),
                 (QStringList{QStringLiteral("L000"), QStringLiteral("L001"), QStringLiteral("L002")}));
        // A built-in lottery arrives defined by hand; the time is 1200; FIELDSIZE follows the pool.
        QCOMPARE(row(fx.db(), QStringLiteral("L000")),
                 QStringLiteral("L000|Fantasy Five|L|0|null|127|1200|1|39|0|0|5|5|2|0"));
        // The LOTTERYTYPE 1 goes with the second pool of 1 to 10; the two lotteries without one
        // have type 0 and a second pool of 0 to 0.
        QCOMPARE(row(fx.db(), QStringLiteral("L001")),
                 QStringLiteral("L001|Joe's Lotto|L|1|null|127|1200|1|49|1|10|6|6|2|0"));
        // The pool ends at 9, one digit, and FIELDSIZE is 1; the pools that end at 39 and 49 give
        // 2. The lowest number is 0 here and has to stay 0.
        QCOMPARE(row(fx.db(), QStringLiteral("L002")),
                 QStringLiteral("L002|Pick Three|L|0|null|127|1200|0|9|0|0|3|3|1|0"));
        // A version 6 drawing table has no column for the time, so the lottery's 1200 is written
        // into its drawings as well.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from L000 order by DRAWDATE")),
                 (QStringList{QStringLiteral("2014-01-05|1200|1|2|3|4|5"),
                              QStringLiteral("2014-01-06|1200|6|7|8|9|39")}));
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from L002")),
                 QStringList{QStringLiteral("2014-01-02|1200|0|5|9")});
        // Six numbers drawn give the columns N1 to N6. The lottery has a second pool, yet no
        // further column is made for it.
        QCOMPARE(
            rowsOf(fx.db(), QStringLiteral("select group_concat(name, ',') from pragma_table_info('L001')")),
            QStringList{QStringLiteral("DRAWDATE,DRAWTIME,N1,N2,N3,N4,N5,N6")});
        // A connection also sees its own uncommitted rows, so the reads above would not notice a
        // missing commit. This check does.
        QVERIFY(!fx.db().InTransaction());
    }

    // Version 7 already has table names, times and memberships of its own, and the import takes
    // them as they are. The expected lines differ from those of version 6 in just these places:
    // D001 stays D001 with the type D, and the times are 1830, 2100 and 1300.
    void versionSevenKeepsItsNamesAndMembership()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = sample(dir, Old::Version::V7);
        QVERIFY(!path.isEmpty());
        FixtureDatabase fx;
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::Done);
        // The virtual lottery arrives after its members, although its name would sort before "Pick
        // Three".
        QCOMPARE(run.imported, (QStringList{QStringLiteral("Fantasy Five"), QStringLiteral("Joe's Lotto"),
                                            QStringLiteral("Pick Three"), QStringLiteral("Joe's Virtual")}));
        QCOMPARE(run.refused.size(), 1);
        QVERIFY2(run.refused.first().startsWith(QStringLiteral("Bad Table||\"L-5\"")),
                 qPrintable(run.refused.first()));
        QCOMPARE(row(fx.db(), QStringLiteral("D001")),
                 QStringLiteral("D001|Fantasy Five|D|0|null|127|1830|1|39|0|0|5|5|2|1"));
        // The member names its virtual lottery by the table, V004, and that table keeps its name
        // on the way, so the reference still fits.
        QCOMPARE(row(fx.db(), QStringLiteral("L002")),
                 QStringLiteral("L002|Joe's Lotto|L|1|V004|127|2100|1|49|1|10|6|6|2|1"));
        QCOMPARE(row(fx.db(), QStringLiteral("L003")),
                 QStringLiteral("L003|Pick Three|L|0|V004|127|1300|0|9|0|0|3|3|1|1"));
        // A virtual lottery has MUL for its time, since its drawings bring several. Its row below
        // starts with date and time together and fills up a drawing of three numbers, 0, 5 and 9,
        // with zeros to its own six columns.
        QCOMPARE(row(fx.db(), QStringLiteral("V004")),
                 QStringLiteral("V004|Joe's Virtual|V|0|null|127|MUL|1|49|0|0|6|6|2|1"));
        // The virtual lottery's rows come over as stored, not rebuilt from its members.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from V004")),
                 QStringList{QStringLiteral("2014-01-02 1300|1300|0|5|9|0|0|0")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from D001 order by DRAWDATE")),
                 (QStringList{QStringLiteral("2014-01-05|1830|1|2|3|4|5"),
                              QStringLiteral("2014-01-06|1830|6|7|8|9|39")}));
    }

    // An old row's text stored as NULL is copied as NULL, one stored as an empty text as an
    // empty text: neither turns into the other on the way. TABLETYPE, which says the kind of
    // the lottery's table, comes as that kind when the old row left it empty.
    void versionSevenKeepsEmptyTextsApartFromMissingOnes()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            // The builder lives in this block and is finished and destroyed at its end, before the
            // import opens the same file. The other tests that build a file by hand follow the
            // same order.
            Old old(Old::Version::V7, path);
            QVERIFY(old.addLottery({QStringLiteral("First"), QStringLiteral("L001")}));
            QVERIFY(old.addDrawings(QStringLiteral("L001"), 6, 1));
            // The update has no where clause because the file holds a single lottery. It sets two
            // columns to an empty text and one to NULL, so both cases go through the same import.
            QVERIFY(old.db().SQLExecute(
                QStringLiteral("update LOTTERIES set VIRTUALMEMBER = '', TABLETYPE = null, DRAWTIME = ''")));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::Done);
        // quote() writes an empty text as '' and a missing one as NULL, which a plain select
        // joined into a line could not tell apart. The 'L' is the type filled in for the NULL,
        // after the letter of the table L001.
        QCOMPARE(
            rowsOf(fx.db(), QStringLiteral("select quote(VIRTUALMEMBER), quote(TABLETYPE), quote(DRAWTIME) "
                                           "from LOTTERIES where LOTTERYTABLE = 'L001'")),
            QStringList{QStringLiteral("''|'L'|''")});
    }

    // Which tables arrive for each choice. In version 7 the letter decides: D for built-in, L for
    // custom and V for virtual lotteries, the last with a switch of their own.
    void choicesTakeTheirLetters_data()
    {
        QTest::addColumn<Version>("version");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("virtuals");
        QTest::addColumn<QStringList>("tables");
        // The four tables of the version 7 sample that can come over; the fifth lottery, with the
        // table L-5, is refused wherever its kind is chosen.
        const QString d = QStringLiteral("D001"), l2 = QStringLiteral("L002"), l3 = QStringLiteral("L003"),
                      v = QStringLiteral("V004");
        // Version 6 gives out the table names anew, so the choices cannot be told apart by letter:
        // one built-in lottery makes L000, and two custom ones start at L000 again.
        QTest::newRow("v6 built-in") << Version::V6 << Kind::BuiltIn << false
                                     << QStringList{QStringLiteral("L000")};
        QTest::newRow("v6 custom") << Version::V6 << Kind::Custom << false
                                   << QStringList{QStringLiteral("L000"), QStringLiteral("L001")};
        QTest::newRow("v7 built-in") << Version::V7 << Kind::BuiltIn << false << QStringList{d};
        QTest::newRow("v7 built-in and virtual") << Version::V7 << Kind::BuiltIn << true << QStringList{d, v};
        QTest::newRow("v7 custom") << Version::V7 << Kind::Custom << false << QStringList{l2, l3};
        // Here the virtual lottery comes with both of its members; with the built-in choice above
        // it came without them.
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
        // The local list hides the static function of the same name, which is why the comparison
        // below has to write TestOldImport::tables.
        QFETCH(QStringList, tables);
        TempEnvironment env;
        QTemporaryDir dir;
        // The column holds the import's Version; the builder needs its own type, hence the
        // translation.
        const QString path = sample(dir, version == Version::V6 ? Old::Version::V6 : Old::Version::V7);
        FixtureDatabase fx;
        const Imported run = import(path, version, kind, virtuals);
        QCOMPARE(run.outcome.end, End::Done);
        // tables() sorts by name, so the lists in the data rows are written in that order too.
        QCOMPARE(TestOldImport::tables(fx.db()), tables);
        // A member keeps its membership also when its virtual lottery stays behind.
        if (version == Version::V7 && tables.contains(QStringLiteral("L002")))
            QCOMPARE(rowsOf(fx.db(), QStringLiteral(
                                         "select VIRTUALMEMBER from LOTTERIES where LOTTERYTABLE = 'L002'")),
                     QStringList{QStringLiteral("V004")});
    }

    // An import starts only in a database without lotteries or with lotteries of the same file.
    // One lottery the file does not know is enough to refuse the run, and the database stays as it
    // was.
    void nonEmptyDatabaseIsRefused()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = sample(dir, Old::Version::V7);
        FixtureDatabase fx;
        // The table L009 is not in the sample, so no clash of names can be the cause; the
        // lottery's presence alone refuses the import.
        FixtureDatabase::Lottery mine;
        mine.name = QStringLiteral("Mine");
        mine.table = QStringLiteral("L009");
        QVERIFY(fx.addLottery(mine));
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::NotEmpty);
        QCOMPARE(tables(fx.db()), QStringList{QStringLiteral("L009")});
        // Neither the file's lotteries nor their tables were added: the one row is the user's.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from LOTTERIES")),
                 QStringList{QStringLiteral("1")});
    }

    // Each refused lottery is reported with its reason and leaves nothing; the good one comes over.
    void refusedLotteryLeavesNothing_data()
    {
        // One data row describes the second lottery of the file, the one to be refused. reason is
        // a part of the expected text, so a row can give as much of the message as matters to it.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lotId");
        QTest::addColumn<int>("numbersDrawn");
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("change"); // an SQL assignment made to the lottery's row afterwards
        // The first lottery has the LOTID L001 already when this one claims it, so it is the later
        // of the two that is refused.
        QTest::newRow("LOTID taken") << QStringLiteral("L002") << QStringLiteral("Second")
                                     << QStringLiteral("L001") << 6 << true
                                     << QStringLiteral("A lottery with the LOTID \"L001\" is already") << QString();
        // A backup tells lotteries apart by LOTID letter case aside, so the import does too.
        QTest::newRow("LOTID taken in other letters")
            << QStringLiteral("L002") << QStringLiteral("Second") << QStringLiteral("l001") << 6 << true
            << QStringLiteral("A lottery with the LOTID \"l001\" is already") << QString();
        // Used as part of a file path, "../x" would lead one folder up.
        QTest::newRow("LOTID leaves its folder")
            << QStringLiteral("L002") << QStringLiteral("Second") << QStringLiteral("../x") << 6 << true
            << QStringLiteral("LOTID") << QString();
        QTest::newRow("no numbers") << QStringLiteral("L002") << QStringLiteral("Second")
                                    << QStringLiteral("L002") << 0 << true << QStringLiteral("numbers drawn")
                                    << QString();
        // Fifty different numbers cannot be drawn from pools that hold fewer, so the definition
        // itself is refused before its drawings matter.
        QTest::newRow("more numbers than its pool")
            << QStringLiteral("L002") << QStringLiteral("Second") << QStringLiteral("L002") << 50 << true
            << QStringLiteral("more numbers than the pools hold") << QString();
        // LOTDEF is a table of the program. The builder makes no drawing table for it, which the
        // false in this row says.
        QTest::newRow("program's own table")
            << QStringLiteral("LOTDEF") << QStringLiteral("Second") << QStringLiteral("L002") << 6 << false
            << QStringLiteral("own tables") << QString();
        QTest::newRow("drawing table missing")
            << QStringLiteral("L002") << QStringLiteral("Second") << QStringLiteral("L002") << 6 << false
            << QStringLiteral("missing") << QString();
        // A double quote ends a quoted SQL name, so this one would change the statement it is put
        // into; it is refused as a table name and shown in the reason.
        QTest::newRow("table made for a quote")
            << QStringLiteral("L\"2") << QStringLiteral("Second") << QStringLiteral("L002") << 6 << true
            << QStringLiteral("L\"2") << QString();
        // The numbers of a definition are whole numbers as stored, never rounded or read as 0.
        QTest::newRow("numbers drawn a fraction")
            << QStringLiteral("L002") << QStringLiteral("Second") << QStringLiteral("L002") << 6 << true
            << QStringLiteral("Its NUMBERSDRAWN is \"6.5\", not a whole number.")
            << QStringLiteral("NUMBERSDRAWN = 6.5");
        // SQLite stores '49abc' as text even in an integer column, since it does not convert to a
        // number without loss. Reading it as an integer would quietly give 49.
        QTest::newRow("highest number with letters")
            << QStringLiteral("L002") << QStringLiteral("Second") << QStringLiteral("L002") << 6 << true
            << QStringLiteral("Its MAXPOOLNUMBER is \"49abc\", not a whole number.")
            << QStringLiteral("MAXPOOLNUMBER = '49abc'");
        // The value is 2 to the power of 40. Cut to 32 bits it would become 0 and look like a
        // valid flag.
        QTest::newRow("update flag beyond 32 bits")
            << QStringLiteral("L002") << QStringLiteral("Second") << QStringLiteral("L002") << 6 << true
            << QStringLiteral("Its UPDATED is 1099511627776") << QStringLiteral("UPDATED = 1099511627776");
    }

    // Builds a file with a good lottery and the one of the data row, imports it and checks that
    // the second left neither a table nor a row, while the first came over with its drawings.
    void refusedLotteryLeavesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QString, lotId);
        QFETCH(int, numbersDrawn);
        QFETCH(bool, withTable);
        QFETCH(QString, reason);
        QFETCH(QString, change);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(Old::Version::V7, path);
            QVERIFY(old.addLottery({QStringLiteral("First"), QStringLiteral("L001")}));
            // Two drawings here and three for the lottery under test: the count of 2 at the end
            // shows that none of the refused ones landed in the good lottery's table.
            QVERIFY(old.addDrawings(QStringLiteral("L001"), 6, 2));
            Old::Lottery lottery(name, table);
            lottery.lotId = lotId;
            lottery.numbersDrawn = numbersDrawn;
            // With false the builder writes the lottery's row but makes no drawing table.
            QVERIFY(old.addLottery(lottery, withTable));
            // There is nothing to add drawings to without a table, and a drawing of no numbers is
            // no drawing.
            if (withTable && numbersDrawn > 0)
                QVERIFY(old.addDrawings(table, numbersDrawn, 3));
            // The change goes in after the row is written, so it can store values that the
            // builder's typed fields could not hold, such as a fraction or letters. Column and
            // value are put into the text, the table is bound.
            if (!change.isEmpty())
                QVERIFY(old.db().SQLExecute(
                    QStringLiteral("update LOTTERIES set %1 where LOTTERYTABLE = ?").arg(change), {table}));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::Done);
        QCOMPARE(run.imported, QStringList{QStringLiteral("First")});
        QCOMPARE(run.refused.size(), 1);
        // The whole line is shown when the reason is not found, so a changed message can be read
        // from the test's output.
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
        // LOTTERIES is empty here although L000 exists, so the database counts as empty and the
        // import starts. Version 6 then has to pick a name that no table uses.
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = sample(dir, Old::Version::V6);
        FixtureDatabase fx;
        QVERIFY(fx.db().SQLExecute(
            QStringLiteral("create table L000 (DRAWDATE text primary key, DRAWTIME text)")));
        // A row with a date the sample does not contain makes it visible if the import were to
        // drop, refill or add to this table.
        QVERIFY(fx.db().SQLExecute(QStringLiteral("insert into L000 values ('1999-09-09', '0900')")));
        QVERIFY(fx.db().Commit());
        const Imported run = import(path, Version::V6, Kind::BuiltIn);
        QCOMPARE(run.imported, QStringList{QStringLiteral("Fantasy Five")});
        // The user's row is unchanged, and the lottery went to the next free name, L001, with its
        // two drawings.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select * from L000")),
                 QStringList{QStringLiteral("1999-09-09|0900")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select LOTTERYTABLE from LOTTERIES")),
                 QStringList{QStringLiteral("L001")});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from L001")),
                 QStringList{QStringLiteral("2")});

        // Version 7 keeps its names, so a table already there refuses the lottery instead.
        const QString v7 = dir.filePath(QStringLiteral("v7.rsd"));
        QVERIFY(Old::MakeSample(Old::Version::V7, v7));
        // The target is emptied of lotteries for the second half. Its L000 stays and does no harm,
        // as version 7 looks for the name D001.
        QVERIFY(fx.db().SQLExecute(QStringLiteral("delete from LOTTERIES")));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table L001")));
        // SQLite compares table names without letter case, so this d001 stands in the way of the
        // file's D001. The message names the table as the file writes it.
        QVERIFY(fx.db().SQLExecute(QStringLiteral("create table d001 (DRAWDATE text)")));
        QVERIFY(fx.db().Commit());
        // Built-in without virtual lotteries leaves only Fantasy Five of the sample to be tried,
        // so one refusal is the whole report.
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
            // One number a drawing keeps the table made by hand below short. Dup is the lottery's
            // name and L001 its table.
            Old::Lottery dup(QStringLiteral("Dup"), QStringLiteral("L001"));
            dup.numbersDrawn = 1;
            // The builder's own table would have a key and refuse the repeated dates itself, so it
            // is left out and made by the next statement.
            QVERIFY(old.addLottery(dup, false));
            // A table of an older layout without its key holds one date three times.
            QVERIFY(old.db().SQLExecute(
                QStringLiteral("create table L001 (DRAWDATE text, DRAWTIME text, N1 integer)")));
            // Four rows, three of them on 2001-01-01 and not next to each other. The first of the
            // three is taken and the other two are refused, which leaves two drawings and two
            // reports.
            for (const char *date : {"2001-01-01", "2001-01-01", "2001-01-02", "2001-01-01"})
                QVERIFY(
                    old.addDrawing(QStringLiteral("L001"), QLatin1String(date), QStringLiteral("2100"), {4}));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.imported, QStringList{QStringLiteral("Dup")});
        // Checked before the loop: an empty list would pass through the loop without a single
        // comparison.
        QCOMPARE(run.refused.size(), 2);
        for (const QString &refusal : run.refused)
            QCOMPARE(refusal,
                     QStringLiteral("Dup|2001-01-01|A drawing of the same date came over before it."));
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
            // Each lottery is named after its table, and a thousand drawings give a lottery cut in
            // the middle a count that differs from a whole one.
            for (const char *table : {"L001", "L002", "L003"}) {
                QVERIFY(old.addLottery({QLatin1String(table), QLatin1String(table)}));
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
        // The first lottery was complete before the request and keeps its thousand drawings;
        // nothing of L002 or L003 was created.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from L001")),
                 QStringList{QStringLiteral("1000")});

        // Asked to stop in the middle of a lottery: it is rolled back. The stop comes with the
        // report of a refused drawing early in the second lottery's table.
        const QString second = dir.filePath(QStringLiteral("second.rsd"));
        {
            Old old(Old::Version::V7, second);
            QVERIFY(old.addLottery({QStringLiteral("First"), QStringLiteral("L001")}));
            QVERIFY(old.addDrawings(QStringLiteral("L001"), 6, 10));
            // The table is made by hand without a key, as otherwise the builder could not store
            // the same dates twice.
            QVERIFY(old.addLottery({QStringLiteral("Second"), QStringLiteral("L002")}, false));
            QVERIFY(old.db().SQLExecute(
                QStringLiteral("create table L002 (DRAWDATE text, DRAWTIME text, N1 integer, "
                               "N2 integer, N3 integer, N4 integer, N5 integer, N6 integer)")));
            QVERIFY(old.addDrawings(QStringLiteral("L002"), 6, 2));
            // addDrawings starts at the same first day again, so the first two of these thousand
            // rows repeat the dates just written. The import refuses the third row it reads, with
            // most of the table still ahead.
            QVERIFY(old.addDrawings(QStringLiteral("L002"), 6, 1000));
            QVERIFY(old.finish());
        }
        // The first half left a lottery in the target. It is removed with its table so that the
        // second file meets an empty database.
        QVERIFY(fx.db().SQLExecute(QStringLiteral("delete from LOTTERIES")));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table L001")));
        QVERIFY(fx.db().Commit());
        // Run is called directly because import() hands the token to onImported alone, and here
        // the stop has to come from a refused drawing.
        Imported during;
        StopToken stop;
        Events events;
        events.imported = [&](const Arrival &arrival) { during.imported << arrival.name; };
        events.refused = [&](const Refusal &) { stop.requestStop(); };
        during.outcome = OldDatabaseImport::Run(fx.db(), second, {Version::V7, Kind::BuiltInAndCustom, true},
                                                stop, events);
        // The second lottery had its table and some rows when the stop came, and both are gone: no
        // report, no table, no row in LOTTERIES and no open transaction.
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
            // Three lotteries of 2000 drawings are far more than the space allowed below, so the
            // database fills up somewhere on the way.
            for (const char *table : {"L001", "L002", "L003"}) {
                QVERIFY(old.addLottery({QLatin1String(table), QLatin1String(table)}));
                QVERIFY(old.addDrawings(QLatin1String(table), 6, 2000));
            }
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const QStringList pages = rowsOf(fx.db(), QStringLiteral("pragma page_count"));
        // The limit is set from the present size, so it holds whatever the empty database takes
        // up. SQLite keeps max_page_count for the connection, not in the file, so it is set on the
        // connection the import writes through.
        QVERIFY(fx.db().SQLExecute(QStringLiteral("pragma max_page_count = %1").arg(pages.value(0).toInt() + 60)));
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::Failed);
        QVERIFY2(run.outcome.error.contains(QStringLiteral("full")), qPrintable(run.outcome.error));
        // How many lotteries fit depends on the page size, so the test asks for fewer than three
        // and checks the rest against the number the run gave.
        QVERIFY(run.outcome.added < 3);
        QVERIFY(!fx.db().InTransaction());
        const QStringList stored = rowsOf(fx.db(), QStringLiteral("select LOTTERYTABLE from LOTTERIES"));
        // The count in the outcome, the rows in LOTTERIES and the drawing tables have to agree; a
        // table without its lottery or the other way round would be a half-imported one.
        QCOMPARE(stored.size(), run.outcome.added);
        QCOMPARE(tables(fx.db()), stored);
        // Each lottery that is listed has its full 2000 drawings, so the one that ran out of space
        // was undone as a whole.
        for (const QString &table : stored)
            QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from %1").arg(table)),
                     QStringList{QStringLiteral("2000")});
    }

    // Goes through files that give nothing to import, all against the same target. That works
    // because the runs that fail leave the target empty for the next one.
    void unreadableOrEmptyOldFiles()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        FixtureDatabase fx;
        const QString garbage = dir.filePath(QStringLiteral("garbage.rsd"));
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One block of the letter x has no SQLite header. SQLite notices this at the first read
        // and not when it opens the file, so the import has to report an error from either step.
        QVERIFY(file.write(QByteArray(4096, 'x')) == 4096);
        file.close();
        const Imported bad = import(garbage, Version::V7);
        QCOMPARE(bad.outcome.end, End::Unreadable);
        QVERIFY(!bad.outcome.error.isEmpty());
        const Imported missing = import(dir.filePath(QStringLiteral("none.rsd")), Version::V7);
        QCOMPARE(missing.outcome.end, End::Unreadable);
        // SQLite can create a missing file when it opens one. A mistyped path must not leave an
        // empty database behind.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("none.rsd"))));
        // A version 7 file read as version 6 lacks nothing that version 6 reads; a version 6
        // file read as version 7 lacks LOTID, and says so for each lottery.
        const QString six = dir.filePath(QStringLiteral("six.rsd"));
        QVERIFY(Old::MakeSample(Old::Version::V6, six));
        // With the built-in choice one lottery of the sample is tried, so the missing column is
        // reported once.
        const Imported wrong = import(six, Version::V7, Kind::BuiltIn);
        QCOMPARE(wrong.imported, QStringList());
        QCOMPARE(wrong.refused,
                 QStringList{QStringLiteral("Fantasy Five||The table of lotteries has no column LOTID.")});
        // The same file read as what it is. Its two custom lotteries arrive, which also shows that
        // the failed attempt before it left nothing in the way.
        const Imported none = import(six, Version::V6, Kind::Custom);
        QCOMPARE(none.outcome.added, 2);
        // After the import the target no longer counts as empty, and it is emptied again before
        // the last case.
        QVERIFY(!TargetIsEmpty(fx.db()));
        QVERIFY(fx.db().SQLExecute(QStringLiteral("delete from LOTTERIES")) && fx.db().Commit());
        const QString empty = dir.filePath(QStringLiteral("empty.rsd"));
        // A sound version 6 file with its tables but no lottery. It has an ending of its own,
        // apart from a file that cannot be read.
        QVERIFY(Old(Old::Version::V6, empty).finish());
        QCOMPARE(import(empty, Version::V6).outcome.end, End::NoLotteries);
    }

    void whatIsNoFileIsRefused_data()
    {
        // The helper adds its columns and rows for the kinds of things that are no file; the row
        // after it adds a case where the database is fine and its journal is not.
        NotAFile::addRows();
        QTest::newRow("named pipe as its journal") << QStringLiteral("journal pipe") << QStringLiteral("a named pipe (FIFO)");
    }

    // SQLite opens the old file by its name: what is no file is refused, named, before it does,
    // and a pipe where its journal lies is not read into the private copy.
    void whatIsNoFileIsRefused()
    {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        TempEnvironment env;
        QTemporaryDir dir;
        FixtureDatabase fx;
        QString path = dir.filePath(QStringLiteral("old.rsd"));
        QString refused;
        // For the journal the old file is a real sample and the pipe lies beside it, so the path
        // given to the import and the path named in the message differ. In the other rows they are
        // the same.
        if (what == QLatin1String("journal pipe")) {
            QVERIFY(Old::MakeSample(Old::Version::V6, path));
            refused = NotAFile::make(dir.path(), QStringLiteral("pipe"), QStringLiteral("old.rsd-journal"));
        } else {
            path = refused = NotAFile::make(dir.path(), what, QStringLiteral("old.rsd"));
        }
        QVERIFY(!refused.isEmpty());
        // Opening a pipe to read waits until something opens it to write, which nothing does here.
        // The watchdog is set before the import so that a hang is not waited out.
        const NotAFile::Watchdog watchdog(10, "An old database that is no file");
        const Imported run = import(path, Version::V6);
        QCOMPARE(run.outcome.end, End::Unreadable);
        // The message shows the path with the platform's separators, so the expected text is
        // converted as well.
        QCOMPARE(run.outcome.error, QStringLiteral("\"%1\" cannot be read: it is %2, not a file.")
                                        .arg(QDir::toNativeSeparators(refused), kind));
    }

    // An old file is read as committed and never written: a hot rollback journal (version 6
    // after a crash in a change) is undone and a write-ahead log (version 7 still open) is
    // applied, both on a private copy; the user's files stay byte for byte, and no -shm or
    // other file appears beside them.
    void unfinishedChangesBesideTheFile_data()
    {
        // companion is the ending of the file that lies beside the database, and name is the
        // lottery's name after that file has been taken into account.
        QTest::addColumn<Old::Version>("version");
        QTest::addColumn<QString>("companion");
        QTest::addColumn<QString>("name"); // what the file holds committed
        // The old name counts, since the change in the database file was not committed and the
        // journal holds the pages to undo it.
        QTest::newRow("v6 hot journal")
            << Old::Version::V6 << QStringLiteral("-journal") << QStringLiteral("Committed Name");
        // The new name counts, since the change was committed and lies in the log, not yet in the
        // database file.
        QTest::newRow("v7 write-ahead log")
            << Old::Version::V7 << QStringLiteral("-wal") << QStringLiteral("Logged Name");
    }
    void unfinishedChangesBesideTheFile()
    {
        QFETCH(Old::Version, version);
        QFETCH(QString, companion);
        QFETCH(QString, name);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(version, path);
            QVERIFY(old.addLottery(Old::Lottery(QStringLiteral("Committed Name"), QStringLiteral("L001"))));
            QVERIFY(old.addDrawing(QStringLiteral("L001"), QStringLiteral("2014-01-01"),
                                   QStringLiteral("2100"), {1, 2, 3, 4, 5, 6}));
            // A second table gives the change below something to fill, so that it grows past the
            // writer's cache.
            QVERIFY(old.db().SQLExecute(QStringLiteral("create table pad (x)")));
            QVERIFY(old.finish());
        }
        // The crash is caught in the act: the files are copied while the change is under way.
        const QString crashed = dir.filePath(QStringLiteral("crashed"));
        // The copies get a folder of their own, so that the listing taken before and after the
        // import holds them and nothing else.
        QVERIFY(QDir().mkpath(crashed));
        const QString oldPath = crashed + QStringLiteral("/QV_DATABASE.rsd");
        {
            // A connection of its own plays the old program. It stays open while the files are
            // copied: closing it would undo the change or move the log into the database, and the
            // companion file would be gone.
            Database writer;
            QVERIFY(writer.Connect(path, false));
            const bool journal = companion == QLatin1String("-journal");
            const QString table =
                version == Old::Version::V6 ? QStringLiteral("lotteries") : QStringLiteral("LOTTERIES");
            if (journal) {
                // A small cache makes SQLite write the changed pages into the file itself.
                QVERIFY(writer.SQLExecute(QStringLiteral("PRAGMA journal_mode=DELETE")));
                QVERIFY(writer.SQLExecute(QStringLiteral("PRAGMA cache_size=2")));
                // The update is the part that must not be seen. A reader that ignored the journal
                // could find this name in the file.
                QVERIFY(writer.SQLExecute(
                    QStringLiteral("update %1 set lotteryname = 'UNCOMMITTED NAME'").arg(table)));
                // Sixty rows of 3000 random bytes make 180,000 bytes, far beyond a cache of two
                // pages, so SQLite has to write pages to the file before any commit, with the
                // journal beside it.
                QVERIFY(writer.SQLExecute(QStringLiteral("insert into pad with recursive n(i) as (select 1 "
                                                         "union all select i + 1 from n where i < 60) "
                                                         "select randomblob(3000) from n")));
            } else {
                // Without automatic checkpoints the commit stays in the -wal file, and the
                // database file alone still says "Committed Name".
                QVERIFY(writer.SQLExecute(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
                QVERIFY(writer.SQLExecute(
                    QStringLiteral("update %1 set lotteryname = 'Logged Name'").arg(table)));
                QVERIFY(writer.Commit());
            }
            // Both files are copied under matching names, because SQLite finds a journal or log by
            // the database's name with the ending added.
            QVERIFY(QFile::copy(path, oldPath));
            QVERIFY(QFile::copy(path + companion, oldPath + companion));
            // The original's change is given up once the copies exist; they keep the state of the
            // crash.
            if (journal)
                QVERIFY(writer.Rollback());
        }
        // Lists the folder by name with a hash of each file's contents. Two equal lists mean that
        // no file was changed, added or removed.
        const auto contents = [&] {
            QStringList files;
            for (const QFileInfo &info : QDir(crashed).entryInfoList(QDir::Files, QDir::Name)) {
                QFile file(info.filePath());
                files << info.fileName() + u' ' +
                             (file.open(QIODevice::ReadOnly)
                                  ? QString::fromLatin1(
                                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                            .toHex())
                                  : QStringLiteral("unreadable"));
            }
            return files;
        };
        const QStringList before = contents();
        // The database and its companion. Fewer would mean that the crash was not caught and the
        // test would prove nothing.
        QCOMPARE(before.size(), 2);
        FixtureDatabase fx;
        const Imported run = import(oldPath, version == Old::Version::V6 ? Version::V6 : Version::V7);
        QCOMPARE(run.outcome.end, End::Done);
        QCOMPARE(run.imported, QStringList{name});
        // The import saw the committed name, yet the folder is as it was: the journal was not
        // played back into the user's file and the log was not merged.
        QCOMPARE(contents(), before);
    }

    // Names the old versions took and the name rule refuses come over fitted, never left out:
    // the four of a user's file, in either version, with the old name beside the new.
    void oldNamesComeOverFitted_data()
    {
        QTest::addColumn<Old::Version>("version");
        QTest::newRow("v6") << Old::Version::V6;
        QTest::newRow("v7") << Old::Version::V7;
    }
    void oldNamesComeOverFitted()
    {
        QFETCH(Old::Version, version);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        // Three names hold characters the name rule refuses, accents, a slash or a plus sign;
        // "Daily Pick 3" is valid and shows that a good name is left alone.
        const QStringList stored = {QStringLiteral("Lotería Nórdica 6/49"),
                                    QStringLiteral("Gran's Bonus Ball 5+1"), QStringLiteral("Daily Pick 3"),
                                    QStringLiteral("Century 5/100")};
        {
            Old old(version, path);
            for (int i = 0; i < stored.size(); ++i) {
                // The tables are L001 to L004, in the order of the names, so the last name belongs
                // to L004.
                const QString table = QStringLiteral("L00%1").arg(i + 1);
                QVERIFY(old.addLottery({stored.at(i), table}));
                QVERIFY(old.addDrawings(table, 6, 3));
            }
            // Two rows of the last lottery are no drawings: a number stored as text, a day that
            // does not exist.
            const QString time = version == Old::Version::V7 ? QStringLiteral("'2100', ") : QString();
            // An integer column of SQLite keeps 'abc' as text, so the old file can really hold
            // such a row.
            QVERIFY(old.db().SQLExecute(
                QStringLiteral("insert into L004 values ('2014-02-28', %1'abc', 2, 3, 4, 5, 6)").arg(time)));
            QVERIFY(old.db().SQLExecute(
                QStringLiteral("insert into L004 values ('2014-02-30', %1 1, 2, 3, 4, 5, 6)").arg(time)));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, version == Old::Version::V6 ? Version::V6 : Version::V7);
        QCOMPARE(run.outcome.end, End::Done);
        // Two refused drawings do not keep their lottery from coming over, so all four count.
        QCOMPARE(run.outcome.added, 4);
        // A refusal names the lottery as the old file does, "Century 5/100", since that is where
        // the user has to look for the row.
        QCOMPARE(run.refused,
                 (QStringList{
                     QStringLiteral("Century 5/100|2014-02-28|N1 is \"abc\", not a whole number."),
                     QStringLiteral("Century 5/100|2014-02-30|its date \"2014-02-30\" is not a real day.")}));
        // Accented letters lose their accent, and the slash and the plus sign become dashes.
        const QStringList names = {QStringLiteral("Loteria Nordica 6-49"),
                                   QStringLiteral("Gran's Bonus Ball 5-1"), QStringLiteral("Daily Pick 3"),
                                   QStringLiteral("Century 5-100")};
        QCOMPARE(run.imported, names);
        // Index 2 is missing, because "Daily Pick 3" kept its name and is not reported as renamed.
        QCOMPARE(run.renamed, (QStringList{stored.at(0) + QStringLiteral(" > ") + names.at(0),
                                           stored.at(1) + QStringLiteral(" > ") + names.at(1),
                                           stored.at(3) + QStringLiteral(" > ") + names.at(3)}));
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select LOTTERYNAME from LOTTERIES order by LOTTERYTABLE")),
                 names);
        // Three good drawings were written for each lottery, and the two bad rows of the last one
        // do not count.
        for (const QString &table : tables(fx.db()))
            QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from %1").arg(table)),
                     QStringList{QStringLiteral("3")});
        // The fitted names have to pass the program's own check, otherwise the user could not keep
        // them when editing the lottery.
        for (const QString &name : names)
            QVERIFY2(GlobalModule::CheckLotteryName(name), qPrintable(name));
    }

    // How a name is fitted when the rule refuses it, it is blank or it is met twice.
    void namesThatNeedFitting_data()
    {
        // first is a lottery that comes before and may occupy a name, second is the name as the
        // old file has it, and fitted is what the second lottery must be called.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("fitted");
        QTest::newRow("tab") << QStringLiteral("First") << QStringLiteral("Sec\tond")
                             << QStringLiteral("Sec ond");
        // With nothing to keep of the name, the drawing table gives one: "Lottery L002".
        QTest::newRow("blank") << QStringLiteral("First") << QStringLiteral(" ")
                               << QStringLiteral("Lottery L002");
        QTest::newRow("no letter left")
            << QStringLiteral("First") << QStringLiteral("//++") << QStringLiteral("Lottery L002");
        // The letters of this name cannot be kept, and the digits that would remain do not name
        // the lottery, so it is named after its table. The next row had no letters to lose and
        // keeps its digits.
        QTest::newRow("another script")
            << QStringLiteral("First") << QStringLiteral("Лото 6/45") << QStringLiteral("Lottery L002");
        QTest::newRow("digits alone")
            << QStringLiteral("First") << QStringLiteral("6/49") << QStringLiteral("6-49");
        // Refused characters inside the name turn into a dash, those at its ends go: the first
        // star and the exclamation mark vanish, the star after "Super" becomes "-".
        QTest::newRow("dashes at the ends")
            << QStringLiteral("First") << QStringLiteral("*Super* Lotto!") << QStringLiteral("Super- Lotto");
        QTest::newRow("same name") << QStringLiteral("First") << QStringLiteral("First")
                                   << QStringLiteral("First (2)");
        // Names that differ only in letter case count as the same, yet the second keeps its own
        // capitals in front of the number.
        QTest::newRow("same name but its case")
            << QStringLiteral("Pick 3") << QStringLiteral("PICK 3") << QStringLiteral("PICK 3 (2)");
        QTest::newRow("blanks at the ends")
            << QStringLiteral("First") << QStringLiteral("  Pick 4 ") << QStringLiteral("Pick 4");
        QTest::newRow("same once trimmed")
            << QStringLiteral("Pick 4") << QStringLiteral("pick 4 ") << QStringLiteral("pick 4 (2)");
        // The clash arises only through the fitting: "Lotto 6/49" becomes "Lotto 6-49", which the
        // first lottery has, so names are compared after they are fitted.
        QTest::newRow("same once fitted") << QStringLiteral("Lotto 6-49") << QStringLiteral("Lotto 6/49")
                                          << QStringLiteral("Lotto 6-49 (2)");
        QTest::newRow("too long") << QStringLiteral("First") << QString(50, u'A') << QString(40, u'A');
        // The added " (2)" counts towards the limit of 40, so the name is cut to 36 characters
        // first: 36 and 4 make 40.
        QTest::newRow("too long and met twice")
            << QString(40, u'A') << QString(45, u'A') << QString(36, u'A') + QStringLiteral(" (2)");
    }
    void namesThatNeedFitting()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, fitted);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(Old::Version::V7, path);
            // The first lottery has no drawings and comes over all the same; it is there for its
            // name.
            QVERIFY(old.addLottery({first, QStringLiteral("L001")}));
            QVERIFY(old.addLottery({second, QStringLiteral("L002")}));
            QVERIFY(old.addDrawings(QStringLiteral("L002"), 6, 2));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, Version::V7);
        // A name alone is no ground to refuse a lottery, whatever it holds.
        QCOMPARE(run.refused, QStringList());
        QCOMPARE(run.imported.size(), 2);
        QCOMPARE(run.imported.at(1), fitted);
        QCOMPARE(
            rowsOf(fx.db(), QStringLiteral("select LOTTERYNAME from LOTTERIES where LOTTERYTABLE = 'L002'")),
            QStringList{fitted});
        // The drawings follow their lottery under its new name.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from L002")),
                 QStringList{QStringLiteral("2")});
    }

    // A row that is no drawing of its lottery is refused and listed with its date and why;
    // the rows around it come over. Numbers are read as stored, never turned into 0.
    void badRowsAreRefusedAndListed_data()
    {
        QTest::addColumn<Old::Version>("version");
        QTest::addColumn<QString>("date");
        // Written into the insert as it stands, quotes included, so a row can store a text, a NULL
        // or a number of any size. The date is bound as a value.
        QTest::addColumn<QString>("number"); // N1, as an SQL literal
        QTest::addColumn<QString>("reason"); // empty: the row comes over
        const auto v6 = Old::Version::V6, v7 = Old::Version::V7;
        const QString day = QStringLiteral("2014-01-05");
        QTest::newRow("v7 text") << v7 << day << QStringLiteral("'abc'")
                                 << QStringLiteral("N1 is \"abc\", not a whole number.");
        QTest::newRow("v6 text") << v6 << day << QStringLiteral("'abc'")
                                 << QStringLiteral("N1 is \"abc\", not a whole number.");
        // A missing number is not a 0, which could be a real number of a pool.
        QTest::newRow("empty") << v7 << day << QStringLiteral("NULL")
                               << QStringLiteral("N1 is empty, not a whole number.");
        QTest::newRow("fraction") << v7 << day << QStringLiteral("7.5")
                                  << QStringLiteral("N1 is \"7.5\", not a whole number.");
        // A whole number outside the pools comes over as stored; Purge is the way to drop it.
        QTest::newRow("above the pool") << v7 << day << QStringLiteral("50") << QString();
        QTest::newRow("v6 below the pool") << v6 << day << QStringLiteral("0") << QString();
        QTest::newRow("negative") << v7 << day << QStringLiteral("-4") << QString();
        // 2 to the power of 32; cut to 32 bits it would turn into 0.
        QTest::newRow("beyond 32 bits")
            << v7 << day << QStringLiteral("4294967296")
            << QStringLiteral("N1 is 4294967296, beyond any number of a drawing.");
        QTest::newRow("no date") << v6 << QString() << QStringLiteral("7")
                                 << QStringLiteral("it has no date.");
        QTest::newRow("no such day") << v7 << QStringLiteral("2014-02-30") << QStringLiteral("7")
                                     << QStringLiteral("its date \"2014-02-30\" is not a real day.");
        QTest::newRow("v6 no such month") << v6 << QStringLiteral("2014-13-01") << QStringLiteral("7")
                                          << QStringLiteral("its date \"2014-13-01\" is not a real day.");
        // A date needs two digits for month and day, since dates are stored and sorted as text.
        QTest::newRow("short date") << v7 << QStringLiteral("2014-1-5") << QStringLiteral("7")
                                    << QStringLiteral("its date \"2014-1-5\" is not a real day.");
        // Only a virtual lottery's rows hold date and time together; in another lottery the time
        // has its own column.
        QTest::newRow("more than a date")
            << v7 << QStringLiteral("2014-01-05 1830") << QStringLiteral("7")
            << QStringLiteral("its date \"2014-01-05 1830\" holds more than a date.");
        // 2016 has a 29 February, so a strict check of the day must still let this row through.
        QTest::newRow("leap day") << v7 << QStringLiteral("2016-02-29") << QStringLiteral("49") << QString();
    }
    void badRowsAreRefusedAndListed()
    {
        QFETCH(Old::Version, version);
        QFETCH(QString, date);
        QFETCH(QString, number);
        QFETCH(QString, reason);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        const bool v7 = version == Old::Version::V7;
        {
            Old old(version, path);
            Old::Lottery first(QStringLiteral("First"), QStringLiteral("L001"));
            first.numbersDrawn = 2;
            QVERIFY(old.addLottery(first));
            // The row under test is put between two good ones, which shows that the import goes on
            // after a refusal.
            QVERIFY(old.addDrawing(QStringLiteral("L001"), QStringLiteral("2014-01-01"),
                                   QStringLiteral("2100"), {1, 2}));
            // %1 is the time with its comma, or nothing for version 6, and %2 the number. The 5
            // after it is the second of the two numbers drawn.
            QVERIFY(old.db().SQLExecute(QStringLiteral("insert into L001 values (?, %1%2, 5)")
                                            .arg(v7 ? QStringLiteral("'2100', ") : QString(), number),
                                        {date}));
            QVERIFY(old.addDrawing(QStringLiteral("L001"), QStringLiteral("2014-01-10"),
                                   QStringLiteral("2100"), {3, 4}));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, v7 ? Version::V7 : Version::V6);
        QCOMPARE(run.outcome.end, End::Done);
        QCOMPARE(run.imported, QStringList{QStringLiteral("First")});
        // Version 6 gives its first lottery the name L000, version 7 keeps L001.
        const QString table = v7 ? QStringLiteral("L001") : QStringLiteral("L000");
        const QStringList dates =
            rowsOf(fx.db(), QStringLiteral("select DRAWDATE from %1 order by DRAWDATE").arg(table));
        // No reason expected: the row has to arrive, so there are three dates and no refusal.
        if (reason.isEmpty()) {
            QCOMPARE(run.refused, QStringList());
            QCOMPARE(dates.size(), 3);
            // typeof shows that the number is stored as an integer, not as a text that merely
            // looks the same when printed.
            QCOMPARE(rowsOf(fx.db(),
                            QStringLiteral("select N1, typeof(N1) from %1 where DRAWDATE = ?").arg(table),
                            {date}),
                     QStringList{number.remove(u'\'') + QStringLiteral("|integer")});
            return;
        }
        // The report has the date just as the file holds it, valid or not, so the user can find
        // the row.
        QCOMPARE(run.refused, QStringList{QStringLiteral("First|") + date + u'|' + reason});
        QCOMPARE(dates, (QStringList{QStringLiteral("2014-01-01"), QStringLiteral("2014-01-10")}));
    }

    // An old LOTTERIES without a key may list one drawing table twice: the lottery comes over
    // once, under its own name, and the second row is refused as the same table listed again.
    void tableListedTwiceComesOverOnce_data()
    {
        QTest::addColumn<Old::Version>("version");
        // The same name in other letters is a case of its own, since SQLite sees one table in L001
        // and l001.
        QTest::addColumn<QString>("second"); // the second row's table
        QTest::addColumn<QString>("refusal");
        // The part that the three messages share. The reason is complete here, so that the
        // comparison covers the full text.
        const QString tail = QStringLiteral("twice: it is the same table, and only its first row is read.");
        QTest::newRow("v7") << Old::Version::V7 << QStringLiteral("L001")
                            << QStringLiteral("A||The file's table of lotteries lists the drawing table \"L001\" ") + tail;
        QTest::newRow("v7, other letter case")
            << Old::Version::V7 << QStringLiteral("l001")
            << QStringLiteral("B||The file's table of lotteries lists the drawing table \"l001\" ") + tail;
        QTest::newRow("v6") << Old::Version::V6 << QStringLiteral("L001")
                            << QStringLiteral("A||The file's table of lotteries lists the drawing table \"L001\" ") + tail;
    }
    void tableListedTwiceComesOverOnce()
    {
        QFETCH(Old::Version, version);
        QFETCH(QString, second);
        QFETCH(QString, refusal);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(version, path);
            const QString lotteries = version == Old::Version::V6 ? QStringLiteral("lotteries") : QStringLiteral("LOTTERIES");
            // The same columns, without the key.
            QVERIFY(old.db().SQLExecute(QStringLiteral("create table KEYLESS as select * from %1").arg(lotteries)));
            // A table made by "create table as select" has no primary key, so once it takes the
            // place of the original, LOTTERIES accepts a second row for the same table.
            QVERIFY(old.db().SQLExecute(QStringLiteral("drop table %1").arg(lotteries)));
            QVERIFY(old.db().SQLExecute(QStringLiteral("alter table KEYLESS rename to %1").arg(lotteries)));
            QVERIFY(old.addLottery(Old::Lottery(QStringLiteral("A"), QStringLiteral("L001"))));
            // For the same letters both rows are alike, name included; for other letters the
            // second is called B, so the report shows which row was refused. No table is made for
            // it, as the first row's already exists.
            QVERIFY(old.addLottery(Old::Lottery(second == QLatin1String("L001") ? QStringLiteral("A")
                                                                                : QStringLiteral("B"),
                                                second),
                                   false));
            QVERIFY(old.addDrawing(QStringLiteral("L001"), QStringLiteral("2014-01-01"), QStringLiteral("2100"),
                                   {1, 2, 3, 4, 5, 6}));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, version == Old::Version::V7 ? Version::V7 : Version::V6);
        QCOMPARE(run.outcome.end, End::Done);
        // One table gives one lottery. The empty list of renamed ones shows that the second row
        // did not come in as "A (2)".
        QCOMPARE(run.imported, QStringList{QStringLiteral("A")});
        QCOMPARE(run.renamed, QStringList());
        QCOMPARE(run.refused, QStringList{refusal});
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select LOTTERYNAME from LOTTERIES")), QStringList{QStringLiteral("A")});
    }

    // An import cut short is finished by running it again: what came over before is kept
    // (found by its name, fitted or not, and its drawings), the rest comes over, and a third
    // run adds nothing. A database with any other lottery still refuses the import.
    void secondRunFinishesTheImport_data()
    {
        QTest::addColumn<Old::Version>("version");
        QTest::newRow("v6") << Old::Version::V6;
        QTest::newRow("v7") << Old::Version::V7;
    }
    void secondRunFinishesTheImport()
    {
        QFETCH(Old::Version, version);
        // The version in the import's own type, used by all the runs below.
        const Version as = version == Old::Version::V6 ? Version::V6 : Version::V7;
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(version, path);
            const QStringList names = {QStringLiteral("Century 5/100"), QStringLiteral("Second"),
                                       QStringLiteral("Third")};
            for (int i = 0; i < names.size(); ++i) {
                const QString table = QStringLiteral("L00%1").arg(i + 1);
                QVERIFY(old.addLottery({names.at(i), table}));
                // Counts of 300, 301 and 302 make it possible to tell later which drawings are in
                // which table.
                QVERIFY(old.addDrawings(table, 6, 300 + i));
            }
            // A bad row and a refused lottery do not keep the second run from seeing the first.
            QVERIFY(old.addDrawing(QStringLiteral("L001"), QStringLiteral("2014-02-30"),
                                   QStringLiteral("2100"), {1, 2, 3, 4, 5, 6}));
            // L-5 is no valid table name, so this lottery is refused in each run that reaches it.
            QVERIFY(old.addLottery({QStringLiteral("Bad"), QStringLiteral("L-5")}));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        // The first run is cut short after one lottery, as if the user had stopped it.
        const Imported first =
            import(path, as, Kind::BuiltInAndCustom, true, [](StopToken &stop) { stop.requestStop(); });
        QCOMPARE(first.outcome.end, End::Stopped);
        QCOMPARE(first.imported, QStringList{QStringLiteral("Century 5-100")});

        // The same import again. It finds the first lottery by its fitted name and its drawings,
        // keeps it and copies what is missing.
        const Imported second = import(path, as);
        QCOMPARE(second.outcome.end, End::Done);
        QCOMPARE(second.present, QStringList{QStringLiteral("Century 5-100")});
        // The kept lottery's refused drawing is listed again, beside the refused lottery.
        QCOMPARE(second.refused.size(), 2);
        QVERIFY2(second.refused.contains(
                     QStringLiteral("Century 5/100|2014-02-30|its date \"2014-02-30\" is not a real day.")),
                 qPrintable(second.refused.join(u'\n')));
        QCOMPARE(second.imported, (QStringList{QStringLiteral("Second"), QStringLiteral("Third")}));
        QCOMPARE(second.outcome.added, 2);
        QCOMPARE(second.outcome.present, 1);
        // Eight columns are the date, the time and six numbers, so the tables were made in full.
        const QString counts = QStringLiteral(
            "select LOTTERYNAME, (select count(*) from pragma_table_info(LOTTERYTABLE)) from LOTTERIES "
            "order by LOTTERYNAME");
        QCOMPARE(rowsOf(fx.db(), counts),
                 (QStringList{QStringLiteral("Century 5-100|8"), QStringLiteral("Second|8"),
                              QStringLiteral("Third|8")}));
        const QStringList tablesAfter = tables(fx.db());
        QCOMPARE(tablesAfter.size(), 3);
        QStringList rows;
        // tablesAfter is sorted by name and the tables were named in the order of the file, so the
        // counts follow that order. The first is 300 without the refused row.
        for (const QString &table : tablesAfter)
            rows += rowsOf(fx.db(), QStringLiteral("select count(*) from %1").arg(table));
        QCOMPARE(rows, (QStringList{QStringLiteral("300"), QStringLiteral("301"), QStringLiteral("302")}));

        // With nothing left to bring, the run still ends as Done and not as NotEmpty, since each
        // lottery present is one of the file's.
        const Imported third = import(path, as);
        QCOMPARE(third.outcome.end, End::Done);
        QCOMPARE(third.outcome.added, 0);
        QCOMPARE(third.outcome.present, 3);
        QCOMPARE(tables(fx.db()), tablesAfter);

        // A lottery whose drawings differ from the file's is no part of this import.
        QVERIFY(fx.db().SQLExecute(
                    QStringLiteral("delete from %1 where DRAWDATE = '1990-01-01'").arg(tablesAfter.last())) &&
                fx.db().Commit());
        // One drawing was deleted from the last table, so its lottery no longer matches the file
        // and counts as the user's own. The run refuses to start and reports no lottery as
        // present.
        const Imported changed = import(path, as);
        QCOMPARE(changed.outcome.end, End::NotEmpty);
        QCOMPARE(changed.present, QStringList());
        QCOMPARE(tables(fx.db()), tablesAfter);
    }

    // A lottery of the database that has only the name (and the drawing count) of one of the
    // file's is the user's own, not one an earlier run brought: nothing is imported, and the
    // message says which lottery stands in the way.
    void ownLotteryOfTheSameNameIsNoEarlierRun_data()
    {
        QTest::addColumn<Old::Version>("version");
        QTest::newRow("v6") << Old::Version::V6;
        QTest::newRow("v7") << Old::Version::V7;
    }
    void ownLotteryOfTheSameNameIsNoEarlierRun()
    {
        QFETCH(Old::Version, version);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            // The file's first lottery has 300 drawings, the number the user's lottery gets below,
            // so that name and count match and the drawings have to be compared.
            Old old(version, path);
            QVERIFY(old.addLottery({QStringLiteral("Daily Pick 3"), QStringLiteral("L001")}));
            QVERIFY(old.addDrawings(QStringLiteral("L001"), 6, 300));
            QVERIFY(old.addLottery({QStringLiteral("Second"), QStringLiteral("L002")}));
            QVERIFY(old.addDrawings(QStringLiteral("L002"), 6, 2));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        QVERIFY(fx.addLottery({QStringLiteral("Daily Pick 3"), QStringLiteral("L001")}));
        // Counts i from 0 to 299 and writes a drawing for each day from 1990-01-01 on, with the
        // same six numbers, 1 to 6, in each row.
        QVERIFY(fx.db().SQLExecute(
            QStringLiteral("with recursive k(i) as (select 0 union all select i + 1 from k where i < 299) "
                           "insert into L001 select date('1990-01-01', '+' || i || ' days'), '2100', 1, 2, "
                           "3, 4, 5, 6 from k")));
        QVERIFY(fx.db().Commit());
        const Imported run = import(path, version == Old::Version::V6 ? Version::V6 : Version::V7);
        QCOMPARE(run.outcome.end, End::NotEmpty);
        QCOMPARE(run.present, QStringList());
        QCOMPARE(run.outcome.error,
                 QStringLiteral("The lottery \"Daily Pick 3\" in the database has the name "
                                "of a lottery of this file but not its drawings."));
        QCOMPARE(tables(fx.db()), QStringList{QStringLiteral("L001")});
        // The numbers are still the user's in all 300 rows, so nothing was overwritten or mixed
        // in.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from L001 where N1 = 1 and N6 = 6")),
                 QStringList{QStringLiteral("300")});
    }

    // A lottery without a name is named after the table it lands in, which version 6 gives
    // anew; a later run knows it again by that name and its drawings.
    void unnamedLotteryIsNamedAfterItsNewTable()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(Old::Version::V6, path);
            for (const char *table : {"L001", "L002", "L003"}) {
                // The middle lottery gets a blank for its name, the others are named after their
                // tables in the file.
                QVERIFY(old.addLottery({QLatin1String(table) == QLatin1String("L002")
                                            ? QStringLiteral(" ")
                                            : QString(QLatin1String(table)),
                                        QLatin1String(table)}));
                QVERIFY(old.addDrawings(QLatin1String(table), 6, 3));
            }
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported first = import(path, Version::V6, Kind::BuiltInAndCustom, true,
                                      [](StopToken &stop) { stop.requestStop(); });
        // The first lottery lands in the new table L000 but is called L001, after its old one.
        QCOMPARE(first.imported, QStringList{QStringLiteral("L001")});
        const Imported second = import(path, Version::V6);
        // The unnamed lottery was L002 in the file and lands in L001, so it becomes "Lottery
        // L001". The number comes from the new table, which is the one the user sees.
        QCOMPARE(second.imported, (QStringList{QStringLiteral("Lottery L001"), QStringLiteral("L003")}));
        QCOMPARE(
            rowsOf(fx.db(), QStringLiteral("select LOTTERYTABLE, LOTTERYNAME from LOTTERIES order by 1")),
            (QStringList{QStringLiteral("L000|L001"), QStringLiteral("L001|Lottery L001"),
                         QStringLiteral("L002|L003")}));
        // Run again, the import has to work out the same name for the blank one, or it would take
        // it for a foreign lottery and refuse to start.
        const Imported third = import(path, Version::V6);
        QCOMPARE(third.outcome.end, End::Done);
        QCOMPARE(third.present, (QStringList{QStringLiteral("L001"), QStringLiteral("Lottery L001"),
                                             QStringLiteral("L003")}));
    }

    // An import cut short after a member came over, before its virtual lottery was refused:
    // the next run takes the membership from the member it keeps, and from the one it copies.
    void membershipOfARefusedVirtualLotteryIsDroppedByTheRunThatFinishes()
    {
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(Old::Version::V7, path);
            // Makes the virtual lottery V001 and its members L001 and L002, each named after its
            // table.
            QVERIFY(old.addVirtualGroup(QStringLiteral("V001"), {{QStringLiteral("L001"), QStringLiteral("L001")},
                                                                 {QStringLiteral("L002"), QStringLiteral("L002")},
                                                                 {QStringLiteral("V001"), QStringLiteral("V001")}}));
            // X is no table type, so V001 will be refused, but only when the import reaches it
            // after the members.
            QVERIFY(old.db().SQLExecute(
                QStringLiteral("update LOTTERIES set TABLETYPE = 'X' where LOTTERYTABLE = 'V001'")));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported first = import(path, Version::V7, Kind::BuiltInAndCustom, true,
                                      [](StopToken &stop) { stop.requestStop(); });
        QCOMPARE(first.outcome.end, End::Stopped);
        // The run stopped before it came to V001, so the member still points to a virtual lottery
        // that is not in the database.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select LOTTERYTABLE, VIRTUALMEMBER from LOTTERIES")),
                 QStringList{QStringLiteral("L001|V001")});
        // The first pass copies L002 and settles both memberships; the second finds both lotteries
        // there. Each reports the same two as dropped, because the file still lists them.
        for (int run = 0; run < 2; ++run) {
            const Imported next = import(path, Version::V7);
            QCOMPARE(next.outcome.end, End::Done);
            QStringList dropped;
            for (const DroppedMembership &d : next.outcome.droppedMemberships)
                dropped << d.lottery + u'|' + d.virtualLottery;
            QCOMPARE(dropped, (QStringList{QStringLiteral("L001|V001"), QStringLiteral("L002|V001")}));
            // A dropped membership is stored as an empty text, which quote() shows as ''.
            QCOMPARE(rowsOf(fx.db(),
                            QStringLiteral("select LOTTERYTABLE, quote(VIRTUALMEMBER) from LOTTERIES order by 1")),
                     (QStringList{QStringLiteral("L001|''"), QStringLiteral("L002|''")}));
            QVERIFY(!fx.db().InTransaction());
        }
    }

    // Texts the program does not keep (a line break or another control character) are
    // refused with the lottery or the drawing that holds them, as bad numbers and dates are;
    // what comes over can be backed up.
    void textsTheProgramDoesNotKeepAreRefused_data()
    {
        // An SQL script run on the finished old file, which can store what the builder would not
        // write. refused is the full line of the one expected refusal.
        QTest::addColumn<QString>("change"); // made in the old file
        QTest::addColumn<QString>("refused");
        QTest::newRow("line break in the drawing time")
            << QStringLiteral(
                   "update LOTTERIES set DRAWTIME = '21' || char(10) || '00' where LOTTERYTABLE = 'L002'")
            << QStringLiteral("Second||Its DRAWTIME holds a line break, which the program does not keep.");
        QTest::newRow("control character in the membership")
            << QStringLiteral(
                   "update LOTTERIES set VIRTUALMEMBER = 'V00' || char(1) where LOTTERYTABLE = 'L002'")
            << QStringLiteral("Second||Its VIRTUALMEMBER holds the control character U+0001, which the "
                              "program does not keep.");
        // An empty type would be filled in from the table's letter; one with other contents is not
        // replaced but refused.
        QTest::newRow("escape in the table type")
            << QStringLiteral("update LOTTERIES set TABLETYPE = char(27) where LOTTERYTABLE = 'L002'")
            << QStringLiteral("Second||Its TABLETYPE holds the control character U+001B, which the program "
                              "does not keep.");
        // A carriage return alone also counts as a line break. The date is given, so the drawing
        // is refused and its lottery comes over.
        QTest::newRow("line break in a drawing's time")
            << QStringLiteral("update L002 set DRAWTIME = '21' || char(13) where DRAWDATE = '1990-01-02'")
            << QStringLiteral(
                   "Second|1990-01-02|its time holds a line break, which the program does not keep.");
        // Texts the program keeps, but never writes there: a backup of them would not restore,
        // or not be written at all (8 MiB of digits make a line longer than any a backup holds).
        const QString zeros40 = QString(40, u'0') + QStringLiteral("…");
        // hex writes two digits for a byte, so 4,194,304 zero bytes become 8,388,608 zeros. The
        // message quotes the first 40 and an ellipsis, so it stays readable.
        QTest::newRow("8 MiB of digits as a drawing's time")
            << QStringLiteral(
                   "update L002 set DRAWTIME = hex(zeroblob(4194304)) where DRAWDATE = '1990-01-02'")
            << QStringLiteral("Second|1990-01-02|its time \"%1\" is not a drawing time the program keeps.")
                   .arg(zeros40);
        // Four digits are not enough: the minutes end at 59, and by the row further down the hours
        // at 23.
        QTest::newRow("minute 60 in a drawing's time")
            << QStringLiteral("update L002 set DRAWTIME = '2160' where DRAWDATE = '1990-01-02'")
            << QStringLiteral("Second|1990-01-02|its time \"2160\" is not a drawing time the program keeps.");
        QTest::newRow("8 MiB of digits as the lottery's time")
            << QStringLiteral(
                   "update LOTTERIES set DRAWTIME = hex(zeroblob(4194304)) where LOTTERYTABLE = 'L002'")
            << QStringLiteral("Second||Its DRAWTIME \"%1\" is not a drawing time the program keeps.")
                   .arg(zeros40);
        QTest::newRow("hour 24 as the lottery's time")
            << QStringLiteral("update LOTTERIES set DRAWTIME = '2400' where LOTTERYTABLE = 'L002'")
            << QStringLiteral("Second||Its DRAWTIME \"2400\" is not a drawing time the program keeps.");
        // MUL is valid for a virtual lottery, as V004 shows in the version 7 sample, but L002 has
        // one time of its own.
        QTest::newRow("a virtual lottery's time for another")
            << QStringLiteral("update LOTTERIES set DRAWTIME = 'MUL' where LOTTERYTABLE = 'L002'")
            << QStringLiteral("Second||Its DRAWTIME \"MUL\" is not a drawing time the program keeps.");
        QTest::newRow("a word as the table type")
            << QStringLiteral("update LOTTERIES set TABLETYPE = 'Lotto' where LOTTERYTABLE = 'L002'")
            << QStringLiteral("Second||Its TABLETYPE \"Lotto\" is none of the table types D, L and V.");
        QTest::newRow("membership of a lottery that is not virtual")
            << QStringLiteral("update LOTTERIES set VIRTUALMEMBER = 'L001' where LOTTERYTABLE = 'L002'")
            << QStringLiteral(
                   "Second||Its VIRTUALMEMBER \"L001\" is not the drawing table of a virtual lottery.");
        // The name has the right form, but no lottery of the file has this table, so the
        // membership would point nowhere.
        QTest::newRow("membership of no virtual lottery of the file")
            << QStringLiteral("update LOTTERIES set VIRTUALMEMBER = 'V999' where LOTTERYTABLE = 'L002'")
            << QStringLiteral("Second||Its VIRTUALMEMBER \"V999\" names no virtual lottery of the file.");
        // Type and table have to agree; an L table marked as virtual would be treated as one kind
        // by its name and another by its type.
        QTest::newRow("a table type of another table's letter")
            << QStringLiteral("update LOTTERIES set TABLETYPE = 'V' where LOTTERYTABLE = 'L002'")
            << QStringLiteral(
                   "Second||Its TABLETYPE \"V\" is not the type of its drawing table L002, which is \"L\".");
        // One letter and 80 zeros, 81 characters against the 64 allowed.
        const QString longName = QStringLiteral("L") + QString(80, u'0');
        // The row and the table are renamed together, so that the length is what is refused and
        // not a missing table.
        QTest::newRow("a drawing table's name of 81 characters")
            << QStringLiteral("update LOTTERIES set LOTTERYTABLE = '%1' where LOTTERYTABLE = 'L002'; "
                              "alter table L002 rename to %1")
                   .arg(longName)
            << QStringLiteral("Second||Its drawing table's name is longer than the 64 characters a table "
                              "name may have.");
    }
    void textsTheProgramDoesNotKeepAreRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, refused);
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(Old::Version::V7, path);
            for (const char *table : {"L001", "L002"}) {
                QVERIFY(
                    old.addLottery({QLatin1String(table) == QLatin1String("L001") ? QStringLiteral("First")
                                                                                  : QStringLiteral("Second"),
                                    QLatin1String(table)}));
                QVERIFY(old.addDrawings(QLatin1String(table), 6, 3));
            }
            // Run as a script because one of the changes consists of two statements.
            QVERIFY2(old.db().SQLExecuteScript(change), qPrintable(old.db().ErrorMessage()));
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Imported run = import(path, Version::V7);
        QCOMPARE(run.outcome.end, End::Done);
        QCOMPARE(run.refused, QStringList{refused});
        // The purpose of the refusals: a database filled by the import can be written to a backup.
        // The backup goes to memory, and a count above zero shows that something was written.
        QBuffer backup;
        QVERIFY(backup.open(QIODevice::WriteOnly));
        BackupFileWriter writer;
        QVERIFY2(writer.write(fx.db(), backup) > 0, qPrintable(writer.errorString()));
    }

    // A program killed at any moment of an import leaves only whole lotteries, and the same
    // import run again brings the rest: the child process below imports, the test kills it
    // once it has reported `after` lotteries (so the kill lands in the next one's drawings).
    void killedImportIsFinishedByTheNextRun_data()
    {
        QTest::addColumn<Old::Version>("version");
        QTest::addColumn<int>("after");
        // 0 stands for a kill right at the start. Version 6 is tried after 1 and 3 lotteries, so
        // there are six rows in all.
        for (const int after : {0, 1, 2, 3}) {
            QTest::addRow("v7, killed after %d", after) << Old::Version::V7 << after;
            if (after % 2 == 1)
                QTest::addRow("v6, killed after %d", after) << Old::Version::V6 << after;
        }
    }
    void killedImportIsFinishedByTheNextRun()
    {
        QFETCH(Old::Version, version);
        QFETCH(int, after);
        constexpr int kLotteries = 4;
        // Enough drawings that a lottery takes a while, so that the kill arrives before the child
        // is through with the remaining ones.
        constexpr int kDrawings = 12000;
        TempEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.rsd"));
        {
            Old old(version, path);
            for (int i = 1; i <= kLotteries; ++i) {
                const QString table = QStringLiteral("L00%1").arg(i);
                QVERIFY(old.addLottery({QStringLiteral("Lotto %1/49").arg(i), table}));
                QVERIFY(old.addDrawings(table, 6, kDrawings));
                // A row that is no drawing, refused by every run that reads the lottery.
                QVERIFY(old.addDrawing(table, QStringLiteral("2014-02-30"), QStringLiteral("2100"),
                                       {1, 2, 3, 4, 5, 6}));
            }
            QVERIFY(old.finish());
        }
        FixtureDatabase fx;
        const Version as = version == Old::Version::V6 ? Version::V6 : Version::V7;
        QProcess child;
        // Starts this same program in its second role. With the program's name these are the five
        // arguments main looks for.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--import-child"),
                     as == Version::V6 ? QStringLiteral("6") : QStringLiteral("7"), fx.path(), path});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        // For 0 the word "started" is awaited, which the child says just before the import.
        // Otherwise it takes as many "imported" lines as lotteries wanted.
        const auto heard = [&] {
            return after == 0 ? said.contains("started") : said.count("imported") >= after;
        };
        // Output arrives in pieces, so it is added up until enough was heard. The loop also ends
        // when the child is silent for a minute or has gone, and the check after it tells that
        // case apart.
        while (!heard() && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        QVERIFY2(heard(), said.constData());
        child.kill();
        QVERIFY(child.waitForFinished());
        // Takes in what the child wrote between the last read and the kill; a "done" in it means
        // that the import was over and nothing was interrupted.
        said += child.readAllStandardOutput();
        QVERIFY2(!said.contains("done"), "the child finished before it was killed");

        QCOMPARE(rowsOf(fx.db(), QStringLiteral("pragma integrity_check")),
                 QStringList{QStringLiteral("ok")});
        const QStringList left = tables(fx.db());
        // There may be more tables than reports awaited, since the child worked on until the kill
        // reached it, but not all four.
        QVERIFY(left.size() >= after && left.size() < kLotteries);
        // Each table that is there has all 12,000 good drawings. The row of 30 February is in none
        // of them.
        for (const QString &table : left)
            QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from %1").arg(table)),
                     QStringList{QString::number(kDrawings)});
        // As many lotteries as tables, so the kill left no table without its row and no row
        // without its table.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from LOTTERIES")),
                 QStringList{QString::number(left.size())});

        // No cleaning up comes before this run. Lotteries kept and added have to make up the four,
        // however many the killed run had finished.
        const Imported again = import(path, as);
        QCOMPARE(again.outcome.end, End::Done);
        QCOMPARE(again.outcome.present, int(left.size()));
        QCOMPARE(again.outcome.added, kLotteries - int(left.size()));
        // The finishing run lists the refused drawing of every lottery, also of those the
        // killed run brought over.
        QStringList refused;
        for (int i = 1; i <= kLotteries; ++i)
            refused
                << QStringLiteral("Lotto %1/49|2014-02-30|its date \"2014-02-30\" is not a real day.").arg(i);
        QCOMPARE(again.refused, refused);
        // Fitted names without a " (2)": the second run recognised the lotteries and did not bring
        // them over again.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select LOTTERYNAME from LOTTERIES order by LOTTERYNAME")),
                 (QStringList{QStringLiteral("Lotto 1-49"), QStringLiteral("Lotto 2-49"),
                              QStringLiteral("Lotto 3-49"), QStringLiteral("Lotto 4-49")}));
        const QStringList all = tables(fx.db());
        QCOMPARE(all.size(), kLotteries);
        for (const QString &table : all)
            QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from %1").arg(table)),
                     QStringList{QString::number(kDrawings)});
    }
};

namespace {

// The child of killedImportIsFinishedByTheNextRun: imports the old file into the database and
// reports each lottery as it is committed.
int runImportChild(const QString &version, const QString &target, const QString &oldPath)
{
    // The child works on a connection of its own to the parent's database file, so that the kill
    // takes the connection with it.
    Database db;
    if (!db.Connect(target))
        return 2;
    // Run asks for a token, but nobody requests a stop here; the child ends by itself or is
    // killed.
    StopToken stop;
    Events events;
    events.imported = [](const Arrival &) {
        // Standard output to a pipe is held back until its buffer is full. Without the flush the
        // parent would hear of a lottery much too late to aim its kill.
        std::fputs("imported\n", stdout);
        std::fflush(stdout);
    };
    // Said after the database is open and before the import, so a kill on this word comes at the
    // very start of the run.
    std::fputs("started\n", stdout);
    std::fflush(stdout);
    const Options options{version == QLatin1String("6") ? Version::V6 : Version::V7, Kind::BuiltInAndCustom,
                          true};
    OldDatabaseImport::Run(db, oldPath, options, stop, events);
    // Said when Run has returned, whatever its outcome; the parent looks for this word to find out
    // that it came too late.
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace

// Written out instead of QTEST_MAIN because the program has to choose its role before the test
// library reads the arguments.
int main(int argc, char *argv[])
{
    // Made for both roles; the test also asks it for the program's own path to start the child.
    QCoreApplication app(argc, argv);
    // The program's name, the switch, the version, the target database and the old file make five.
    // This comes before qExec, which would take the switch for an option of its own.
    if (argc == 5 && std::strcmp(argv[1], "--import-child") == 0)
        return runImportChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                              QString::fromLocal8Bit(argv[4]));
    TestOldImport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oldimport.moc"
