/*
 * Tests the rules behind the form for entering a drawing: how the boxes, list columns and help
 * texts are named for each type of game, how clipboard text is split over the boxes, and how
 * numbers are sorted and padded. The functions take plain values and return string lists, so no
 * widget is needed and the program runs without a user interface.
 */
#include "main/DrawingEntry.h"
#include "main/Game.h"

#include <QTest>

namespace {

// Splits at each single space: two spaces in a row give an empty entry, and an empty text gives
// one empty entry, not an empty list.
QStringList list(const char *text)
{
    return QString::fromLatin1(text).split(u' ');
}

} // namespace

class TestDrawingEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapeByType_data();
    void shapeByType();
    void clipboard_data();
    void clipboard();
    void sortNumbers();
};

void TestDrawingEntry::shapeByType_data()
{
    QTest::addColumn<int>("type");
    // Counts all boxes in use, bonus balls and extra numbers included, while "played" counts the
    // main numbers alone: 7 and 5 with two bonus balls.
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("played");
    QTest::addColumn<QStringList>("labels");   // of the boxes in use
    QTest::addColumn<QStringList>("headings"); // from column 2 on
    QTest::addColumn<QStringList>("help");

    const QString main = QStringLiteral("Enter a number between 1 and 49");
    const QString bonus1 = QStringLiteral("Enter a number between 1 and 10");
    const QString bonus2 = QStringLiteral("Enter a number between 2 and 12");
    QTest::newRow("standard") << 0 << 6 << 6 << list("1 2 3 4 5 6") << list("1 2 3 4 5 6")
                              << QStringList(6, main);
    QTest::newRow("one bonus ball") << 1 << 7 << 6 << list("1 2 3 4 5 6 BB") << list("1 2 3 4 5 6 BB")
                                    << (QStringList(6, main) << bonus1);
    QTest::newRow("two bonus pools") << 2 << 7 << 5 << list("1 2 3 4 5 B1 B2") << list("1 2 3 4 5 B1 B2")
                                     << (QStringList(5, main) << bonus1 << bonus2);
    // Both bonus balls come from the first bonus pool, so the help text of that pool appears
    // twice.
    QTest::newRow("two bonus balls from one pool")
        << 5 << 7 << 5 << list("1 2 3 4 5 B1 B2") << list("1 2 3 4 5 B1 B2")
        << (QStringList(5, main) << bonus1 << bonus1);
    // The extra numbers are drawn from the main pool: all ten boxes ask for 1 to 49.
    QTest::newRow("four extra numbers") << 14 << 10 << 6 << list("1 2 3 4 5 6 E1 E2 E3 E4")
                                        << list("1 2 3 4 5 6 E1 E2 E3 E4") << QStringList(10, main);
}

void TestDrawingEntry::shapeByType()
{
    QFETCH(int, type);
    QFETCH(int, drawn);
    QFETCH(int, played);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, help);

    Game game;
    game.GameType = type;
    game.GameNumbersDrawn = drawn;
    game.GameNumbersPlayed = played;
    game.GameMinNumber = 1;
    game.GameMaxNumber = 49;
    // Bonus pools are counted from 1, so the entry at index 0 is only a filler.
    game.GameMinBonusNumber = {0, 1, 2};
    game.GameMaxBonusNumber = {0, 10, 12};

    const QStringList allLabels = DrawingEntry::BoxLabels(game);
    QCOMPARE(allLabels.size(), DrawingEntry::BoxCount);
    QCOMPARE(allLabels.mid(0, drawn), labels);
    // The first box past those in use falls back to its plain position: with 7 drawn, index 7
    // reads "8".
    QCOMPARE(allLabels.at(drawn), QString::number(drawn + 1));
    const QStringList allHeadings = DrawingEntry::ListHeadings(game);
    QCOMPARE(allHeadings.mid(0, 2), (QStringList{QString(), QStringLiteral("Date")}));
    QCOMPARE(allHeadings.mid(2), headings);
    QCOMPARE(DrawingEntry::BoxHelpTexts(game), help);
}

void TestDrawingEntry::clipboard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");

    // Without separators each digit fills a box of its own; the next row shows that separated
    // numbers stay whole, leading zero included.
    QTest::newRow("digits one per box") << QStringLiteral("1234") << list("1 2 3 4");
    QTest::newRow("numbers as typed") << QStringLiteral("05 12 23 31 38 44") << list("05 12 23 31 38 44");
    // The text after 33 adds a sixth, empty field behind the five numbers.
    QTest::newRow("dated line with a trailing word")
        << QStringLiteral("3/14: 5,12,33 (x)") << (list("3 14 5 12 33") << QString());
    QTest::newRow("at most 24 boxes") << QString(30, u'7') << QStringList(24, QStringLiteral("7"));
    QTest::newRow("empty clipboard") << QString() << QStringList();
    QTest::newRow("no digits") << QStringLiteral("(x)") << QStringList();
}

void TestDrawingEntry::clipboard()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(DrawingEntry::ParseClipboard(text), fields);
}

void TestDrawingEntry::sortNumbers()
{
    Game game;
    game.GameType = 1;
    game.GameNumbersDrawn = 7;
    // The underscore makes the empty third box visible in the text and is taken out before use.
    const QStringList boxes = list("33 5 _ 12 07 41 2 9").replaceInStrings(QStringLiteral("_"), QString());
    // Main numbers sorted and written with two digits (an empty box reads as 0); the bonus
    // ball keeps its place in the same form, and the boxes beyond keep theirs.
    QCOMPARE(DrawingEntry::SortNumbers(game, boxes), list("00 05 07 12 33 41 02 9"));
    // With 8 drawn and two bonus balls, the last two boxes are both bonus balls: 2 becomes 02 and
    // 9 becomes 09, still in their places behind the six sorted numbers.
    game.GameType = 2;
    game.GameNumbersDrawn = 8;
    QCOMPARE(DrawingEntry::SortNumbers(game, boxes), list("00 05 07 12 33 41 02 09"));
    // This type comes back untouched: order, single digits and the empty box all stay as typed.
    game.GameType = 3;
    QCOMPARE(DrawingEntry::SortNumbers(game, boxes), boxes);
    // A Pick 1 digit stays as typed: "07" would not even fit its one-character box.
    game.GameType = 16;
    game.GameNumbersDrawn = 1;
    QCOMPARE(DrawingEntry::SortNumbers(game, list("7")), list("7"));
}

QTEST_GUILESS_MAIN(TestDrawingEntry)
#include "tst_drawingentry.moc"
