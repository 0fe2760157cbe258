/*
 * Checks the texts that DrawingValidation returns for a row of typed boxes: numbers outside their
 * pool, repeated numbers and equal bonus balls. The range and duplicate checks are data-driven:
 * the _data method lists a lottery type, the boxes as one string and the messages expected, and
 * the test of the same name runs once per row. Messages are compared as whole lists, so their
 * number and order count as well as their wording. The small builders at the top hold that
 * wording, so a changed text is mended in one place.
 */
#include "main/DrawingValidation.h"
#include "main/Game.h"

#include <QTest>

namespace {

// A lottery of `type` drawing `drawn` numbers from 1 to 49, bonus pool 1 from 1 to 10 and
// bonus pool 2 from 1 to 12.
Game lottery(int type, int drawn)
{
    Game game;
    game.GameType = type;
    game.GameNumbersDrawn = drawn;
    game.GameMinNumber = 1;
    game.GameMaxNumber = 49;
    // The bonus arrays are indexed by pool number, with entry 0 as a filler, so pool 2 reads its 1
    // and 12 from index 2.
    game.GameMinBonusNumber = {0, 1, 1};
    game.GameMaxBonusNumber = {0, 10, 12};
    return game;
}

QString low(const QString &text, int bound)
{
    return QStringLiteral(
               "You entered a number (\"%1\") that is lower than the lowest number allowed (\"%2\").")
        .arg(text)
        .arg(bound);
}

QString high(const QString &text, int bound)
{
    return QStringLiteral(
               "You entered a number (\"%1\") that is higher than the highest number allowed (\"%2\").")
        .arg(text)
        .arg(bound);
}

QString highBonus(const QString &text, int bound)
{
    return QStringLiteral("You entered a bonus ball number (\"%1\") that is higher than the highest number "
                          "allowed (\"%2\").")
        .arg(text)
        .arg(bound);
}

QString lowBonus(const QString &text, int bound)
{
    return QStringLiteral("You entered a bonus ball number (\"%1\") that is lower than the lowest number "
                          "allowed (\"%2\").")
        .arg(text)
        .arg(bound);
}

QString duplicate(const QString &text)
{
    return QStringLiteral("You entered numbers with duplicate values (%1).").arg(text);
}

QStringList split(const char *boxes)
{
    // One entry per single space: two spaces in a row would make an empty box.
    return QString::fromLatin1(boxes).split(u' ');
}

} // namespace

class TestDrawingValidation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void range_data();
    void range();
    void duplicates_data();
    void duplicates();
    void bonusBalls();
};

void TestDrawingValidation::range_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("expected");

    // 50 and 60 both exceed 49, but just the first of them is named, and the low message comes
    // before the high one. 07 passes, so a leading zero does no harm.
    QTest::newRow("first low and first high main number only")
        << 0 << split("00 12 50 60 07 33")
        << QStringList{low(QStringLiteral("00"), 1), high(QStringLiteral("50"), 49)};
    QTest::newRow("bounds pass") << 0 << split("1 12 49 20 7 33") << QStringList();
    QTest::newRow("type 1 bonus above its pool")
        << 1 << split("1 2 3 4 5 6 11") << QStringList{highBonus(QStringLiteral("11"), 10)};
    QTest::newRow("type 1 bonus is not a main number")
        << 1 << split("1 2 3 4 5 6 49") << QStringList{highBonus(QStringLiteral("49"), 10)};
    // Boxes 6 and 7 are the bonus balls: 11 exceeds the 10 of pool 1, and 0 lies below the 1 of
    // pool 2. Each gets a message of its own.
    QTest::newRow("type 2 each bonus against its own pool")
        << 2 << split("1 2 3 4 5 11 0")
        << QStringList{highBonus(QStringLiteral("11"), 10), lowBonus(QStringLiteral("0"), 1)};
    QTest::newRow("type 2 second bonus within pool 2") << 2 << split("1 2 3 4 5 9 12") << QStringList();
    // The same boxes as in the row above, where 12 passed in pool 2; type 5 measures both balls
    // against pool 1 and its limit of 10.
    QTest::newRow("type 5 both bonus balls against pool 1")
        << 5 << split("1 2 3 4 5 9 12") << QStringList{highBonus(QStringLiteral("12"), 10)};
    QTest::newRow("type 7 extra number is a main number")
        << 7 << split("1 2 3 4 5 6 50") << QStringList{high(QStringLiteral("50"), 49)};
    QTest::newRow("keno tests every box")
        << 6 << split("1 2 3 4 5 6 0") << QStringList{low(QStringLiteral("0"), 1)};
    // Numbers beyond any whole number are higher or lower than the pool, never wrapped around.
    QTest::newRow("beyond the largest whole number")
        << 0 << split("1 2 3 4 5 99999999999")
        << QStringList{high(QStringLiteral("99999999999"), 49)};
    QTest::newRow("below the smallest whole number")
        << 0 << split("-99999999999 2 3 4 5 6")
        << QStringList{low(QStringLiteral("-99999999999"), 1)};
}

void TestDrawingValidation::range()
{
    QFETCH(int, type);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, expected);
    // The number of boxes becomes the numbers drawn, so a row sets the size of its lottery just by
    // its boxes.
    QCOMPARE(DrawingValidation::RangeMessages(lottery(type, int(boxes.size())), boxes), expected);
}

void TestDrawingValidation::duplicates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("distinct") << 0 << split("1 2 3 4 5 6") << QStringList();
    // 05 and 5 are one number, compared by value; the message keeps the spelling of the earlier
    // box.
    QTest::newRow("named as the first box shows it")
        << 0 << split("05 9 5 4 1 2") << QStringList{duplicate(QStringLiteral("05"))};
    QTest::newRow("three times gives two messages")
        << 0 << split("12 12 12 1 2 3")
        << QStringList{duplicate(QStringLiteral("12")), duplicate(QStringLiteral("12"))};
    // The 30s come first in the boxes, yet the 4 comes first in the messages: their order follows
    // the value, not the box.
    QTest::newRow("smaller value first")
        << 0 << split("30 30 4 4 1 2")
        << QStringList{duplicate(QStringLiteral("4")), duplicate(QStringLiteral("30"))};
    QTest::newRow("bonus ball may equal a main number") << 1 << split("1 2 3 4 5 6 6") << QStringList();
    QTest::newRow("extra number must differ")
        << 7 << split("1 2 3 4 5 6 6") << QStringList{duplicate(QStringLiteral("6"))};
    QTest::newRow("digits may repeat") << 3 << split("7 7 7") << QStringList();
}

void TestDrawingValidation::duplicates()
{
    QFETCH(int, type);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, expected);
    QCOMPARE(DrawingValidation::DuplicateMessages(lottery(type, int(boxes.size())), boxes), expected);
}

void TestDrawingValidation::bonusBalls()
{
    const QString different = QStringLiteral("This lottery requires the two bonus balls to be different.");
    // 7 and 07 are equal by value. Type 2, whose two balls come from separate pools, accepts an
    // equal pair below.
    QCOMPARE(DrawingValidation::BonusBallMessages(lottery(5, 7), split("1 2 3 4 5 7 07")),
             QStringList{different});
    QVERIFY(DrawingValidation::BonusBallMessages(lottery(5, 7), split("1 2 3 4 5 7 8")).isEmpty());
    QVERIFY(DrawingValidation::BonusBallMessages(lottery(2, 7), split("1 2 3 4 5 7 7")).isEmpty());
}

QTEST_GUILESS_MAIN(TestDrawingValidation)
#include "tst_drawingvalidation.moc"
