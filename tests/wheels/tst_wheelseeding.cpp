/*
 * Checks the filling of a wheel: each position in a ticket is replaced by the seed at that place
 * in a dash-delimited text. Filling either gives the finished rows or a refusal text with no rows,
 * and the refusal cases pin the exact wording as well as which check speaks first. Smaller tests
 * cover counting seeds, taking a file name out of a list row, and turning tabs into dashes and
 * back. Everything works on strings passed in, so no folders or database are set up.
 */
#include "wheels/WheelSeeding.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace WheelSeeding;

class TestWheelSeeding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The count is the number of dashes plus one, whatever stands between them: "1-2-3-" has three
    // dashes and so four seeds. The empty text is the exception and holds none.
    void seedCount_data()
    {
        QTest::addColumn<QString>("seeds");
        QTest::addColumn<int>("count");
        QTest::newRow("empty box holds none") << "" << 0;
        QTest::newRow("three") << "1-2-3" << 3;
        QTest::newRow("trailing dash is an empty fourth") << "1-2-3-" << 4;
        QTest::newRow("a lone dash is two empty seeds") << "-" << 2;
        QTest::newRow("blanks count as seeds") << " 1 - 2 " << 2;
    }

    void seedCount()
    {
        QFETCH(QString, seeds);
        QFETCH(int, count);
        QCOMPARE(SeedCount(seeds), count);
    }

    void seedCountMessage()
    {
        // The number wanted comes first and the number entered second; swapped arguments would
        // still give a plausible sentence.
        QCOMPARE(SeedCountMessage(10, 9),
                 QStringLiteral("Please enter 10 dash-delimited seeds in the box. You entered 9."));
    }

    void fill_data()
    {
        QTest::addColumn<QStringList>("wheel");
        QTest::addColumn<QString>("seeds");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<QStringList>("results");

        // Position 10 picks the tenth seed, 49, and not a 1 followed by a 0. The second row runs
        // downwards and stays that way, so results keep the ticket's order and are not sorted.
        QTest::newRow("positions pick the seeds as typed")
            << QStringList{u"1-2-3-4-5-10"_s, u"10-9-8-7-6-1"_s} << "5-12-19-23-31-40-41-44-47-49" << 6 << 10
            << QStringList{u"5-12-19-23-31-49"_s, u"49-47-44-41-40-5"_s};
        // The fields read as 2, 3 and 1, which pick 5, 6 and 4. Positions are read this leniently,
        // whereas seeds are held to digits alone.
        QTest::newRow("leading number of a field, fraction dropped")
            << QStringList{u"2.9-3abc- 1"_s} << "4-5-6" << 3 << 3 << QStringList{u"5-6-4"_s};
        // With k 3 the fourth field is cut before repeats are looked for. Otherwise the second 1
        // would have the ticket refused.
        QTest::newRow("a long row is cut") << QStringList{u"1-2-3-1"_s} << "4-5-6" << 3 << 3
                                           << QStringList{u"4-5-6"_s};
        // Blanks and the line end around a seed are trimmed, but the seed goes into the ticket as
        // typed, so 07 does not become 7.
        QTest::newRow("blanks around a seed go, its leading zero stays")
            << QStringList{u"1-2-3"_s} << "07- 8 -9\n" << 3 << 3 << QStringList{u"07-8-9"_s};
        // A wheel without tickets succeeds with no rows. Empty rows alone therefore do not mean a
        // refusal; ok() or the refusal text decides.
        QTest::newRow("no rows") << QStringList{} << "1-2" << 2 << 2 << QStringList{};
    }

    void fill()
    {
        QFETCH(QStringList, wheel);
        QFETCH(QString, seeds);
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(QStringList, results);
        const FillResult result = FillWheel(wheel, seeds, k, v);
        QVERIFY2(result.ok(), qPrintable(result.refusal));
        QCOMPARE(result.rows, results);
    }

    void refusesOutsideThePool_data()
    {
        QTest::addColumn<QStringList>("wheel");
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("refusal");
        const QStringList good{u"1-2-3"_s, u"2-3-4"_s};
        // The first two tickets are good and position 5 is just one above the pool of 4. Tickets
        // are counted from 1 in the message, and one bad ticket stops the whole filling.
        QTest::newRow("position v + 1 on the last row")
            << (good + QStringList{u"1-2-5"_s}) << 4
            << "Ticket 3 of this wheel names position 5, but the wheel has only 4 numbers. Correct the ticket on "
               "the Wheel page; nothing was filled.";
        QTest::newRow("position beyond the seed table")
            << QStringList{u"1-2-100"_s} << 4
            << "Ticket 1 of this wheel names position 100, but the wheel has only 4 numbers. Correct the ticket on "
               "the Wheel page; nothing was filled.";
        // A field that gives no position from 1 upwards is quoted as typed, here "0" and below
        // "x". A number above the pool has its own wording, without quotes.
        QTest::newRow("position 0") << QStringList{u"0-2-3"_s} << 3
                                    << "Ticket 1 of this wheel names position \"0\", but its positions are numbers "
                                       "from 1 to 3. Correct the ticket on the Wheel page; nothing was filled.";
        QTest::newRow("a field without a number") << QStringList{u"1-2-3"_s, u"1-x-3"_s} << 3
                                                  << "Ticket 2 of this wheel names position \"x\", but its positions "
                                                     "are numbers from 1 to 3. Correct the ticket on the Wheel page; "
                                                     "nothing was filled.";
        QTest::newRow("a position twice") << QStringList{u"1-2-3"_s, u"1-3-1"_s} << 3
                                          << "Ticket 2 of this wheel names position 1 twice. Correct the ticket on "
                                             "the Wheel page; nothing was filled.";
        // A short ticket is refused and not filled up, while a long one is cut, as the filling
        // test shows.
        QTest::newRow("a short row") << QStringList{u"1-2"_s} << 3
                                     << "Ticket 1 of this wheel has 2 of the 3 positions of a ticket. Correct the "
                                        "ticket on the Wheel page; nothing was filled.";
        // The tickets are fine here, with positions up to 4. The size of the pool alone causes the
        // refusal, as 99 is the most seeds allowed.
        QTest::newRow("pool above 99 seeds")
            << good << 100 << "This wheel has 100 numbers; a wheel can be filled with at most 99 seeds. Nothing was filled.";
    }

    // A seed that is no whole number of a pool, or repeats another, would fill tickets that
    // cannot be played.
    void refusesSeedsThatCannotBePlayed_data()
    {
        QTest::addColumn<QString>("seeds");
        QTest::addColumn<QString>("refusal");
        // The two endings shared by the expected texts. Each row supplies just the beginning,
        // which names the seed at fault.
        const QString twice = u": the seeds of a wheel must all differ, or its tickets hold a number twice and its "
                              "guarantee is lost. Nothing was filled."_s;
        const QString notWhole = u": each seed is one number of the pool, written in digits alone (\"8\", not \"+8\" "
                                 "or \"8.0\"). Nothing was filled."_s;
        QTest::newRow("8 twice") << u"3-8-8-17-22-29-34-40-45-48"_s << u"Seeds 2 and 3 are both 8"_s + twice;
        // Seeds are compared by value, so 08 and 8 clash although their texts differ. The message
        // shows the value, 8, and gives both places counted from 1.
        QTest::newRow("a leading zero") << u"3-08-7-17-22-29-34-40-45-8"_s << u"Seeds 2 and 10 are both 8"_s + twice;
        QTest::newRow("blanks around a seed") << u"3- 9-7-17-22-29-34-40-9 -1"_s << u"Seeds 2 and 9 are both 9"_s + twice;
        // The form of a seed is checked before repeats: "+8" is called no whole number and not a
        // second 8. The same holds for "8.0" below.
        QTest::newRow("a sign") << u"8-+8-3-4-5-6-7-9-10-11"_s
                                << u"Seed 2, \"+8\", is not a whole number from 0 to 999"_s + notWhole;
        QTest::newRow("a fraction") << u"8-8.0-3-4-5-6-7-9-10-11"_s
                                    << u"Seed 2, \"8.0\", is not a whole number from 0 to 999"_s + notWhole;
        // Seeds 1 and 2 are both empty, and the message names the first alone.
        QTest::newRow("empty seeds") << u"--3-4-5-6-7-9-10-11"_s << u"Seed 1 is empty"_s + notWhole;
        QTest::newRow("an empty last seed") << u"1-2-3-4-5-6-7-8-9-"_s << u"Seed 10 is empty"_s + notWhole;
        // Eight seeds for a pool of ten: the missing ninth is treated as an empty seed, so a short
        // list needs no message of its own here.
        QTest::newRow("too few seeds") << u"1-2-3-4-5-6-7-8"_s << u"Seed 9 is empty"_s + notWhole;
        // The a at the end repeats the first seed, but the text is refused for its form before
        // that can matter.
        QTest::newRow("a word") << u"a-b-c-d-e-f-g-h-i-a"_s
                                << u"Seed 1, \"a\", is not a whole number from 0 to 999"_s + notWhole;
        QTest::newRow("two numbers") << u"1-2 3-4-5-6-7-8-9-10-11"_s
                                     << u"Seed 2, \"2 3\", is not a whole number from 0 to 999"_s + notWhole;
        // The upper limit is 999, so 1000 is the first value beyond it.
        QTest::newRow("beyond any pool") << u"1-2-3-4-5-6-7-8-9-1000"_s
                                         << u"Seed 10, \"1000\", is not a whole number from 0 to 999"_s + notWhole;
    }
    void refusesSeedsThatCannotBePlayed()
    {
        QFETCH(QString, seeds);
        QFETCH(QString, refusal);
        // Both tickets are valid and between them use all ten positions, so a refusal can come
        // only from the seeds.
        const FillResult result = FillWheel({u"1-2-3-4-5-6"_s, u"5-6-7-8-9-10"_s}, seeds, 6, 10);
        QCOMPARE(result.refusal, refusal);
        QVERIFY(result.rows.isEmpty());
    }

    void refusesOutsideThePool()
    {
        QFETCH(QStringList, wheel);
        QFETCH(int, v);
        QFETCH(QString, refusal);
        // The seeds are v copies of 9, which would be refused as repeats. The expected texts speak
        // of the pool or the tickets, so those checks have to run before the seeds are looked at.
        const QString seeds = QStringList(v, QStringLiteral("9")).join(u'-');
        const FillResult result = FillWheel(wheel, seeds, 3, v);
        QCOMPARE(result.refusal, refusal);
        QVERIFY(result.rows.isEmpty());
    }

    void rowTexts_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("fixed");
        // The name is taken from between the square brackets. The fixed text puts a blank in place
        // of "/", turning 3/10 into 3 10, and leaves the brackets and the rest alone.
        QTest::newRow("wheel row") << "10 wheeled suggestions (3 numbers match if 3/10 numbers drawn) [6-10-10-3-3.dat]"
                                   << "6-10-10-3-3.dat"
                                   << "10 wheeled suggestions (3 numbers match if 3 10 numbers drawn) [6-10-10-3-3.dat]";
        // Colon, slash, backslash and semicolon each become one blank, so the length of the text
        // stays the same.
        QTest::newRow("every unfit character") << "a:b/c\\d;e [x]" << "x" << "a b c d e [x]";
        QTest::newRow("no bracket") << "(Select Wheel from this List)" << "" << "(Select Wheel from this List)";
        // An opening bracket with nothing behind it gives an empty name, just like a row without
        // brackets.
        QTest::newRow("bracket last") << "a [" << "" << "a [";
    }

    void rowTexts()
    {
        QFETCH(QString, row);
        QFETCH(QString, fileName);
        QFETCH(QString, fixed);
        QCOMPARE(GetWheelFileName(row), fileName);
        QCOMPARE(FixWheelName(row), fixed);
    }

    void filterSize()
    {
        QCOMPARE(FilterSize(QStringLiteral("6 size wheels")), 6);
        // Two digits show that the whole leading number is read and not just its first character.
        QCOMPARE(FilterSize(QStringLiteral("12 size wheels")), 12);
    }

    void wheelRowsRoundTrip()
    {
        // The lines have six and three fields, so the conversion only swaps tabs and dashes and
        // does not ask for a fixed ticket size. Converting back has to restore the original lines.
        const QStringList lines{u"1\t2\t3\t4\t5\t6"_s, u"1\t7\t8"_s};
        const QStringList rows = WheelRows(lines);
        QCOMPARE(rows, (QStringList{u"1-2-3-4-5-6"_s, u"1-7-8"_s}));
        QCOMPARE(WheelFileLines(rows), lines);
    }
};

QTEST_GUILESS_MAIN(TestWheelSeeding)
#include "tst_wheelseeding.moc"
