/*
 * Checks how a lottery catalogue is read and then stored in a database. One set of tests feeds
 * bytes to the reader through a device: a date line, a count line, then comma-separated
 * definitions, each of which becomes an entry holding either its values or the reason it was
 * refused. The other set writes a catalogue into a temporary environment and seeds a fixture
 * database from it; that also updates the catalogue date in the shared settings and reports
 * trouble through the prompter. Those tests commit after seeding, before they look at what was
 * stored.
 */
#include "core/CatalogueReader.h"
#include "core/CatalogueSeeder.h"
#include "core/GlobalModule.h"
#include "platform/Database.h"
#include "support/FailingDevice.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QBuffer>
#include <QTest>

namespace {

// A definition of exactly 18 fields. Counted from 0 as in the value checks below, 2 is the name, 3
// the lottery type, 5 the draw time and 17 the last value. The rows below alter it by replacing
// fragments, so a change here can leave a replacement with nothing to match, and the row then
// tests the unaltered line.
const QByteArray kLine =
    "NY-LOTTO,D010,New York Lotto,1,72,2315,1,59,1,59,0,0,7,6,3,New York,nylottery.ny.gov,2";

// The bytes are taken by value because QBuffer works on the array it is pointed at and needs one
// that outlives it. The buffer is gone on return, so all that the tests ask the reader afterwards
// must have been collected during the read.
bool readFrom(CatalogueReader &reader, QByteArray data)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return reader.read(buffer);
}

} // namespace

// Qt Test runs a private slot once for each row that the slot of the same name plus "_data" adds,
// so the two names have to change together.
class TestCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void definitionLineBecomesTheRowValues_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("name");     // LOTTERYNAME as stored
        QTest::addColumn<qint64>("fieldSize"); // the last value
        QTest::addColumn<QString>("problem");  // part of the refusal, empty when stored

        QTest::newRow("plain") << kLine << QStringLiteral("New York Lotto") << qint64(2) << QString();
        QTest::newRow("apostrophe and blanks kept in text")
            << QByteArray("X,D011, Lotto d'Or ,1,72,2315,1,59,1,59,0,0,7,6,3,FR,u,2")
            << QStringLiteral(" Lotto d'Or ") << qint64(2) << QString();
        QTest::newRow("blanks around a number") << QByteArray(kLine).replace(",72,", ", 72 ,")
                                                << QStringLiteral("New York Lotto") << qint64(2) << QString();
        // The extra field must not move or lengthen the values: the last one is still 2, not 99.
        QTest::newRow("19 fields: the 19th ignored")
            << kLine + ",99" << QStringLiteral("New York Lotto") << qint64(2) << QString();
        // Cutting at the last comma leaves 17 fields, and the refusal names the column that got no
        // value.
        QTest::newRow("17 fields: FIELDSIZE missing")
            << kLine.left(kLine.lastIndexOf(',')) << QString() << qint64(0) << QStringLiteral("(FIELDSIZE)");
        // Messages count fields from 1, so index 7 of the line is "field 8" here.
        QTest::newRow("a number that is no whole number")
            << QByteArray(kLine).replace(",59,1,", ",5.9,1,") << QString() << qint64(0)
            << QStringLiteral("field 8 (MAXPOOLNUMBER) holds \"5.9\"");
        // A blank line still uses up one of the counted lines and gives an entry. The refusal
        // names the fourth column, which must be a number, not one of the text columns before it.
        QTest::newRow("blank line") << QByteArray() << QString() << qint64(0)
                                    << QStringLiteral("(LOTTERYTYPE)");
        // Values no lottery can have are refused with the column they stand in.
        const auto refused = [](const char *name, const char *from, const char *to, const char *problem) {
            // QByteArray::replace changes every occurrence of the fragment, so each fragment
            // passed in has to occur just once in kLine.
            QTest::newRow(name) << QByteArray(kLine).replace(from, to) << QString() << qint64(0)
                                << QString::fromLatin1(problem);
        };
        refused("negative pool number", ",1,59,1,59,", ",-1,59,1,59,",
                "MINPOOLNUMBER is -1, but a pool number lies between 0 and 999");
        // 2000000000 still fits a 32-bit integer, so the refusal has to come from the range rule
        // and not from a failed conversion.
        refused("bonus pool beyond any lottery", ",1,59,1,59,", ",1,59,1,2000000000,",
                "MAXBONUSPOOLNUMBER1 is 2000000000, but a pool number lies between 0 and 999");
        refused("pool that ends below its start", ",1,59,1,59,", ",60,59,1,59,",
                "MAXPOOLNUMBER is 59, lower than MINPOOLNUMBER (60)");
        // The limit is the sum of both pools: 1 to 59 holds 59 numbers, the bonus pool another 59,
        // together 118, and 150 is more.
        refused("more numbers drawn than the pools hold", ",0,0,7,6,", ",0,0,150,6,",
                "NUMBERSDRAWN is 150, more numbers than the pools hold (118)");
        refused("negative count played", ",0,0,7,6,", ",0,0,7,-6,",
                "NUMBERSPLAYED is -6, but the count of numbers played lies between 0 and 999");
        refused("no such lottery type", "Lotto,1,72,", "Lotto,17,72,",
                "LOTTERYTYPE is 17, but a lottery type lies between 0 and 16");
    }
    void definitionLineBecomesTheRowValues()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, name);
        QFETCH(qint64, fieldSize);
        QFETCH(QString, problem);
        CatalogueReader reader;
        QVERIFY(readFrom(reader, "2015-07-25\n1\n" + line + "\n"));
        QCOMPARE(reader.entries().size(), 1);
        const CatalogueReader::Entry entry = reader.entries().first();
        QCOMPARE(entry.lineNumber, 3);
        if (!problem.isEmpty()) {
            QVERIFY2(entry.problem.contains(problem), qPrintable(entry.problem));
            // A refused entry carries no values at all, so a partly read line cannot be taken for
            // a usable one. The checks by index further down would fail on the empty list, hence
            // the early return.
            QVERIFY(entry.values.isEmpty());
            return;
        }
        QVERIFY(entry.problem.isEmpty());
        QCOMPARE(entry.values.size(), CatalogueReader::FieldCount);
        QCOMPARE(entry.values.at(2).toString(), name);
        QCOMPARE(entry.values.at(3).typeId(), QMetaType::LongLong);
        QCOMPARE(entry.values.at(4).toLongLong(), qint64(72));
        QCOMPARE(entry.values.at(5).toString(), QStringLiteral("2315")); // DRAWTIME stays text
        QCOMPARE(entry.values.last().toLongLong(), fieldSize);
    }

    void countLineDecidesWhatIsRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("countIsNumber");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("entries");

        QTest::newRow("lines past the count are not read")
            << "2020-01-02\n1\n" + kLine + "\n" + kLine << true << 1 << 1;
        // The count is reported as the file gives it, 5, even though only one definition follows.
        // Windows line ends must not leave a carriage return in the date or the count.
        QTest::newRow("count larger than the file") << "2020-01-02\r\n5\r\n" + kLine + "\r\n"
                                                    << true << 5 << 1;
        QTest::newRow("count of 0") << "2020-01-02\n0\n" + kLine << true << 0 << 0;
        QTest::newRow("count that is no number") << "2020-01-02\nabc\n" + kLine << false << 0 << 0;
        // A carriage return alone ends a line too, so this file has four lines: the date, the
        // count and two definitions.
        QTest::newRow("lone carriage returns") << "2020-01-02\r2\r" + kLine + "\r" + kLine << true << 2 << 2;
        QTest::newRow("empty file") << QByteArray() << false << 0 << 0;
    }
    void countLineDecidesWhatIsRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, countIsNumber);
        QFETCH(int, count);
        QFETCH(int, entries);
        CatalogueReader reader;
        // Reading succeeds even for an empty file or a count that is no number; false is kept for
        // a device that fails, as the next test shows.
        QVERIFY(readFrom(reader, file));
        QCOMPARE(reader.date(), file.isEmpty() ? QString() : QStringLiteral("2020-01-02"));
        QCOMPARE(reader.countIsNumber(), countIsNumber);
        QCOMPARE(reader.count(), count);
        QCOMPARE(reader.entries().size(), entries);
    }

    void readFailureIsReported()
    {
        FailingDevice device("2020-01-02\n1\n");
        CatalogueReader reader;
        QVERIFY(!reader.read(device));
        QCOMPARE(reader.errorString(), QStringLiteral("Input/output error"));
    }

    // Values reach the table bound, so an apostrophe is stored as it is; a line the table
    // refuses is reported on its own and the rest are stored.
    void seedingStoresEachLineItCan()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase fx;
        const QByteArray second = QByteArray(kLine).replace("NY-LOTTO,D010,New York Lotto",
                                                            "IE-LOTTO,D011,Lotto'); drop table LOTDEF; --");
        env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"),
                     "2021-03-04\n3\n" + kLine + "\n" + second + "\n" + kLine + "\n");
        QString failure;
        QCOMPARE(CatalogueSeeder::Seed(fx.db(), &failure), 2);
        // A line left out is told to the user but is no failure of the seeding, so this text stays
        // empty.
        QCOMPARE(failure, QString());
        QVERIFY(fx.db().Commit());
        QCOMPARE(GlobalModule::settings.LastUpdate, QStringLiteral("2021-03-04"));
        const auto rs = fx.db().SQLSelect(QStringLiteral("select LOTTERYNAME from LOTDEF order by LOTID"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 2);
        // IE-LOTTO sorts before NY-LOTTO, so row 0 is the line with the apostrophe. Its whole text
        // is the name, and the table is still there to be queried.
        QCOMPARE(rs->rows().at(0).at(0).toString(), QStringLiteral("Lotto'); drop table LOTDEF; --"));
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().startsWith(QStringLiteral(
                     "The lottery definition on line 5 of \"LOTTERYDATA.CSV\" was left out: ")),
                 qPrintable(prompter->messages().first()));
        QVERIFY(!fx.db().InTransaction());
    }

    // Only a date becomes the catalogue date; any other first line is reported and the date
    // kept as it was.
    void firstLineMustBeADate_data()
    {
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<QString>("stored");
        QTest::newRow("date") << QByteArray("2021-03-04") << QStringLiteral("2021-03-04");
        QTest::newRow("words") << QByteArray("Lottery catalogue") << QStringLiteral("2000-01-01");
        QTest::newRow("no such day") << QByteArray("2021-13-45") << QStringLiteral("2000-01-01");
        QTest::newRow("date with more behind it") << QByteArray("2021-03-04x") << QStringLiteral("2000-01-01");
    }
    void firstLineMustBeADate()
    {
        QFETCH(QByteArray, firstLine);
        QFETCH(QString, stored);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase fx;
        env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"),
                     firstLine + "\n1\n" + kLine + "\n");
        // A known date set before seeding tells "left as it was" apart from "overwritten".
        GlobalModule::settings.LastUpdate = QStringLiteral("2000-01-01");
        QString failure;
        // A bad first line costs only the date: the definition below it is stored all the same.
        QCOMPARE(CatalogueSeeder::Seed(fx.db(), &failure), 1);
        QCOMPARE(failure, QString());
        QVERIFY(fx.db().Commit());
        QCOMPARE(GlobalModule::settings.LastUpdate, stored);
        // The expected date also decides the expected messages: none if the first line was taken,
        // otherwise exactly one that quotes the line.
        if (stored == QLatin1String(firstLine))
            QCOMPARE(prompter->messages(), QStringList());
        else
            QCOMPARE(
                prompter->messages(),
                QStringList{
                    QStringLiteral("The first line of the lottery catalogue \"LOTTERYDATA.CSV\" should give "
                                   "its date (YYYY-MM-DD), but it reads \"%1\". The catalogue date was "
                                   "left as it was.")
                        .arg(QLatin1String(firstLine))});
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
