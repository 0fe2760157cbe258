/*
 * Checks the plain rules that describe a lottery: how drawing times and weekdays are worded, how
 * the list of lottery types maps to presets and back, and which drawings a set of number pools
 * accepts or reports as repeating. Most tests take rows from a matching _data slot. The two pool
 * tests share testPools(), so their rows differ only in type and numbers.
 */
#include "lottery/LotteryDefinition.h"

#include <QObject>
#include <QTest>

class tst_LotteryDefinition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortTime2LongTime_data();
    void shortTime2LongTime();
    void timeEntries();
    void daysText_data();
    void daysText();
    void presetsCoverEveryEntry();
    void poolsAcceptDrawings_data();
    void poolsAcceptDrawings();
    void poolsFindRepeatedNumbers_data();
    void poolsFindRepeatedNumbers();
};

void tst_LotteryDefinition::shortTime2LongTime_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");

    // An empty result means the time was refused; otherwise the text starts with the time as four
    // digits.
    QTest::newRow("midnight") << "0000" << "0000 (12 midnight)";
    QTest::newRow("noon") << "1200" << "1200 (12 noon)";
    // The hour after midnight is written as 0, not 12.
    QTest::newRow("hour zero") << "0045" << "0045 (0:45 am)";
    QTest::newRow("three digits gain a zero") << "930" << "0930 (9:30 am)";
    QTest::newRow("evening") << "1800" << "1800 (6:00 pm)";
    // Only "2345" is left of "12345", which reads as 23:45 and so as 11:45 pm.
    QTest::newRow("five digits keep the last four") << "12345" << "2345 (11:45 pm)";
    // Minutes must be 00, 15, 30 or 45, so 10 is refused even with a valid hour.
    QTest::newRow("not a quarter hour") << "1210" << "";
    QTest::newRow("no such hour") << "2400" << "";
    QTest::newRow("sixty minutes") << "1260" << "";
    QTest::newRow("a word") << "MUL" << "";
    QTest::newRow("one digit") << "5" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_LotteryDefinition::shortTime2LongTime()
{
    QFETCH(QString, time);
    QFETCH(QString, expected);
    QCOMPARE(LotteryTypes::ShortTime2LongTime(time), expected);
}

void tst_LotteryDefinition::timeEntries()
{
    const QStringList entries = LotteryTypes::timeEntries();
    // 24 hours of four quarters each. The index is hour * 4 + quarter: 1800 stands at 18 * 4 = 72
    // and 1215 at 12 * 4 + 1 = 49.
    QCOMPARE(entries.size(), 96);
    // Midnight and noon are worded differently here than by ShortTime2LongTime, which writes "12
    // midnight" and "12 noon". That is why the loop below leaves them out.
    QCOMPARE(entries.at(0), QStringLiteral("0000 (midnight)"));
    QCOMPARE(entries.at(1), QStringLiteral("0015 (0:15 am)"));
    QCOMPARE(entries.at(48), QStringLiteral("1200 (noon)"));
    QCOMPARE(entries.at(49), QStringLiteral("1215 (12:15 pm)"));
    QCOMPARE(entries.at(72), QStringLiteral("1800 (6:00 pm)"));
    QCOMPARE(entries.at(95), QStringLiteral("2345 (11:45 pm)"));
    // Every other entry reads as its labelled time does.
    for (const QString &entry : entries)
        if (entry.left(4) != QLatin1String("0000") && entry.left(4) != QLatin1String("1200"))
            QCOMPARE(LotteryTypes::ShortTime2LongTime(entry.left(4)), entry);
}

void tst_LotteryDefinition::daysText_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("expected");

    // Each day is one bit, from 1 for Sunday to 64 for Saturday: 72 = 8 + 64 gives Wednesday and
    // Saturday.
    QTest::newRow("Wednesday and Saturday") << 72 << "Wed Sat";
    QTest::newRow("every day") << 127 << "Sun Mon Tue Wed Thu Fri Sat";
    // 62 = 2 + 4 + 8 + 16 + 32. The blank follows each of these names, and only a text that ends
    // with Saturday has none at its end.
    QTest::newRow("weekdays end with a blank") << 62 << "Mon Tue Wed Thu Fri ";
    QTest::newRow("none") << 0 << "";
    QTest::newRow("bits above Saturday play no part") << 128 << "";
}

void tst_LotteryDefinition::daysText()
{
    QFETCH(int, mask);
    QFETCH(QString, expected);
    QCOMPARE(LotteryTypes::daysText(mask), expected);
}

void tst_LotteryDefinition::presetsCoverEveryEntry()
{
    QCOMPARE(LotteryTypes::entryTexts().size(), LotteryTypes::EntryCount);
    for (int index = 0; index < LotteryTypes::EntryCount; ++index) {
        const auto preset = LotteryTypes::presetOf(index);
        // Must come before the preset is used: QVERIFY leaves the test when there is none.
        QVERIFY(preset);
        // The type list shows each preset's type on the entry it came from.
        QCOMPARE(LotteryTypes::entryOf(preset->type), index);
        // Each path has to begin with steps 0, 1 and 2 and end with step 9, whatever lies between.
        const QString path = LotteryTypes::pathOf(index);
        QVERIFY(path.startsWith(QLatin1String("012")) && path.endsWith(u'9'));
        QVERIFY(!LotteryTypes::explanationOf(index).isEmpty());
    }
    // An index past the list gives no preset, and a type without an entry gives -1.
    QVERIFY(!LotteryTypes::presetOf(16));
    QCOMPARE(LotteryTypes::entryOf(2), 2); // type 2 has no entry of its own
    QCOMPARE(LotteryTypes::entryOf(17), -1);
}

void tst_LotteryDefinition::poolsAcceptDrawings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("accepted");

    // Main pool 1 to 49, bonus pools 1 to 10 and 1 to 5; type 1 draws 4, types 2 and 5 draw 5.
    QTest::newRow("standard") << 0 << QList<int>{1, 2, 3, 49} << true;
    QTest::newRow("above the pool") << 0 << QList<int>{1, 2, 3, 50} << false;
    QTest::newRow("too few") << 0 << QList<int>{1, 2, 3} << false;
    // For type 1 the last number is checked against the bonus pool, so 10 passes here and 11 fails
    // in the next row, though both lie within the main pool.
    QTest::newRow("bonus ball within its pool") << 1 << QList<int>{40, 41, 42, 10} << true;
    QTest::newRow("bonus ball above its pool") << 1 << QList<int>{40, 41, 42, 11} << false;
    // In type 5 the last two numbers both come from the first bonus pool; 9 and 10 would be too
    // high for the second.
    QTest::newRow("two bonus balls of one pool") << 5 << QList<int>{1, 2, 3, 9, 10} << true;
    // In type 2 the fourth number belongs to the pool up to 10 and the fifth to the pool up to 5,
    // so 6 fails.
    QTest::newRow("second bonus pool") << 2 << QList<int>{1, 2, 3, 10, 6} << false;
    QTest::newRow("both bonus pools") << 2 << QList<int>{1, 2, 3, 10, 5} << true;
}

// The pools of the two tests below for lottery type `type`.
static LotteryPools testPools(int type)
{
    LotteryPools pools;
    pools.type = type;
    // Types 0, 1 and 3 draw four numbers. The others used here, 2, 5 and 8, draw five, and the
    // rows must supply that many to be accepted.
    pools.numbersDrawn = type == 0 || type == 1 || type == 3 ? 4 : 5;
    pools.minPool = 1;
    pools.maxPool = 49;
    pools.minBonus1 = 1;
    pools.maxBonus1 = 10;
    pools.minBonus2 = 1;
    pools.maxBonus2 = 5;
    return pools;
}

void tst_LotteryDefinition::poolsAcceptDrawings()
{
    QFETCH(int, type);
    QFETCH(QList<int>, numbers);
    QFETCH(bool, accepted);
    QCOMPARE(testPools(type).accepts(numbers), accepted);
}

void tst_LotteryDefinition::poolsFindRepeatedNumbers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("repeats");
    QTest::newRow("all different") << 0 << QList<int>{1, 2, 3, 49} << false;
    QTest::newRow("a main number twice") << 0 << QList<int>{7, 2, 3, 7} << true;
    QTest::newRow("keno, a number twice") << 8 << QList<int>{1, 2, 3, 4, 2} << true;
    // Numbers are compared only within their own drum, so a bonus 1 beside a main 1 is no repeat.
    QTest::newRow("a bonus ball equal to a main number") << 1 << QList<int>{1, 2, 3, 1} << false;
    // Both 9s come from the same drum, where a ball can be drawn only once.
    QTest::newRow("two bonus balls of one drum") << 5 << QList<int>{1, 2, 3, 9, 9} << true;
    QTest::newRow("bonus balls of two drums") << 2 << QList<int>{1, 2, 3, 4, 4} << false;
    // In type 3 each digit is drawn independently, so even three 5s are no repeat.
    QTest::newRow("a digit twice") << 3 << QList<int>{5, 5, 9, 5} << false;
}

void tst_LotteryDefinition::poolsFindRepeatedNumbers()
{
    QFETCH(int, type);
    QFETCH(QList<int>, numbers);
    QFETCH(bool, repeats);
    QCOMPARE(testPools(type).repeats(numbers), repeats);
}

// Runs without a GUI application, so the code tested here must not need widgets.
QTEST_GUILESS_MAIN(tst_LotteryDefinition)
#include "tst_lotterydefinition.moc"
