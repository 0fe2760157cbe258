#include "core/LotteryRow.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"

#include <QTest>

// Every reader of a lottery's rules gets them through LotteryRow::Read: each column must land
// in its own field, so a row whose values all differ shows any mix-up.
class TestLotteryRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyColumnLandsInItsField()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        FixtureDatabase::Lottery l(QStringLiteral("Joe's Lotto"), QStringLiteral("L007"));
        l.tableType = QStringLiteral("V");
        l.lotteryType = 2;
        l.numbersDrawn = 8;
        l.minPool = 3;
        l.maxPool = 44;
        l.minBonus1 = 5;
        l.maxBonus1 = 21;
        l.minBonus2 = 6;
        l.maxBonus2 = 12;
        l.drawingDays = 0x22;
        l.drawTime = QStringLiteral("0930");
        l.virtualMember = QStringLiteral("V900");
        QVERIFY(fx.addLottery(l));
        QVERIFY(fx.db().SQLExecute(
            QStringLiteral(
                "update LOTTERIES set PARAMETERS = 'p=1', URL = 'https://x.invalid/' where LOTTERYTABLE = ?"),
            {l.table}));
        QVERIFY(fx.db().Commit());

        const auto rows = fx.db().SQLSelect(QStringLiteral("select * from LOTTERIES"));
        QVERIFY(rows && !rows->atEnd());
        const LotteryRow row = LotteryRow::Read(*rows);
        QCOMPARE(row.table, QStringLiteral("L007"));
        QCOMPARE(row.lotId, QStringLiteral("L007"));
        QCOMPARE(row.name, QStringLiteral("Joe's Lotto"));
        QCOMPARE(row.tableType, QStringLiteral("V"));
        QVERIFY(row.isVirtual());
        QCOMPARE(row.virtualMember, QStringLiteral("V900"));
        QCOMPARE(row.lotteryType, 2);
        QCOMPARE(row.drawingDays, 0x22);
        QCOMPARE(row.drawTime, QStringLiteral("0930")); // a text, kept as given
        QCOMPARE(row.minPool, 3);
        QCOMPARE(row.maxPool, 44);
        QCOMPARE(row.minBonus1, 5);
        QCOMPARE(row.maxBonus1, 21);
        QCOMPARE(row.minBonus2, 6);
        QCOMPARE(row.maxBonus2, 12);
        QCOMPARE(row.numbersDrawn, 8);
        QCOMPARE(row.numbersPlayed, 6);
        QCOMPARE(row.parameters, QStringLiteral("p=1"));
        QCOMPARE(row.url, QStringLiteral("https://x.invalid/"));
    }
};

QTEST_MAIN(TestLotteryRow)
#include "tst_lotteryrow.moc"
