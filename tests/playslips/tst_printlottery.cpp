/*
 * Checks how a lottery is looked up for printing: which lottery's playslip definition is used,
 * what the database row gives, and which kind of game its type code means. init() builds a
 * temporary folder tree and a fixture database anew for each test, and cleanup() removes them, so
 * files and row changes don't leak from one test to the next. The lookups go through
 * PrintLotteries, while the type code test needs just a bare PrintLottery.
 */
#include "platform/Database.h"
#include "playslips/PrintLottery.h"
#include "playslips/SlipPrintDefinition.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class tst_PrintLottery : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempEnvironment> env;
    // Created after env and released before it, so the database is gone by the time the folders
    // are.
    std::unique_ptr<FixtureDatabase> fixture;

    // Writes a minimal definition named after the LOTID. The folder tells its origin: "App" for
    // one that came with the program, "Documents" for one the user made.
    void define(const QString &folder, const QString &lotId)
    {
        env->makeFile(folder + u"/"_s + lotId + u".dat"_s, "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// x\nA0:1\n");
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<TempEnvironment>();
        fixture = std::make_unique<FixtureDatabase>();
        // V005 is virtual and has L001 and L002 as members; L003 stands outside and serves as the
        // two-bonus game.
        FixtureDatabase::Lottery v005(u"Virtual Mix"_s, u"V005"_s);
        v005.tableType = u"V"_s;
        QVERIFY(fixture->addLottery(v005));
        FixtureDatabase::Lottery l001(u"Shipped Lotto"_s, u"L001"_s);
        l001.virtualMember = u"V005"_s;
        QVERIFY(fixture->addLottery(l001));
        FixtureDatabase::Lottery l002(u"Own Lotto"_s, u"L002"_s);
        l002.virtualMember = u"V005"_s;
        QVERIFY(fixture->addLottery(l002));
        FixtureDatabase::Lottery l003(u"Two Bonus"_s, u"L003"_s);
        l003.lotteryType = 2;
        l003.numbersDrawn = 7;
        l003.maxPool = 50;
        l003.minBonus1 = 1;
        l003.maxBonus1 = 10;
        l003.minBonus2 = 1;
        l003.maxBonus2 = 12;
        QVERIFY(fixture->addLottery(l003));
    }
    void cleanup()
    {
        fixture.reset();
        env.reset();
    }

    // A virtual lottery prints with a member's definition: one the user made wins over one
    // that came with the program, whatever order the members come in.
    void virtualLotteryTakesAMemberWithADefinition()
    {
        Database &db = fixture->db();
        // The steps build on each other, as files from earlier ones stay. With no definition at
        // all the virtual lottery keeps its own LOTID; then the shipped one for L001 is taken, and
        // finally L002's wins although L001's is still there.
        QCOMPARE(PrintLotteries::realLotId(db, u"V005"_s), u"V005"_s);
        define(u"App/Lottery Playslip Files"_s, u"L001"_s);
        QCOMPARE(PrintLotteries::realLotId(db, u"V005"_s), u"L001"_s);
        define(u"Documents/Quorvane v8 Files/Playslip Files"_s, u"L002"_s);
        QCOMPARE(PrintLotteries::realLotId(db, u"V005"_s), u"L002"_s);
        // An unknown LOTID comes back unchanged, without an error; refusing it is left to read().
        QCOMPARE(PrintLotteries::realLotId(db, u"V999"_s), u"V999"_s);
        QCOMPARE(PrintLotteries::realLotId(db, u"L003"_s), u"L003"_s);
    }

    // The row gives the pools the sets are checked against; a lottery that is gone or a
    // queue without a LOTID is refused with a message.
    void readsTheRowOrRefuses()
    {
        Database &db = fixture->db();
        // Committed before the read. The nudge is expected back as the same text, not split into
        // its parts.
        QVERIFY(db.SQLExecute(u"update LOTTERIES set NUDGE = '0.015-1-0.020-0' where LOTID = 'L003'"_s) && db.Commit());
        PrintLottery lottery;
        QString error;
        QVERIFY2(PrintLotteries::read(db, u"L003"_s, lottery, error), qPrintable(error));
        QCOMPARE(lottery.name, u"Two Bonus"_s);
        QCOMPARE(lottery.maxPool, 50);
        QCOMPARE(lottery.maxBonus, 12); // both bonus numbers share one grid: the wider pool
        QCOMPARE(lottery.nudge, u"0.015-1-0.020-0"_s);
        // An empty definition is enough here: type 2 makes it a bonus game and gives the two bonus
        // numbers.
        const auto rules = lottery.rules(SlipPrintDefinition{});
        QVERIFY(rules);
        QCOMPARE(rules->game, SlipPrintLayout::Game::Bonus);
        QCOMPARE(rules->bonusCount, 2);

        // The blank LOTID comes last on purpose, because the check after the loop looks at the
        // message it leaves in error.
        for (const QString &gone : {u"L404"_s, QString(), u"  "_s}) {
            QVERIFY(!PrintLotteries::read(db, gone, lottery, error));
            QVERIFY(!error.isEmpty());
        }
        QVERIFY(error.contains(u"names no lottery"_s));
        // Asked again by itself, since a LOTID without a lottery gets a different message from a
        // blank one.
        QVERIFY(PrintLotteries::read(db, u"L404"_s, lottery, error) == false);
        QVERIFY(error.contains(u"renamed or deleted"_s));
    }

    void typeCodesGroupIntoGames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("game"); // -1: no slips for this code
        // The three loops and the last row cover the codes 0 to 17 once each, so a code moved to
        // another game has to be moved here as well.
        for (int t : {0, 6, 7, 8, 9, 14})
            QTest::addRow("type %d standard", t) << t << int(SlipPrintLayout::Game::Standard);
        for (int t : {1, 2, 5})
            QTest::addRow("type %d bonus", t) << t << int(SlipPrintLayout::Game::Bonus);
        for (int t : {3, 4, 10, 11, 12, 13, 15, 16})
            QTest::addRow("type %d digits", t) << t << int(SlipPrintLayout::Game::Pick);
        QTest::addRow("type 17 none") << 17 << -1;
    }
    void typeCodesGroupIntoGames()
    {
        QFETCH(int, type);
        QFETCH(int, game);
        PrintLottery lottery;
        lottery.type = type;
        QCOMPARE(lottery.game() ? int(*lottery.game()) : -1, game);
        // Rules exist exactly when the code has a game; for code 17 both are empty, which the -1
        // stands for.
        QCOMPARE(lottery.rules(SlipPrintDefinition{}).has_value(), game >= 0);
    }
};

QTEST_GUILESS_MAIN(tst_PrintLottery)
#include "tst_printlottery.moc"
