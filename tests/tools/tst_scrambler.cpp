/*
 * Checks the number scrambler and the seeded list shuffler through the text they return. The
 * helpers split that text into lines or read it back as sorted integers, so a test can compare
 * what came out whatever order was drawn. The test functions that need a shuffler share one member
 * built from a fixed number. Where an exact text is expected, the packets are either built
 * straight from a given list or sorted.
 */
#include "tools/ListShuffler.h"
#include "tools/Scrambler.h"
#include "tools/SeededShuffle.h"

#include <QTest>

#include <algorithm>

namespace {

// Drops the one empty entry that a closing newline leaves, so "a\nb\n" gives a and b. Splitting an
// empty text yields a single empty string, which is why constLast() has an entry to read and why
// empty results give an empty list.
QStringList lines(const QString &results)
{
    QStringList all = results.split(QLatin1Char('\n'));
    if (all.constLast().isEmpty())
        all.removeLast();
    return all;
}

// Empty fields are skipped, so the closing newline adds no number. A field that is not a number
// would come in as 0, which is what toInt() gives on failure. Duplicates survive the sorting, so a
// comparison with range() shows repeated numbers as well as missing ones.
QList<int> sortedNumbers(const QString &results, const QString &separator = QStringLiteral("\n"))
{
    QList<int> numbers;
    for (const QString &field : results.split(separator, Qt::SkipEmptyParts))
        numbers << field.toInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Both ends are included. With low above high the list is empty, which is how the "none" row below
// gets its numbers from range(1, 0).
QList<int> range(int low, int high)
{
    QList<int> numbers;
    for (int n = low; n <= high; ++n)
        numbers << n;
    return numbers;
}

} // namespace

class TestScrambler : public QObject
{
    Q_OBJECT

    ListShuffler m_shuffler{4711};

private Q_SLOTS:
    // Packets hold `size` numbers each, the last the rest, one a line.
    void packetSizes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("lengths");
        QTest::newRow("6 over 20") << 20 << 6 << QList<int>{6, 6, 6, 2};
        QTest::newRow("25 over 8") << 8 << 25 << QList<int>{8};
        // An exact multiple must not leave an empty packet at the end.
        QTest::newRow("2 over 4") << 4 << 2 << QList<int>{2, 2};
        QTest::newRow("none") << 0 << 6 << QList<int>{};
    }
    void packetSizes()
    {
        QFETCH(int, count);
        QFETCH(int, size);
        QFETCH(QList<int>, lengths);
        QList<int> found;
        // The numbers are all positive, so each dash is a separator and the fields between them
        // count the packet's numbers.
        for (const QString &line : lines(Scrambler::Packets(range(1, count), size, false, false)))
            found << int(line.split(QLatin1Char('-')).size());
        QCOMPARE(found, lengths);
    }

    // Sorting and padding within packets, and the separator put in place of "-" at the end.
    void packetForms()
    {
        const QList<int> numbers{42, 3, 17, 9, 5};
        // The third argument pads and the fourth sorts. Packets are cut before they are sorted:
        // 42, 3, 17 becomes 03-17-42, while 9 and 5 stay in the second packet.
        QCOMPARE(Scrambler::Packets(numbers, 3, true, true), QStringLiteral("03-17-42\n05-09\n"));
        QCOMPARE(Scrambler::Packets(numbers, 3, false, true), QStringLiteral("3-17-42\n5-9\n"));
        QCOMPARE(Scrambler::Packets(numbers, 3, false, false), QStringLiteral("42-3-17\n9-5\n"));
        Scrambler::Options options;
        options.start = 1;
        options.end = 4;
        options.packets = true;
        options.packetSize = 4;
        options.separator = QStringLiteral("\t");
        // One packet of four holds the whole range 1 to 4, so sorting it makes the shuffled result
        // predictable.
        options.sort = true;
        QString message;
        QCOMPARE(Scrambler::Generate(options, m_shuffler, &message), QStringLiteral("1\t2\t3\t4\n"));
    }

    // The whole range once each, whichever way round it is given; a subset keeps the first k
    // of the order; equal ends are refused with the message and no results.
    void generateRanges()
    {
        QString message;
        Scrambler::Options options;
        options.start = 10;
        options.end = 3;
        QCOMPARE(sortedNumbers(Scrambler::Generate(options, m_shuffler, &message)), range(3, 10));
        options.start = 0;
        options.end = 99;
        options.zeroPad = true;
        const QString all = Scrambler::Generate(options, m_shuffler, &message);
        QCOMPARE(lines(all).size(), 100);
        QVERIFY(lines(all).contains(QStringLiteral("07")));
        QCOMPARE(sortedNumbers(all), range(0, 99));
        options.start = 1;
        options.end = 20;
        options.subset = true;
        options.subsetSize = 8;
        const QList<int> subset = sortedNumbers(Scrambler::Generate(options, m_shuffler, &message));
        QCOMPARE(subset.size(), 8);
        // The list is sorted, so a number drawn twice would stand next to its twin.
        QVERIFY(std::adjacent_find(subset.cbegin(), subset.cend()) == subset.cend());
        QVERIFY(subset.constFirst() >= 1 && subset.constLast() <= 20);
        // A subset of none gives empty results without a message, unlike the equal ends below.
        options.subsetSize = 0;
        QCOMPARE(Scrambler::Generate(options, m_shuffler, &message), QString());
        QCOMPARE(message, QString());
        options.start = options.end = 5;
        QCOMPARE(Scrambler::Generate(options, m_shuffler, &message), QString());
        QCOMPARE(message, QStringLiteral("The ending number must be different than the starting number."));
    }

    // The rows stop two short of the amount of numbers in the range: 1 to 10 holds ten and gives 1
    // to 8, while 5 to 6 holds two and gives none, either way round.
    void subsetRows()
    {
        QCOMPARE(Scrambler::SubsetRows(1, 10),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                              QStringLiteral("7"), QStringLiteral("8")}));
        QCOMPARE(Scrambler::SubsetRows(5, 6), QStringList());
        QCOMPARE(Scrambler::SubsetRows(6, 5), QStringList());
    }

    // The seeded shuffler keeps every field as often as it was typed, blanks removed, empty
    // fields included; fewer than two fields are refused.
    void seededShuffle_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("values"); // sorted; empty: refused
        QTest::newRow("a,,b") << QStringLiteral("a,,b")
                              << QStringList{QString(), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("comma at the end")
            << QStringLiteral("1,2,") << QStringList{QString(), QStringLiteral("1"), QStringLiteral("2")};
        QTest::newRow("blanks vanish")
            << QStringLiteral("1, 2 ,3")
            << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        QTest::newRow("inside values too") << QStringLiteral("New York,Paris")
                                           << QStringList{QStringLiteral("NewYork"), QStringLiteral("Paris")};
        QTest::newRow("twice typed, twice given")
            << QStringLiteral("x,x,y")
            << QStringList{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("y")};
        QTest::newRow("one value") << QStringLiteral("abc") << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void seededShuffle()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, values);
        QString message;
        const QString results = SeededShuffle::Shuffle(input, m_shuffler, &message);
        if (values.isEmpty()) {
            QCOMPARE(results, QString());
            QCOMPARE(message, QStringLiteral(
                                  "Unable to continue: you need at least two values, separated by commas."));
            return;
        }
        // Checked first because removeLast() below takes an entry away unseen. Just that one may
        // go: an empty line elsewhere is a field that was typed empty, as in "a,,b", and skipping
        // all empty parts would lose it.
        QVERIFY(results.endsWith(QLatin1Char('\n')));
        QStringList found = results.split(QLatin1Char('\n'));
        found.removeLast();
        found.sort();
        QCOMPARE(found, values);
        // Refused rows have returned above, so "abc", three characters long but a single value,
        // does not get here.
        QCOMPARE(SeededShuffle::CanStart(input), input.size() >= 3);
    }
};

QTEST_GUILESS_MAIN(TestScrambler)
#include "tst_scrambler.moc"
