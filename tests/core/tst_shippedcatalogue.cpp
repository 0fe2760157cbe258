/*
 * Reads the lottery catalogue and the wheel map from the application folder and holds their
 * contents to rules that the program's reader alone does not settle. Before the tests,
 * initTestCase fills m_reader with the parsed entries and m_lines with the raw lines of the same
 * file, and the catalogue tests only read the two. entryIsConsistent runs once for each entry and
 * picks its rules by the lottery's type. seedsLotdefUnchanged sends the same catalogue through
 * CatalogueSeeder into a fixture database and compares what LOTDEF gives back. The wheel map test
 * opens its own file and shares nothing with the others.
 */
#include "core/CatalogueReader.h"
#include "core/CatalogueSeeder.h"
#include "core/LotteryLookup.h"
#include "core/SeedFields.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"

#include <QTest>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

// Checks the lottery catalogue and the wheel map that ship with the program, read and stored
// as the start-up reads and stores them.
namespace {

// These are indexes into CatalogueReader::Entry::values, so their order must be the order of the
// fields on a catalogue line. They run from LotId at 0 to FieldSize at 17; a field put in the
// middle moves all those after it.
enum Field {
    LotId, LotteryTable, LotteryName, LotteryType, DrawingDays, DrawTime, MinPool, MaxPool,
    MinBonus1, MaxBonus1, MinBonus2, MaxBonus2, NumbersDrawn, NumbersPlayed, Updated, State,
    Url, FieldSize
};

// Text that is no number comes out of toInt() as 0. The index must lie inside the list, as at()
// does not check it in a release build.
int number(const QVariantList &v, Field i) { return v.at(i).toInt(); }
QString text(const QVariantList &v, Field i) { return v.at(i).toString(); }

// Tells whether bonus ranges that a lottery type does not use are left at 0.
bool allZero(const QVariantList &v, std::initializer_list<Field> fields)
{
    for (Field i : fields)
        if (number(v, i) != 0)
            return false;
    return true;
}

} // namespace

class TestShippedCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // If a check here fails, Qt Test runs none of the test functions, so they may rely on
        // m_reader and m_lines being filled.
        QFile file(CatalogueSeeder::CataloguePath());
        QVERIFY2(file.open(QIODevice::ReadOnly), "LOTTERYDATA.CSV is missing from the application folder");
        QVERIFY(m_reader.read(file));
        // The reader has moved through the file; without going back to the start, the raw lines
        // would be read from where it stopped.
        file.seek(0);
        QByteArray data;
        QString error;
        QVERIFY(SeedFields::ReadAll(file, data, error));
        m_lines = SeedFields::Lines(data);
        // Blank lines at the end are dropped, because headerMatchesEntries compares the number of
        // lines left with the count that the header states.
        while (!m_lines.isEmpty() && m_lines.last().trimmed().isEmpty())
            m_lines.removeLast();
    }

    // The file holds two lines besides its entries, so a catalogue that states 30 entries must
    // have exactly 32 lines.
    void headerMatchesEntries()
    {
        QVERIFY(QDate::fromString(m_reader.date(), QStringLiteral("yyyy-MM-dd")).isValid());
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]+$")).match(m_reader.countLine()).hasMatch());
        QVERIFY(m_reader.count() >= 30);
        QCOMPARE(m_reader.entries().size(), m_reader.count());
        // Lines after the counted ones would never be read.
        QCOMPARE(m_lines.size(), m_reader.count() + 2);
    }

    // LOTID and LOTTERYTABLE are keys, and the setup wizard finds an entry by its name.
    void keysAndNamesAreUnique()
    {
        QSet<QString> ids, tables, names;
        for (const CatalogueReader::Entry &entry : m_reader.entries()) {
            // An entry the reader found fault with stops the test here, before its values are used
            // by index.
            QVERIFY2(entry.problem.isEmpty(), qPrintable(entry.problem));
            const QVariantList &v = entry.values;
            QVERIFY2(!ids.contains(text(v, LotId)), qPrintable(text(v, LotId)));
            QVERIFY2(!tables.contains(text(v, LotteryTable)), qPrintable(text(v, LotteryTable)));
            QVERIFY2(!names.contains(text(v, LotteryName)), qPrintable(text(v, LotteryName)));
            ids << text(v, LotId);
            tables << text(v, LotteryTable);
            names << text(v, LotteryName);
        }
    }

    void entryIsConsistent_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QVariantList>("values");
        for (const CatalogueReader::Entry &entry : m_reader.entries())
            QTest::newRow(qPrintable(m_lines.value(entry.lineNumber - 1).section(QLatin1Char(','), 0, 0)))
                << m_lines.value(entry.lineNumber - 1) << entry.values;
    }
    void entryIsConsistent()
    {
        QFETCH(QString, line);
        QFETCH(QVariantList, values);
        const QVariantList &v = values;
        // A comma inside a field would shift every field after it.
        QCOMPARE(line.count(QLatin1Char(',')), CatalogueReader::FieldCount - 1);
        // A failed QCOMPARE leaves the function, so everything below may use any Field as an index
        // without a further check.
        QCOMPARE(v.size(), CatalogueReader::FieldCount);
        for (Field i : {LotId, LotteryTable, LotteryName, DrawTime, State, Url})
            QVERIFY2(text(v, i) == text(v, i).trimmed(), "text fields are stored with their blanks");

        // Ids must not look like numbers (the columns have numeric affinity) and must not
        // begin with the letters that mark virtual and hand-defined lotteries.
        static const QRegularExpression id(QStringLiteral("^[A-KM-UW-Za-km-uw-z][A-Za-z0-9_]*$"));
        // The first letter may be any but L and V, in either case: A12 passes, while L12, v12 and
        // 12A fail.
        QVERIFY(id.match(text(v, LotId)).hasMatch());
        static const QRegularExpression table(QStringLiteral("^D[0-9]{3}$"));
        // The shipped tables are named D and three digits, such as D012. The next check asks the
        // program's own rule for table names as well.
        QVERIFY(table.match(text(v, LotteryTable)).hasMatch());
        QVERIFY(Database::IsValidTableName(text(v, LotteryTable)));
        QVERIFY(!text(v, LotteryName).isEmpty());
        QVERIFY(GlobalModule::CheckLotteryName(text(v, LotteryName)));
        QVERIFY(!text(v, State).isEmpty());
        QVERIFY(text(v, Url).isEmpty() || text(v, Url).startsWith(QStringLiteral("https://")));

        const int days = number(v, DrawingDays);
        QVERIFY(days >= 1 && days <= 127);
        // The wizard's time list offers quarter hours only.
        static const QRegularExpression time(QStringLiteral("^([01][0-9]|2[0-3])(00|15|30|45)$"));
        // All four digits are needed: 0930 passes, while 930, 0910 and 2400 fail.
        QVERIFY(time.match(text(v, DrawTime)).hasMatch());

        const int minPool = number(v, MinPool), maxPool = number(v, MaxPool);
        QVERIFY(minPool == 0 || minPool == 1);
        QVERIFY(minPool < maxPool && maxPool <= 99);
        // The field size is the number of digits in the largest number: 2 for a pool up to 49, 1
        // for a pool up to 9.
        QCOMPARE(number(v, FieldSize), int(QString::number(maxPool).size()));
        // Both ends of the pool count: 1 to 49 holds 49 numbers, 0 to 9 holds 10.
        const int poolSize = maxPool - minPool + 1;
        const int drawn = number(v, NumbersDrawn), played = number(v, NumbersPlayed);
        QVERIFY(drawn >= 1 && drawn <= 24 && played >= 1 && played <= 24);

        // Each map goes from a lottery type to how many digits, extra numbers or bonus balls it
        // has. No type stands in two of the maps, so the order of the branches below does not
        // matter; type 6 is in none of them and is left for the last branch.
        static const QMap<int, int> digits = {{16, 1}, {15, 2}, {3, 3}, {4, 4}, {10, 5}, {11, 6}, {12, 7}, {13, 8}};
        static const QMap<int, int> extras = {{0, 0}, {7, 1}, {8, 2}, {9, 3}, {14, 4}};
        static const QMap<int, int> bonusBalls = {{1, 1}, {5, 2}, {2, 2}};
        const int type = number(v, LotteryType);
        if (digits.contains(type)) {
            // A digit lottery draws from 0 to 9 and is played with as many digits as are drawn:
            // type 3 must have 3 drawn and 3 played, type 16 must have 1 and 1.
            QCOMPARE(minPool, 0);
            QCOMPARE(maxPool, 9);
            QCOMPARE(drawn, digits.value(type));
            QCOMPARE(played, drawn);
            QVERIFY(allZero(v, {MinBonus1, MaxBonus1, MinBonus2, MaxBonus2}));
        } else if (extras.contains(type)) {
            // Extra numbers count as drawn but are not played, and they come from the main pool.
            // Type 7 with 7 drawn must have 6 played, and the pool must hold all 7.
            QCOMPARE(played, drawn - extras.value(type));
            QVERIFY(drawn <= poolSize);
            QVERIFY(allZero(v, {MinBonus1, MaxBonus1, MinBonus2, MaxBonus2}));
        } else if (bonusBalls.contains(type)) {
            // Bonus balls count both as drawn and as played, but they come from pools of their
            // own. Type 1 with 6 drawn leaves 5 for the main pool, and only those 5 must fit in
            // it.
            QCOMPARE(played, drawn);
            QVERIFY(drawn - bonusBalls.value(type) >= 1 && drawn - bonusBalls.value(type) <= poolSize);
            QVERIFY(number(v, MinBonus1) >= 0 && number(v, MaxBonus1) > 0);
            // Two balls from one pool need two numbers in it; type 2 draws one from each pool.
            QVERIFY(number(v, MaxBonus1) - number(v, MinBonus1) + 1 >= (type == 5 ? 2 : 1));
            // The second pool must hold at least two numbers, as its minimum has to be below its
            // maximum. The other bonus types must leave it at 0 and 0.
            if (type == 2)
                QVERIFY(number(v, MinBonus2) >= 0 && number(v, MinBonus2) < number(v, MaxBonus2));
            else
                QVERIFY(allZero(v, {MinBonus2, MaxBonus2}));
        } else {
            // A type that none of the maps knows also lands here and fails with its number shown.
            QCOMPARE(type, 6); // keno
            // Keno sets no relation between the two counts: 20 drawn and 10 played passes, as long
            // as each fits in the pool.
            QVERIFY(drawn <= poolSize && played <= poolSize);
            QVERIFY(allZero(v, {MinBonus1, MaxBonus1, MinBonus2, MaxBonus2}));
        }
    }

    // Seeded as the start-up seeds LOTDEF, every entry is stored without a message and its
    // text keys come back as they were written.
    void seedsLotdefUnchanged()
    {
        FixtureDatabase fx;
        QVERIFY(fx.isValid());
        // Stands in for the user from before the seeding on, so that a message shown during it is
        // recorded and can be counted below.
        ScopedPrompter prompter;
        QString failure;
        QCOMPARE(CatalogueSeeder::Seed(fx.db(), &failure), m_reader.count());
        QCOMPARE(failure, QString());
        QVERIFY(fx.db().Commit());
        QCOMPARE(prompter->requests().size(), 0);
        for (const CatalogueReader::Entry &entry : m_reader.entries()) {
            const QVariantList &v = entry.values;
            const auto rs = fx.db().SQLSelect(
                QStringLiteral("select LOTTERYTABLE, DRAWTIME from LOTDEF where LOTID = ?"), {text(v, LotId)});
            QVERIFY(rs && rs->RecordCount() == 1);
            QCOMPARE(rs->Text(QStringLiteral("LOTTERYTABLE")), text(v, LotteryTable));
            // The column's numeric affinity turns 0930 into 930, so the text is filled up to four
            // digits before it is compared with the catalogue's.
            QCOMPARE(rs->Text(QStringLiteral("DRAWTIME")).rightJustified(4, QLatin1Char('0')), text(v, DrawTime));
        }
    }

    // The start-up opens the wheel map without looking for it first, so it must exist even
    // while it lists no wheels; every line it has must make a row.
    void wheelMapIsWellFormed()
    {
        QFile file(Locations::applicationFolder() + QStringLiteral("/Wheels/wheelmap.dat"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray data;
        QString error;
        QVERIFY(SeedFields::ReadAll(file, data, error));
        static const QRegularExpression count(QStringLiteral("^[0-9]+$"));
        for (const QString &line : SeedFields::Lines(data)) {
            const QStringList f = line.split(QLatin1Char('\t'));
            // Checked first because the code below reads fields 2 to 6. A file without lines skips
            // the loop and passes.
            QVERIFY2(f.size() >= 7, qPrintable(line));
            for (int i = 2; i < 7; ++i)
                QVERIFY(count.match(f.at(i)).hasMatch());
            // The file name must repeat the five numbers after the second field: 10, 6, 4, 3 and
            // 20 go with 10-6-4-3-20.dat.
            QCOMPARE(f.at(0), QStringList(f.mid(2, 5)).join(QLatin1Char('-')) + QStringLiteral(".dat"));
        }
    }

private:
    // Filled once by initTestCase; the tests must not change it, as they all share it.
    CatalogueReader m_reader;
    // The catalogue's raw lines, the header's included, so that an entry's line is found at its
    // lineNumber less one.
    QStringList m_lines;
};

QTEST_GUILESS_MAIN(TestShippedCatalogue)
#include "tst_shippedcatalogue.moc"
