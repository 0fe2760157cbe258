/*
 * Writes check settings to a lottery's row, loads them back and compares both the raw integer and
 * the decoded fields. Each data row builds its own fixture, adds one lottery, reads its settings,
 * changes them and stores the combined value. Load finds a lottery by name while StoreSettings
 * takes its table name, and a second slot covers both for a lottery that does not exist.
 */
#include "support/FixtureDatabase.h"

#include "platform/Database.h"
#include "tools/CheckLottery.h"
#include "tools/CheckSettings.h"

#include <QTest>

class tst_CheckLottery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsSurviveStoreAndLoad_data();
    void settingsSurviveStoreAndLoad();
    void missingLottery();
};

void tst_CheckLottery::settingsSurviveStoreAndLoad_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("numbersDrawn");
    QTest::addColumn<unsigned>("betKinds");
    QTest::addColumn<int>("matchIndex");
    QTest::addColumn<bool>("noWins");
    QTest::addColumn<int>("stored");

    // A lotto stores its zero-based match index, so "3" is index 2, and noWins adds 512: 512 + 2 =
    // 514.
    QTest::newRow("lotto \"3\", matched only") << 0 << 6 << 0u << 2 << true << 514;
    QTest::newRow("lotto \"6\"") << 1 << 7 << 0u << 5 << false << 5;
    QTest::newRow("Pick 4 straight, box, exact 2") << 4 << 4 << 67u << 0 << false << 67;
    // Kind 9 would be 512, the value noWins already takes, so it is stored as 2048; kinds 0 to 8
    // keep their own bits.
    QTest::newRow("Pick 4 last 3 alone") << 4 << 4 << 512u << 0 << false << 2048;
    QTest::newRow("Pick 3 matched only alone") << 3 << 3 << 0u << 0 << true << 512;
    QTest::newRow("Pick 5 every kind and matched only") << 10 << 5 << 1023u << 0 << true << 2048 + 512 + 511;
}

void tst_CheckLottery::settingsSurviveStoreAndLoad()
{
    QFETCH(int, type);
    QFETCH(int, numbersDrawn);
    QFETCH(unsigned, betKinds);
    QFETCH(int, matchIndex);
    QFETCH(bool, noWins);
    QFETCH(int, stored);

    FixtureDatabase fixture;
    QVERIFY(fixture.isValid());
    FixtureDatabase::Lottery row;
    // The apostrophe would end a quoted SQL string early, so the lookup by name has to cope with
    // it.
    row.name = QStringLiteral("Jack's Game");
    row.table = QStringLiteral("L090");
    row.lotteryType = type;
    row.numbersDrawn = numbersDrawn;
    QVERIFY(fixture.addLottery(row));

    auto lottery = CheckLottery::Load(fixture.db(), row.name);
    QVERIFY(lottery);
    QCOMPARE(lottery->table, row.table);
    QCOMPARE(lottery->lotteryType, type);
    QCOMPARE(lottery->numbersDrawn, numbersDrawn);
    QCOMPARE(lottery->settings, 0); // a new lottery's empty column

    // Bit 10 belongs to someone else and must come through untouched.
    QVERIFY(fixture.db().SQLExecute(QStringLiteral("update LOTTERIES set CHECKNUMBERS = 1024")));
    QVERIFY(fixture.db().Commit());
    lottery = CheckLottery::Load(fixture.db(), row.name);
    // Starting from the value just read is what carries bit 10 through to Value() and the final
    // comparison.
    CheckSettings settings = CheckSettings::Read(lottery->settings, type);
    settings.betKinds = betKinds;
    settings.matchIndex = matchIndex;
    settings.noWins = noWins;
    QVERIFY(CheckLottery::StoreSettings(fixture.db(), row.table, settings.Value(type)));

    lottery = CheckLottery::Load(fixture.db(), row.name);
    QVERIFY(lottery);
    QCOMPARE(lottery->settings, stored + 1024);
    QCOMPARE(CheckSettings::Read(lottery->settings, type), settings);
}

void tst_CheckLottery::missingLottery()
{
    FixtureDatabase fixture;
    QVERIFY(fixture.isValid());
    QVERIFY(!CheckLottery::Load(fixture.db(), QStringLiteral("Nowhere")));
    // Storing to an unknown table has to return false, not pass as an update of no rows.
    QVERIFY(!CheckLottery::StoreSettings(fixture.db(), QStringLiteral("NOWHERE"), 3));
}

QTEST_GUILESS_MAIN(tst_CheckLottery)
#include "tst_checklottery.moc"
