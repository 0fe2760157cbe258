/*
 * Checks how lottery definitions get from a CSV file, or from a single entry, into the LOTDEF
 * table and back out. Tests that need the file write it below a temporary App folder, where the
 * Catalogue functions find it, and the database comes from a fixture. Rebuild replaces the table's
 * rows with those of the file, Upsert changes or adds one row, EntryProblem judges an entry
 * without any database, and Find reads a row back by lottery name. Messages meant for the user
 * land in a scripted prompter, where a test can read them.
 */
#include "core/CatalogueSeeder.h"
#include "core/GlobalModule.h"
#include "lottery/Catalogue.h"
#include "lottery/LotteryDefinition.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QObject>
#include <QTest>

namespace {

// Texts from literals, for comparing lists.
inline QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *text : list)
        result << QString::fromUtf8(text);
    return result;
}

// A catalogue line of 18 fields for LOTID `id` in `state`.
QByteArray line(const QByteArray &id, const QByteArray &name, const QByteArray &state = "Ontario",
                const QByteArray &time = "2200")
{
    // The table name is D and the last three characters of the id, so CA_A01 gets DA01. Nothing is
    // quoted, so a comma in a name or state would shift every field after it. The tests further
    // down rely on the fixed values: days 72, pool 1 to 49, 6 drawn, 6 played, field size 2.
    return id + ",D" + id.right(3) + ',' + name + ",0,72," + time + ",1,49,0,0,0,0,6,6,0," + state + ",https://x,2";
}

QByteArray catalogue(const QList<QByteArray> &lines, int announced)
{
    QByteArray text = "2020-01-02\n" + QByteArray::number(announced) + '\n';
    for (const QByteArray &l : lines)
        text += l + '\n';
    return text;
}

} // namespace

class tst_Catalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rebuildThreshold_data();
    void rebuildThreshold();
    void rebuildStoresTheFile();
    void rebuildFailureKeepsOldCatalogue();
    void upsertInsertsAndUpdates();
    void timeReadsBackInFourDigits();
    void receivedEntryChecked_data();
    void receivedEntryChecked();
    void storedEntryReadWithTheDefinitionLimits_data();
    void storedEntryReadWithTheDefinitionLimits();
};

void tst_Catalogue::rebuildThreshold_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("rebuild");

    // The file announces 3 entries.
    QTest::newRow("one fewer than the file lists") << 2 << true;
    // Equal counts ask for no rebuild; only a table with fewer rows than the file announces does.
    QTest::newRow("as many as the file lists") << 3 << false;
    QTest::newRow("more than the file lists") << 4 << false;
}

void tst_Catalogue::rebuildThreshold()
{
    QFETCH(int, stored);
    QFETCH(bool, rebuild);
    TempEnvironment env;
    env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"),
                 catalogue({line("CA_A01", "A"), line("CA_A02", "B"), line("CA_A03", "C")}, 3));
    QCOMPARE(Catalogue::AnnouncedCount(), 3);
    QCOMPARE(Catalogue::NeedsRebuild(stored, Catalogue::AnnouncedCount()), rebuild);
    QCOMPARE(Catalogue::NeedsRebuild(std::nullopt, 3), true); // an unreadable table counts as empty
}

void tst_Catalogue::rebuildStoresTheFile()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    // 17 fields (no FIELDSIZE) is refused with its message; 19 fields are stored from the first 18.
    QByteArray seventeen = line("CA_B02", "Short");
    // Cuts off the closing ",2", which leaves the line one field short.
    seventeen.chop(2);
    env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"),
                 catalogue({line("CA_B01", "Joe's Lotto"), seventeen, line("CA_B03", "Long") + ",extra"}, 3));
    QVERIFY(fx.db().SQLExecute(QStringLiteral("insert into LOTDEF (LOTID, LOTTERYTABLE, LOTTERYNAME, LOTTERYTYPE, "
                                              "DRAWINGDAYS, DRAWTIME, MINPOOLNUMBER, MAXPOOLNUMBER, NUMBERSDRAWN, "
                                              "NUMBERSPLAYED) values ('OLD', 'D001', 'Old', 0, 1, '2100', 1, 49, "
                                              "6, 6)")));
    // Commits the old row, so that it belongs to the stored state before Rebuild starts.
    QVERIFY(fx.db().Commit());

    const Catalogue::RebuildResult result = Catalogue::Rebuild(fx.db());
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QVERIFY(result.rebuilt);
    // Two of the three announced lines are stored: a refused line is left out without failing the
    // rebuild. The count of 2 in the table also shows that the row OLD is gone.
    QCOMPARE(result.stored, 2);
    QCOMPARE(Catalogue::Count(fx.db()).value_or(-1), 2);
    QCOMPARE(Catalogue::Names(fx.db(), QStringLiteral("Ontario")).value_or(QStringList()), texts({"Joe's Lotto", "Long"}));
    // The field size is the last of the 18 fields, so reading 2 here shows that the surplus field
    // neither replaced nor shifted it.
    QCOMPARE(Catalogue::Find(fx.db(), QStringLiteral("Long"))->fieldSize.value_or(-1), 2);
    // The refused line is reported to the user through the prompter, while result.error stays
    // empty.
    QCOMPARE(prompter->messages().size(), 1);
    QVERIFY2(prompter->messages().first().contains(QLatin1String("line 4")), qPrintable(prompter->messages().first()));
    // The date on the file's first line becomes the global LastUpdate setting.
    QCOMPARE(GlobalModule::settings.LastUpdate, QStringLiteral("2020-01-02"));
}

void tst_Catalogue::rebuildFailureKeepsOldCatalogue()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"), catalogue({line("CA_C01", "New")}, 1));
    QVERIFY(fx.db().SQLExecute(QStringLiteral("insert into LOTDEF (LOTID, LOTTERYTABLE, LOTTERYNAME, LOTTERYTYPE, "
                                              "DRAWINGDAYS, DRAWTIME, MINPOOLNUMBER, MAXPOOLNUMBER, NUMBERSDRAWN, "
                                              "NUMBERSPLAYED) values ('OLD', 'D001', 'Old', 0, 1, '2100', 1, 49, "
                                              "6, 6)")));
    // A table that takes the name of a catalogue index makes the rebuild fail half-way.
    QVERIFY(fx.db().SQLExecute(QStringLiteral("drop index STATE")));
    // SQLite keeps tables and indexes in one set of names, so the index had to be dropped before a
    // table could take its name. As long as this table exists, an index STATE cannot be created.
    QVERIFY(fx.db().SQLExecute(QStringLiteral("create table STATE (X integer)")));
    QVERIFY(fx.db().Commit());

    const Catalogue::RebuildResult result = Catalogue::Rebuild(fx.db());
    QVERIFY(!result.rebuilt);
    QVERIFY(!result.error.isEmpty());
    // The old row must be back, and the new entry of the file must not have stayed beside it.
    QCOMPARE(Catalogue::Count(fx.db()).value_or(-1), 1);
    QVERIFY(Catalogue::Find(fx.db(), QStringLiteral("Old")));
    // A failed rebuild must also end its transaction, or later statements would run inside it.
    QVERIFY(!fx.db().InTransaction());
}

void tst_Catalogue::upsertInsertsAndUpdates()
{
    TempEnvironment env;
    FixtureDatabase fx;
    // This row has a URL and a field size, which the entry below leaves unset, to show what an
    // update does with values it was not given.
    QVERIFY(fx.db().SQLExecute(
        QStringLiteral("insert into LOTDEF (LOTID, LOTTERYNAME, URL, FIELDSIZE) values ('US_X', 'X', 'https://keep', 2)")));
    QVERIFY(fx.db().Commit());

    CatalogueEntry entry;
    entry.lotId = QStringLiteral("US_X");
    entry.table = QStringLiteral("D010");
    entry.name = QStringLiteral("Renamed");
    entry.time = QStringLiteral("930");
    entry.days = 127;
    entry.minPool = 1;
    entry.maxPool = 49;
    entry.drawn = 6;
    entry.played = 6;
    QString error;
    // The LOTID matches the stored row, so this is an update, and even the name may change under
    // it.
    QVERIFY(Catalogue::Upsert(fx.db(), entry, &error));
    std::optional<CatalogueEntry> stored = Catalogue::Find(fx.db(), QStringLiteral("Renamed"));
    QVERIFY(stored);
    // Values missing from the entry do not wipe the ones already stored.
    QCOMPARE(stored->url, QStringLiteral("https://keep"));
    QCOMPARE(stored->fieldSize.value_or(-1), 2);

    // With a LOTID the table lacks, the same call inserts a row.
    entry.lotId = QStringLiteral("US_Y");
    entry.name = QStringLiteral("New");
    QVERIFY(Catalogue::Upsert(fx.db(), entry, &error));
    stored = Catalogue::Find(fx.db(), QStringLiteral("New"));
    // A new row has no earlier values to keep, so the URL is empty and the field size unset.
    QVERIFY(stored->url.isEmpty());
    QVERIFY(!stored->fieldSize);
    // One updated and one inserted row make 2; an update that inserted instead would give 3.
    QCOMPARE(Catalogue::Count(fx.db()).value_or(-1), 2);
}

void tst_Catalogue::timeReadsBackInFourDigits()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"),
                 catalogue({line("CA_D01", "Morning", "Ontario", "0700")}, 1));
    QVERIFY(Catalogue::Rebuild(fx.db()).rebuilt);
    const std::optional<CatalogueEntry> entry = Catalogue::Find(fx.db(), QStringLiteral("Morning"));
    QVERIFY(entry);
    QCOMPARE(entry->time, QStringLiteral("700")); // the column's numeric affinity
    // Times read from the table have to be padded before they are used as four digits: 700 becomes
    // 0700.
    QCOMPARE(LotteryTypes::padTime(entry->time), QStringLiteral("0700"));
}

void tst_Catalogue::receivedEntryChecked_data()
{
    QTest::addColumn<QString>("lotId");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("maxPool");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("sound") << "US_Z" << "D020" << 49 << "2200" << true;
    QTest::newRow("time not a quarter hour") << "US_Z" << "D020" << 49 << "1905" << true;
    // The table name must be refused here if it holds anything that could leave a folder or end a
    // quoted SQL name, as this row and the next one do.
    QTest::newRow("table with a path") << "US_Z" << "../D020" << 49 << "2200" << false;
    QTest::newRow("table with a quote") << "US_Z" << "D020\"x" << 49 << "2200" << false;
    QTest::newRow("LOTID with a blank") << "US Z" << "D020" << 49 << "2200" << false;
    // A drawing file stores a number in seven bits, so a pool up to 200 would pass its highest
    // value, 127.
    QTest::newRow("pool a drawing file cannot hold") << "US_Z" << "D020" << 200 << "2200" << false;
    // Four digits are not enough: hour 25 and minute 75 do not exist.
    QTest::newRow("no time of day") << "US_Z" << "D020" << 49 << "2575" << false;
}

void tst_Catalogue::receivedEntryChecked()
{
    QFETCH(QString, lotId);
    QFETCH(QString, table);
    QFETCH(int, maxPool);
    QFETCH(QString, time);
    QFETCH(bool, accepted);
    CatalogueEntry entry;
    entry.lotId = lotId;
    entry.table = table;
    entry.name = QStringLiteral("Z");
    entry.days = 8;
    entry.time = time;
    entry.minPool = 1;
    entry.maxPool = maxPool;
    entry.drawn = 6;
    entry.played = 6;
    // EntryProblem returns a text that says what is wrong, and an empty one means the entry is
    // accepted.
    QCOMPARE(Catalogue::EntryProblem(entry).isEmpty(), accepted);
}

// A LOTDEF row another program or a script changed is read as a LOTTERIES row is: whole, within
// the limits a lottery can have; a value that would wrap in 32 bits is no small one.
void tst_Catalogue::storedEntryReadWithTheDefinitionLimits_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("damage"); // empty: read as it stands
    QTest::newRow("as shipped") << "" << "";
    // Each value is 2^32 = 4294967296 plus a plausible one: 6, 49 and 127. Cut to 32 bits they
    // would all pass, so the check has to see the full value. Although three columns are damaged,
    // the message names just one.
    QTest::newRow("values that wrap to 6 numbers of 1 to 49 on 7 days")
        << "NUMBERSDRAWN = 4294967302, MAXPOOLNUMBER = 4294967345, DRAWINGDAYS = 4294967423"
        << "DRAWINGDAYS is 4294967423, but the drawing days' mask lies between 0 and 127";
    QTest::newRow("a pool past 32 bits") << "MAXPOOLNUMBER = 4294967345"
                                         << "MAXPOOLNUMBER is 4294967345, but a pool number lies between 0 and 999";
    QTest::newRow("numbers drawn below nothing")
        << "NUMBERSDRAWN = -3" << "NUMBERSDRAWN is -3, but the count of numbers drawn lies between 1 and 999";
    // SQLite keeps a text that is no number even in a numeric column, so the reader must check the
    // type as well as the range.
    QTest::newRow("a text") << "NUMBERSPLAYED = 'six'" << "NUMBERSPLAYED holds \"six\", not a whole number";
    QTest::newRow("a fraction") << "FIELDSIZE = 2.5" << "FIELDSIZE holds \"2.5\", not a whole number";
    QTest::newRow("a table name from data") << "LOTTERYTABLE = 'D1; drop table LOTTERIES'"
                                            << "LOTTERYTABLE \"D1; drop table LOTTERIES\" is not a valid table name";
    // This is exactly 2^32, which would turn into 0 in 32 bits.
    QTest::newRow("UPDATED past 32 bits")
        << "UPDATED = 4294967296" << "UPDATED is 4294967296, beyond any value the program keeps there";
}

void tst_Catalogue::storedEntryReadWithTheDefinitionLimits()
{
    QFETCH(QString, change);
    QFETCH(QString, damage);
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"),
                 catalogue({line("US_PB1", "Powerball")}, 1));
    QVERIFY(Catalogue::Rebuild(fx.db()).rebuilt);
    // The update has no where clause, which is enough because the rebuilt table holds a single
    // row.
    if (!change.isEmpty())
        QVERIFY(fx.db().SQLExecute(QStringLiteral("update LOTDEF set ") + change) && fx.db().Commit());
    // The preset text shows that Find writes to this argument even when the row is sound, where it
    // must leave it empty.
    QString found = QStringLiteral("not asked");
    const std::optional<CatalogueEntry> entry = Catalogue::Find(fx.db(), QStringLiteral("Powerball"), &found);
    QCOMPARE(found, damage);
    // A damaged row yields no entry at all, not one with the bad value left out.
    QCOMPARE(entry.has_value(), damage.isEmpty());
    if (entry) {
        QCOMPARE(entry->drawn, 6);
        QCOMPARE(entry->maxPool, 49);
        QCOMPARE(entry->days, 72);
        QCOMPARE(entry->fieldSize.value_or(-1), 2);
    }
}

QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
