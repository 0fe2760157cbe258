#include "platform/Random.h"
#include "support/FixtureDatabase.h"
#include "tools/ListShuffler.h"
#include "tools/RandomLottery.h"
#include "tools/RandomSets.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

RandomSetRules rules(int type, int minPool, int maxPool, int setSize, int minBonus1 = 0, int maxBonus1 = 0,
                     int minBonus2 = 0, int maxBonus2 = 0)
{
    RandomSetRules r;
    r.LotteryType = type;
    r.MinPool = minPool;
    r.MaxPool = maxPool;
    r.NumDrwn = setSize;
    r.MinBonPool1 = minBonus1;
    r.MaxBonPool1 = maxBonus1;
    r.MinBonPool2 = minBonus2;
    r.MaxBonPool2 = maxBonus2;
    r.TableName = QStringLiteral("L001");
    return r;
}

QList<int> numbersOf(const QString &lotto)
{
    QList<int> numbers;
    for (const QString &field : lotto.split(QLatin1Char('-')))
        numbers << field.toInt();
    return numbers;
}

} // namespace

class TestRandomSets : public QObject
{
    Q_OBJECT

    Random m_values{20091226};
    ListShuffler m_shuffler{20100102};

private Q_SLOTS:
    // A count equal to the pool takes the whole pool, in ascending order, two digits each.
    void wholePoolInOrder_data()
    {
        QTest::addColumn<int>("minPool");
        QTest::addColumn<int>("maxPool");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 to 6") << 1 << 6 << QStringLiteral("01-02-03-04-05-06");
        QTest::newRow("0 to 9") << 0 << 9 << QStringLiteral("00-01-02-03-04-05-06-07-08-09");
    }
    void wholePoolInOrder()
    {
        QFETCH(int, minPool);
        QFETCH(int, maxPool);
        QFETCH(QString, expected);
        RandomSets sets(rules(0, minPool, maxPool, maxPool - minPool + 1), m_values, m_shuffler);
        for (int run = 0; run < 5; ++run)
            QCOMPARE(sets.GenRanNumSTD(maxPool - minPool + 1), expected);
    }

    // Lotto sets never repeat a number, are ascending, two digits each, from the pool; every
    // number of the pool turns up over many sets.
    void lottoSetsAreSortedAndDistinct()
    {
        RandomSets sets(rules(0, 1, 49, 6), m_values, m_shuffler);
        QSet<int> seen;
        for (int run = 0; run < 500; ++run) {
            const QString set = sets.Generate();
            QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d(-\\d\\d){5}$")).match(set).hasMatch());
            const QList<int> numbers = numbersOf(set);
            for (int i = 0; i < numbers.size(); ++i) {
                QVERIFY(numbers.at(i) >= 1 && numbers.at(i) <= 49);
                if (i > 0)
                    QVERIFY(numbers.at(i - 1) < numbers.at(i));
                seen.insert(numbers.at(i));
            }
        }
        QCOMPARE(seen.size(), 49);
    }

    // Counts the pool cannot serve give the empty text; a bonus member still adds its bonus.
    void impossibleCounts()
    {
        RandomSets sets(rules(1, 1, 5, 1, 1, 1), m_values, m_shuffler);
        QCOMPARE(sets.GenRanNumSTD(0), QString());
        QCOMPARE(sets.GenRanNumSTD(-3), QString());
        QCOMPARE(sets.GenRanNumSTD(6), QString());
        QCOMPARE(sets.GenRanNumBon1(), QStringLiteral(" BB:01"));
    }

    // Each type is served by its own member, with its own form.
    void setFormsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("setSize");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("type 6, all numbers") << 6 << 5 << QStringLiteral("^\\d\\d(-\\d\\d){4}$");
        QTest::newRow("type 1, 5 + BB") << 1 << 6 << QStringLiteral("^\\d\\d(-\\d\\d){4} BB:\\d\\d$");
        QTest::newRow("type 2, B1 B2")
            << 2 << 7 << QStringLiteral("^\\d\\d(-\\d\\d){4} B1:\\d\\d B2:\\d\\d$");
        QTest::newRow("type 5, B1 B2")
            << 5 << 7 << QStringLiteral("^\\d\\d(-\\d\\d){4} B1:\\d\\d B2:\\d\\d$");
        QTest::newRow("type 16, one digit") << 16 << 1 << QStringLiteral("^\\d$");
        QTest::newRow("type 15, two digits") << 15 << 2 << QStringLiteral("^\\d-\\d$");
        QTest::newRow("type 3, three digits") << 3 << 3 << QStringLiteral("^\\d-\\d-\\d$");
        QTest::newRow("type 13, eight digits") << 13 << 8 << QStringLiteral("^\\d(-\\d){7}$");
        QTest::newRow("type 17, none") << 17 << 6 << QStringLiteral("^$");
    }
    void setFormsByType()
    {
        QFETCH(int, type);
        QFETCH(int, setSize);
        QFETCH(QString, pattern);
        const bool digits = RandomSets::DigitCount(type) > 0;
        RandomSets sets(rules(type, digits ? 0 : 1, digits ? 9 : 39, setSize, 1, 20, 1, 10), m_values,
                        m_shuffler);
        const QRegularExpression form(pattern);
        for (int run = 0; run < 50; ++run)
            QVERIFY2(form.match(sets.Generate()).hasMatch(), qPrintable(pattern));
    }

    // Type 5 never gives two equal bonus numbers, also from a pool of two (both orders come);
    // type 2 may, drawing from two pools of one number each.
    void bonusPairs()
    {
        RandomSets five(rules(5, 1, 10, 7, 3, 4), m_values, m_shuffler);
        QSet<QString> pairs;
        for (int run = 0; run < 100; ++run)
            pairs.insert(five.Generate().section(QLatin1Char(' '), 1));
        QCOMPARE(pairs, (QSet<QString>{QStringLiteral("B1:03 B2:04"), QStringLiteral("B1:04 B2:03")}));
        RandomSets two(rules(2, 1, 10, 7, 1, 1, 1, 1), m_values, m_shuffler);
        QVERIFY(two.Generate().endsWith(QStringLiteral(" B1:01 B2:01")));
    }

    // A lottery that no set fits is named before anything is drawn; a type-5 bonus pool of one
    // number gives an empty set at once instead of drawing for ever.
    void problems_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("maxPool");
        QTest::addColumn<int>("setSize");
        QTest::addColumn<int>("maxBonus1");
        QTest::addColumn<QString>("problem"); // a part of the message, or empty
        QTest::newRow("fits") << 5 << 10 << 7 << 2 << QString();
        QTest::newRow("unknown type") << 17 << 10 << 6 << 2 << QStringLiteral("type (17)");
        QTest::newRow("pool too small")
            << 0 << 5 << 6 << 0 << QStringLiteral("takes 6 numbers from a pool of 5");
        QTest::newRow("one-number bonus pool") << 5 << 10 << 7 << 1 << QStringLiteral("only the number 1");
    }
    void problems()
    {
        QFETCH(int, type);
        QFETCH(int, maxPool);
        QFETCH(int, setSize);
        QFETCH(int, maxBonus1);
        QFETCH(QString, problem);
        const RandomSetRules r = rules(type, 1, maxPool, setSize, 1, maxBonus1);
        const QString found = RandomSets::Problem(r);
        QCOMPARE(found.isEmpty(), problem.isEmpty());
        QVERIFY2(found.contains(problem), qPrintable(found));
        if (type == 5 && maxBonus1 == 1)
            QCOMPARE(RandomSets(r, m_values, m_shuffler).GenRanNumBon21(), QString());
    }

    // The generator window takes the played size, the padder the drawn size: a type 1 lottery
    // drawing 7 gives five numbers and a bonus to play, six and a bonus as a drawing.
    void lotteryRowSizes()
    {
        FixtureDatabase db;
        FixtureDatabase::Lottery bonus;
        bonus.name = QStringLiteral("It's \"Bonus\"; drop");
        bonus.table = QStringLiteral("L007");
        bonus.lotteryType = 1;
        bonus.numbersDrawn = 7;
        bonus.minBonus1 = 1;
        bonus.maxBonus1 = 20;
        bonus.drawTime = QStringLiteral("700");
        QVERIFY(db.addLottery(bonus));
        const auto lottery = RandomLottery::Load(db.db(), bonus.name);
        QVERIFY(lottery);
        QCOMPARE(lottery->table, QStringLiteral("L007"));
        QCOMPARE(lottery->drawTime, QStringLiteral("0700"));
        QCOMPARE(lottery->drawingDays, 0x7f);
        RandomSets toPlay(lottery->Rules(lottery->numbersPlayed), m_values, m_shuffler);
        RandomSets drawing(lottery->Rules(lottery->numbersDrawn), m_values, m_shuffler);
        QCOMPARE(toPlay.Generate().section(QLatin1Char(' '), 0, 0).count(QLatin1Char('-')), 4);
        QCOMPARE(drawing.Generate().section(QLatin1Char(' '), 0, 0).count(QLatin1Char('-')), 5);
        QVERIFY(!RandomLottery::Load(db.db(), QStringLiteral("Gone")));
    }
};

QTEST_GUILESS_MAIN(TestRandomSets)
#include "tst_randomsets.moc"
