/*
 * Checks the calculators by their results: lottery odds, weekday masks, permutations,
 * combinations, set operations on number lists, and date figures. The two generators write to an
 * in-memory buffer, with a StopToken that can end the run by a StopSignal and a Progress that
 * reports it; the helpers at the top make such a run and hand back its lines. The forecast of a
 * combination run, its lines and bytes, is held against what the run really writes. Expected
 * figures are written in US English form, so the locale is set before the first test.
 */
#include "platform/Worker.h"
#include "support/TestLocale.h"
#include "tools/calculators/BooleanCalc.h"
#include "tools/calculators/CalculatorRun.h"
#include "tools/calculators/Combinations.h"
#include "tools/calculators/DateFacts.h"
#include "tools/calculators/LotteryOdds.h"
#include "tools/calculators/Permutations.h"
#include "tools/calculators/WeekdayMask.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Prepares and runs `choices` to the end and returns the lines written. Empty parts are dropped
// because the output ends with a newline, which would otherwise add an empty last line.
QStringList combinationLines(const Combinations::Choices &choices, qint64 *count = nullptr)
{
    const Combinations::Run run = Combinations::Prepare(choices);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    StopToken stop;
    CalculatorRun::Progress progress;
    const qint64 written = Combinations::Generate(run, out, stop, progress);
    if (count)
        *count = written;
    // QVERIFY and QCOMPARE leave the enclosing function with a bare return, which does not compile
    // in one that returns a list, hence the lambda. A failure here is recorded, but only the
    // lambda ends and the lines are still returned.
    [&] {
        QVERIFY(progress.isFinished());
        QCOMPARE(progress.currentLine.load(), written);
    }();
    return QString::fromUtf8(out.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The columns of a table of runs: numbers per line, the range, the set and the sum bounds.
void addRunColumns()
{
    // fetchedChoices() fetches these columns by name and type, so a change must be made in both
    // places. Rows give their values in this order, after the columns a table added before the
    // call and ahead of those it adds later.
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
}

// The choices of the current row of such a table: `pickDigits` above 0 for a digit run; a
// null set or low bound leaves that filter unticked.
Combinations::Choices fetchedChoices(int pickDigits)
{
    QFETCH(int, k);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, set);
    QFETCH(QString, low);
    QFETCH(QString, high);
    Combinations::Choices choices;
    choices.pick = pickDigits > 0;
    choices.pickDigits = pickDigits;
    choices.numbersPerLine = k;
    choices.rangeStart = start;
    choices.rangeEnd = end;
    // Null and empty differ here: an empty text that is not null still ticks the filter, as a user
    // does who ticks the box and types nothing.
    choices.setFilter = !set.isNull();
    choices.setText = set;
    choices.sumFilter = !low.isNull();
    choices.sumLowText = low;
    choices.sumHighText = high;
    return choices;
}

// As combinationLines(), for the arrangements of `seed`. Generate() takes the separator as a
// function that it calls during the run, so the fixed text is wrapped in a lambda. A seed that is
// refused writes nothing and gives an empty list with a count of 0.
QStringList permutationLines(const QString &seed, const QString &separator, qint64 *count = nullptr)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    StopToken stop;
    CalculatorRun::Progress progress;
    const qint64 written = Permutations::Generate(
        seed, [separator] { return separator; }, out, stop, progress);
    if (count)
        *count = written;
    return QString::fromUtf8(out.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with "_data" fills the table for the
// slot of the same name without it. A QFETCH must name a column of that table with the same type,
// or the test aborts.
class TestCalculators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    // N numbers in the range, k drawn, m matched. The odds are C(N,k) divided by C(k,m) *
    // C(N-k,k-m), rounded to a whole number. For 59/6 with five matched that is 45,057,474 / (6 *
    // 53) = 141,690.2, shown as 1:141,690; with one matched it is 2.6, shown as 1:3; for 9/4 with
    // none it is 126 / 5 = 25.2, shown as 1:25.
    void lottoOdds_data()
    {
        QTest::addColumn<int>("N");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("m");
        QTest::addColumn<QString>("shown");
        QTest::newRow("59/6 all") << 59 << 6 << 6 << u"1:45,057,474"_s;
        QTest::newRow("59/6 five") << 59 << 6 << 5 << u"1:141,690"_s;
        QTest::newRow("59/6 one rounds up") << 59 << 6 << 1 << u"1:3"_s;
        QTest::newRow("59/6 none") << 59 << 6 << 0 << u"1:2"_s;
        QTest::newRow("49/6 all") << 49 << 6 << 6 << u"1:13,983,816"_s;
        QTest::newRow("99/8 all") << 99 << 8 << 8 << u"1:171,200,862,756"_s;
        QTest::newRow("9/4 none") << 9 << 4 << 0 << u"1:25"_s;
    }
    void lottoOdds()
    {
        QFETCH(int, N);
        QFETCH(int, k);
        QFETCH(int, m);
        QFETCH(QString, shown);
        QCOMPARE(LotteryOdds::LottoOdds(N, k, m), shown);
    }

    // Counts that cannot occur give a sentence, never a figure.
    void impossibleOdds()
    {
        // Eight of nine numbers drawn leave just one undrawn, so a line of eight matches at least
        // seven: six cannot occur.
        QVERIFY(!LotteryOdds::Possible(9, 8, 6));
        QVERIFY(LotteryOdds::Possible(9, 8, 7));
        QVERIFY(!LotteryOdds::LottoOdds(9, 8, 0).startsWith(QStringLiteral("1:")));
        QVERIFY(LotteryOdds::LottoOdds(9, 8, 0).startsWith(QStringLiteral("Impossible")));
        QVERIFY(LotteryOdds::LottoOdds(49, 6, 7).startsWith(QStringLiteral("Impossible")));
        // Seven matches come from 8 of the 9 possible draws, and 9 / 8 rounds to 1. The remaining
        // draw matches all eight, hence 1:9 below.
        QCOMPARE(LotteryOdds::LottoOdds(9, 8, 7), QStringLiteral("1:1"));
        QCOMPARE(LotteryOdds::LottoOdds(9, 8, 8), QStringLiteral("1:9"));
        // The first argument is the number of values a place can take, the second the number of
        // places: 10^8 here, 3^3 = 27 below.
        QCOMPARE(LotteryOdds::PickOdds(10, 8), QStringLiteral("1:100,000,000"));
        QCOMPARE(LotteryOdds::PickOdds(3, 3), QStringLiteral("1:27"));
        QCOMPARE(LotteryOdds::MatchRows(4), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    }

    // Day d, counted from Sunday as 0, sets bit d of the mask. Monday, Wednesday and Friday give 2
    // + 8 + 32 = 42, and all seven days give 127.
    void weekdayMask_data()
    {
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<int>("mask");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("Sunday") << QList<int>{0} << 1;
        QTest::newRow("Saturday") << QList<int>{6} << 64;
        QTest::newRow("Mon Wed Fri") << QList<int>{1, 3, 5} << 42;
        QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6} << 127;
    }
    void weekdayMask()
    {
        QFETCH(QList<int>, days);
        QFETCH(int, mask);
        std::array<bool, 7> ticked{};
        for (int d : days)
            ticked[std::size_t(d)] = true;
        QCOMPARE(WeekdayMask::Mask(ticked), mask);
    }

    // Equal characters are not told apart, so "aab" has 3!/2! = 3 lines and "1111" only one. The
    // blanks around a seed are cut off before its length is judged: " ab " counts as two
    // characters and gives nothing. The lines come in sorted order whatever the order typed, so
    // "ab1" begins with the digit.
    void permutations_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("abc") << u"ABC"_s << u"-"_s << QStringList{u"A-B-C"_s, u"A-C-B"_s, u"B-A-C"_s,
                                                                  u"B-C-A"_s, u"C-A-B"_s, u"C-B-A"_s};
        QTest::newRow("aab") << u"aab"_s << u"-"_s << QStringList{u"a-a-b"_s, u"a-b-a"_s, u"b-a-a"_s};
        QTest::newRow("1111") << u"1111"_s << u"-"_s << QStringList{u"1-1-1-1"_s};
        QTest::newRow("nothing") << u"abc"_s << u""_s
                                 << QStringList{u"abc"_s, u"acb"_s, u"bac"_s, u"bca"_s, u"cab"_s, u"cba"_s};
        QTest::newRow("tab trimmed") << u"  ab1 "_s << u"\t"_s
                                     << QStringList{u"1\ta\tb"_s, u"1\tb\ta"_s, u"a\t1\tb"_s,
                                                    u"a\tb\t1"_s, u"b\t1\ta"_s, u"b\ta\t1"_s};
        QTest::newRow("too short") << u" ab "_s << u"-"_s << QStringList{};
    }
    void permutations()
    {
        QFETCH(QString, seed);
        QFETCH(QString, separator);
        QFETCH(QStringList, lines);
        qint64 count = -1;
        QCOMPARE(permutationLines(seed, separator, &count), lines);
        QCOMPARE(count, qint64(lines.size()));
    }

    // Nine distinct characters: every arrangement once, in order, with the writing phase's
    // progress text; a stop before the writing leaves the output empty.
    void permutationsOfNine()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        StopToken stop;
        CalculatorRun::Progress progress;
        QString separatorAskedIn;
        const qint64 count = Permutations::Generate(
            QStringLiteral("123456789"),
            [&] {
                // Generate() asks for the separator in the middle of its run. The status is noted
                // at that moment to prove that the checking phase was already announced and the
                // writing had not begun.
                separatorAskedIn = progress.status.get();
                return QStringLiteral("-");
            },
            out, stop, progress);
        // 9! = 362,880 arrangements.
        QCOMPARE(count, qint64(362880));
        QCOMPARE(separatorAskedIn, QStringLiteral("Checking and optimizing, please wait..."));
        // The text is not renewed for each item: the last one names 362,000 although 880 more
        // items followed.
        QCOMPARE(progress.status.get(), QStringLiteral("Formatting and writing item 362,000..."));
        const QList<QByteArray> lines = out.data().split('\n');
        QCOMPARE(lines.first(), QByteArray("1-2-3-4-5-6-7-8-9"));
        // The output ends with a newline, so the split leaves an empty last element and the last
        // arrangement is the one before it.
        QCOMPARE(lines.at(lines.size() - 2), QByteArray("9-8-7-6-5-4-3-2-1"));

        QBuffer stopped;
        stopped.open(QIODevice::WriteOnly);
        CalculatorRun::Progress second;
        // The same token served the finished run above, so the request must not come earlier. The
        // second run gets a Progress of its own because the first is already marked as finished.
        stop.requestStop();
        QVERIFY_THROWS_EXCEPTION(
            StopSignal, Permutations::Generate(
                            QStringLiteral("abcdefg"), [] { return QString(); }, stopped, stop, second));
        QVERIFY(stopped.data().isEmpty());
        QVERIFY(!second.isFinished());
    }

    // Seconds() takes a start and an end in sixtieths of a second: 100 to 130 is 30 / 60 = 0.5,
    // and 2 / 60 is shown as 0.0. CanStart() accepts three characters but refuses two and ten.
    void runFigures()
    {
        QCOMPARE(CalculatorRun::Seconds(100, 130), QStringLiteral("0.5"));
        QCOMPARE(CalculatorRun::Seconds(0, 2), QStringLiteral("0.0"));
        QCOMPARE(CalculatorRun::Seconds(0, 90), QStringLiteral("1.5"));
        QCOMPARE(CalculatorRun::Count(1234567), QStringLiteral("1,234,567"));
        QCOMPARE(CalculatorRun::Count(0), QStringLiteral("0"));
        QVERIFY(Permutations::CanStart(QStringLiteral("abc")));
        QVERIFY(!Permutations::CanStart(QStringLiteral("ab")));
        QVERIFY(!Permutations::CanStart(QStringLiteral("abcdefghij")));
    }

    void combinations_data()
    {
        addRunColumns();
        QTest::addColumn<QStringList>("lines");
        // A default-made QString is null, which fetchedChoices() takes as unticked; an empty
        // literal would tick the filter.
        const QString off; // a filter left unticked
        QTest::newRow("1 to 5 taken 3")
            << 3 << 1 << 5 << off << off << off
            << QStringList{u"1-2-3"_s, u"1-2-4"_s, u"1-2-5"_s, u"1-3-4"_s, u"1-3-5"_s,
                           u"1-4-5"_s, u"2-3-4"_s, u"2-3-5"_s, u"2-4-5"_s, u"3-4-5"_s};
        QTest::newRow("from 0") << 3 << 0 << 4 << off << off << off
                                << QStringList{u"0-1-2"_s, u"0-1-3"_s, u"0-1-4"_s, u"0-2-3"_s, u"0-2-4"_s,
                                               u"0-3-4"_s, u"1-2-3"_s, u"1-2-4"_s, u"1-3-4"_s, u"2-3-4"_s};
        QTest::newRow("whole range") << 6 << 1 << 6 << off << off << off << QStringList{u"1-2-3-4-5-6"_s};
        QTest::newRow("set of 5") << 2 << 1 << 6 << u" 5 "_s << off << off
                                  << QStringList{u"1-5"_s, u"2-5"_s, u"3-5"_s, u"4-5"_s, u"5-6"_s};
        // Zero counts as a number of the set like any other: only the C(4,2) = 6 lines that hold
        // it remain.
        QTest::newRow("set of 0") << 3 << 0 << 4 << u"0"_s << off << off
                                  << QStringList{u"0-1-2"_s, u"0-1-3"_s, u"0-1-4"_s,
                                                 u"0-2-3"_s, u"0-2-4"_s, u"0-3-4"_s};
        QTest::newRow("set with blanks")
            << 3 << 1 << 5 << u" 1 , 5"_s << off << off << QStringList{u"1-2-5"_s, u"1-3-5"_s, u"1-4-5"_s};
        // Naming 5 twice asks for two places holding a set number, which no line can offer, as its
        // numbers are distinct.
        QTest::newRow("set naming 5 twice") << 3 << 1 << 5 << u"5,5"_s << off << off << QStringList{};
        QTest::newRow("sum 6 to 6") << 3 << 1 << 5 << off << u"6"_s << u"6"_s << QStringList{u"1-2-3"_s};
        // Bounds typed the wrong way round are exchanged, so sums of 8 and 9 pass: 1+3+4 and
        // 2+3+4.
        QTest::newRow("sum typed high first")
            << 3 << 0 << 4 << off << u"9"_s << u"8"_s << QStringList{u"1-3-4"_s, u"2-3-4"_s};
        // The filter is ticked, but an empty low bound with a high bound of 0 does not limit the
        // sum, so all C(3,2) = 3 lines stay.
        QTest::newRow("sum of zeros is off")
            << 2 << 1 << 3 << off << u""_s << u"0"_s << QStringList{u"1-2"_s, u"1-3"_s, u"2-3"_s};
    }
    void combinations()
    {
        QFETCH(QStringList, lines);
        const Combinations::Choices choices = fetchedChoices(0);
        qint64 count = -1;
        QCOMPARE(combinationLines(choices, &count), lines);
        QCOMPARE(count, qint64(lines.size()));
        const Combinations::Output expected = Combinations::Expected(Combinations::Prepare(choices));
        QCOMPARE(expected.lines, count);
        // Each line ends with a newline, the last one too: the single line "1-2-3" is 6 bytes. The
        // text is plain ASCII, so characters and bytes are the same number. A run without lines is
        // 0 bytes, not 1.
        QCOMPARE(expected.bytes, lines.isEmpty() ? 0 : qint64(lines.join(u'\n').size() + 1));
    }

    // What a run will write, worked out before it starts, is what it writes: lines and bytes,
    // over numbers of one and two digits, from 0 or 1, digit runs, and both filters.
    void expectedOutput_data()
    {
        QTest::addColumn<int>("pickDigits"); // 0: a lotto run
        addRunColumns();
        const QString off;
        QTest::newRow("4 of 1 to 20") << 0 << 4 << 1 << 20 << off << off << off;
        QTest::newRow("3 of 0 to 25, set and sum") << 0 << 3 << 0 << 25 << u"7,12"_s << u"20"_s << u"40"_s;
        QTest::newRow("5 of 1 to 30, sum") << 0 << 5 << 1 << 30 << off << u"60"_s << u"90"_s;
        QTest::newRow("5 of 1 to 30, set out of range") << 0 << 5 << 1 << 30 << u"31"_s << off << off;
        // Digit runs leave k and the range at 0; pickDigits alone gives the length of their lines.
        QTest::newRow("pick 4") << 4 << 0 << 0 << 0 << off << off << off;
        QTest::newRow("pick 4, set") << 4 << 0 << 0 << 0 << u"1,1,9"_s << off << off;
        QTest::newRow("pick 5, set and sum") << 5 << 0 << 0 << 0 << u"0,3"_s << u"10"_s << u"25"_s;
    }
    void expectedOutput()
    {
        QFETCH(int, pickDigits);
        const Combinations::Run run = Combinations::Prepare(fetchedChoices(pickDigits));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        StopToken stop;
        CalculatorRun::Progress progress;
        // The whole output is held in memory, so the rows of this table must stay small: 4 of 1 to
        // 20 is C(20,4) = 4,845 lines.
        const qint64 written = Combinations::Generate(run, out, stop, progress);
        const Combinations::Output expected = Combinations::Expected(run);
        QCOMPARE(expected.lines, written);
        QCOMPARE(expected.bytes, out.size());
    }

    // The figures of runs too large to write in a test: 6 of 49 and 10 of 99.
    void expectedOutputOfLargeRuns()
    {
        Combinations::Choices sixOf49;
        sixOf49.numbersPerLine = 6;
        sixOf49.rangeEnd = 49;
        const Combinations::Output lotto = Combinations::Expected(Combinations::Prepare(sixOf49));
        QCOMPARE(lotto.lines, qint64(13983816));
        // Each number stands in C(48,5) = 1,712,304 lines, and the numbers 1 to 49 have 9 + 40 * 2
        // = 89 digits together, which makes 152,395,056 digits. Five dashes and a newline for each
        // of the 13,983,816 lines add 83,902,896.
        QCOMPARE(lotto.bytes, qint64(236297952)); // C(48,5) * 89 digits + 6 per line
        // Sizes are shown in decimal units, 1 MB being 1,000,000 bytes.
        QCOMPARE(CalculatorRun::Size(lotto.bytes), QStringLiteral("236.3 MB"));
        Combinations::Choices tenOf99;
        tenOf99.numbersPerLine = 10;
        tenOf99.rangeEnd = 99;
        const Combinations::Output wide = Combinations::Expected(Combinations::Prepare(tenOf99));
        QCOMPARE(wide.lines, qint64(15579278510796LL));
        // A line of ten two-digit numbers takes 20 digits, 9 dashes and a newline, 30 bytes. Lines
        // with numbers below 10 are shorter, which brings the average to about 29.1.
        QVERIFY(wide.bytes > 29 * wide.lines && wide.bytes < 30 * wide.lines);
        QCOMPARE(CalculatorRun::Size(850), QStringLiteral("850 bytes"));
    }

    // Digit runs, the names the save dialog offers, the refusal of k above the range and
    // the 64-bit line count.
    void combinationRuns()
    {
        Combinations::Choices pick;
        pick.pick = true;
        pick.pickDigits = 3;
        const QStringList digits = combinationLines(pick);
        // Digits may repeat, so there are 10^3 lines, and they run like a counter with leading
        // zeros: the line at index 7 is 0-0-7.
        QCOMPARE(digits.size(), 1000);
        QCOMPARE(digits.at(7), QStringLiteral("0-0-7"));
        QCOMPARE(digits.last(), QStringLiteral("9-9-9"));
        pick.setFilter = true;
        pick.setText = QStringLiteral("1,2");
        pick.pickDigits = 3;
        const QStringList filtered = combinationLines(pick);
        // With the set 1,2 a line passes by how many of its places hold a set number, not by
        // holding both numbers. 1-1-0 has two such places and passes without a 2, while 1-2-2 has
        // three and is dropped.
        QVERIFY(filtered.contains(QStringLiteral("1-1-0")));
        QVERIFY(!filtered.contains(QStringLiteral("1-2-2")));

        Combinations::Choices choices;
        Combinations::Run run = Combinations::Prepare(choices);
        QCOMPARE(Combinations::SuggestedName(choices, run), QStringLiteral("5 numbers from 1 to 36.txt"));
        // The untouched choices are 5 numbers from 1 to 36, and C(36,5) = 376,992.
        QCOMPARE(Combinations::Examined(run), qint64(376992));
        QVERIFY(!Combinations::Refusal(run));
        choices.rangeStart = 0;
        choices.sumFilter = true; // both bounds empty: off, no mark
        run = Combinations::Prepare(choices);
        // Starting at 0 adds a number to the range: 0 to 36 makes 37.
        QCOMPARE(run.N, 37);
        QVERIFY(!run.constrainedSum);
        QCOMPARE(Combinations::SuggestedName(choices, run), QStringLiteral("5 numbers from 0 to 36.txt"));
        choices.setFilter = true; // ticked and empty: marked, yet no filter
        run = Combinations::Prepare(choices);
        QVERIFY(!run.constrained);
        QCOMPARE(Combinations::SuggestedName(choices, run),
                 QStringLiteral("5 numbers from 0 to 36 (constrained).txt"));
        // `pick` still carries the set filter from above, and a ticked one would mark the
        // suggested name as constrained.
        pick.setFilter = false;
        pick.pickDigits = 4;
        QCOMPARE(Combinations::SuggestedName(pick, Combinations::Prepare(pick)),
                 QStringLiteral("Pick 4 numbers from 0 to 9.txt"));

        // Ten different numbers cannot be taken from a range that ends at 5, so Refusal() must
        // give a reason, while for the default run above it gave none.
        Combinations::Choices tooMany;
        tooMany.numbersPerLine = 10;
        tooMany.rangeEnd = 5;
        QVERIFY(Combinations::Refusal(Combinations::Prepare(tooMany)));
        Combinations::Choices wide;
        wide.numbersPerLine = 10;
        wide.rangeEnd = 99;
        // Without a filter the lines examined are the lines written, so this is the C(99,10) that
        // Expected() gives for the same choices. It is far beyond 32 bits, which is why the counts
        // are qint64.
        QCOMPARE(Combinations::Examined(Combinations::Prepare(wide)), qint64(15579278510796LL));
    }

    // A stop request ends the run at its next step: the lines written so far stay, and no
    // done flag is raised.
    void combinationStop()
    {
        const Combinations::Run run = Combinations::Prepare({});
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        StopToken stop;
        // The request is made before the run begins, so the first check meets it and the current
        // line is still 0 when StopSignal arrives.
        stop.requestStop();
        CalculatorRun::Progress progress;
        QVERIFY_THROWS_EXCEPTION(StopSignal, Combinations::Generate(run, out, stop, progress));
        QVERIFY(!progress.isFinished());
        QCOMPARE(progress.currentLine.load(), qint64(0));
    }

    // Digits are kept as typed, leading zeros included, and whatever stands between two numbers
    // becomes one dash, however long it is. Signs and points are separators too: "-7" becomes 7,
    // and "3.5" becomes the two numbers 3 and 5. Nothing is put before the first number or after
    // the last.
    void booleanConvert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("converted");
        QTest::newRow("blanks and commas") << u"05, 12 ,33"_s << u"05-12-33"_s;
        QTest::newRow("doubled") << u"1;;2"_s << u"1-2"_s;
        QTest::newRow("point") << u"3.5"_s << u"3-5"_s;
        QTest::newRow("minus") << u"-7"_s << u"7"_s;
        QTest::newRow("trailing comma") << u"12, 13,"_s << u"12-13"_s;
        QTest::newRow("none") << u"none"_s << u""_s;
    }
    void booleanConvert()
    {
        QFETCH(QString, text);
        QFETCH(QString, converted);
        QCOMPARE(BooleanCalc::ConvToTabDelimited(text), converted);
    }

    // The operands are treated as sets, so order and repeats do not matter, and the result is
    // listed in ascending order. NAND and NOR are the rest of the range from lowest to highest:
    // with 3-4 in both lists, NAND over 1 to 10 gives the other eight numbers. An empty result is
    // the text "[No output]" and no error. A 0 is left out without complaint when the range begins
    // at 1.
    void booleanCalculate_data()
    {
        QTest::addColumn<QString>("op1");
        QTest::addColumn<QString>("op2");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("result");
        const QString a = QStringLiteral("1 2 3 4");
        const QString b = QStringLiteral("3, 4, 5, 6");
        QTest::newRow("AND") << a << b << 1 << 10 << u"AND"_s << u"3-4"_s;
        QTest::newRow("NAND") << a << b << 1 << 10 << u"NAND"_s << u"1-2-5-6-7-8-9-10"_s;
        QTest::newRow("NOR") << a << b << 1 << 10 << u"NOR"_s << u"7-8-9-10"_s;
        QTest::newRow("OR") << a << b << 1 << 10 << u"OR"_s << u"1-2-3-4-5-6"_s;
        QTest::newRow("XOR") << a << b << 1 << 10 << u"XOR"_s << u"1-2-5-6"_s;
        QTest::newRow("empty AND") << u""_s << u""_s << 0 << 51 << u"AND"_s << u"[No output]"_s;
        QTest::newRow("repeats once") << u"5 5 5"_s << u"5"_s << 0 << 51 << u"XOR"_s << u"[No output]"_s;
        QTest::newRow("trailing comma adds no 0")
            << u"12, 13,"_s << u""_s << 0 << 51 << u"OR"_s << u"12-13"_s;
        QTest::newRow("ascending") << u"9 1 5"_s << u""_s << 0 << 51 << u"OR"_s << u"1-5-9"_s;
        QTest::newRow("0 outside from 1") << u"0 3"_s << u""_s << 1 << 51 << u"OR"_s << u"3"_s;
        QTest::newRow("0 listed from 0") << u"0 3"_s << u""_s << 0 << 51 << u"OR"_s << u"0-3"_s;
        QTest::newRow("leading zeros") << u"007"_s << u""_s << 0 << 51 << u"OR"_s << u"7"_s;
    }
    void booleanCalculate()
    {
        QFETCH(QString, op1);
        QFETCH(QString, op2);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(QString, operation);
        QFETCH(QString, result);
        const BooleanCalc::Result r = BooleanCalc::Calculate(op1, op2, lowest, highest, operation);
        // Checked first because a refused list leaves the text empty: the failure then shows the
        // reason and not just a missing result.
        QCOMPARE(r.error, QString());
        QCOMPARE(r.text, result);
    }

    // A number without an entry is refused by name; the whole range for NOR of nothing.
    void booleanRefusals()
    {
        // 60 lies above the highest number, 51. The message must name both the operand and the
        // number, and the same list passes below once the range reaches 60.
        BooleanCalc::Result r =
            BooleanCalc::Calculate(QStringLiteral("3 60"), {}, 0, 51, QStringLiteral("OR"));
        QVERIFY(r.text.isEmpty());
        QVERIFY(r.error.contains(QStringLiteral("Operator 1")) && r.error.contains(QStringLiteral("60")));
        // Too long for a 64-bit integer, this number must still be refused and not wrap round to
        // one inside the range.
        r = BooleanCalc::Calculate({}, QStringLiteral("99999999999999999999999999"), 0, 51,
                                   QStringLiteral("OR"));
        QVERIFY(r.error.contains(QStringLiteral("Operator 2")));
        QVERIFY(
            BooleanCalc::Calculate(QStringLiteral("60"), {}, 0, 60, QStringLiteral("OR")).error.isEmpty());
        QStringList all;
        for (int i = 0; i <= 51; ++i)
            all << QString::number(i);
        QCOMPARE(BooleanCalc::Calculate({}, {}, 0, 51, QStringLiteral("NOR")).text,
                 all.join(QLatin1Char('-')));
    }

    // The weekday counts from Sunday as 1 to Saturday as 7. 13 March 2014 is day 31 + 28 + 13 =
    // 72, and 72 / 365 is 19.7%. The serial counts days from 30 December 1899 as 0, so 1 January
    // 1900 is 2; Excel itself shows 1 there, since it counts a 29 February 1900, and the two agree
    // from 1 March 1900 (61). 1900 is no leap year: its last day is 365.
    void dateFacts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("dayOfWeek");
        QTest::addColumn<QString>("dayOfYear");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("excel");
        QTest::newRow("13 March 2014")
            << QDate(2014, 3, 13) << u"5"_s << u"72 (19.7% finished)"_s << u"2014-03-13"_s << u"41711"_s;
        QTest::newRow("31 December 2016")
            << QDate(2016, 12, 31) << u"7"_s << u"366 (100.0% finished)"_s << u"2016-12-31"_s << u"42735"_s;
        QTest::newRow("31 December 1900")
            << QDate(1900, 12, 31) << u"2"_s << u"365 (100.0% finished)"_s << u"1900-12-31"_s << u"366"_s;
        QTest::newRow("30 December 1899")
            << QDate(1899, 12, 30) << u"7"_s << u"364 (99.7% finished)"_s << u"1899-12-30"_s << u"0"_s;
        QTest::newRow("1 January 1900")
            << QDate(1900, 1, 1) << u"2"_s << u"1 (0.3% finished)"_s << u"1900-01-01"_s << u"2"_s;
        QTest::newRow("1 March 1900")
            << QDate(1900, 3, 1) << u"5"_s << u"60 (16.4% finished)"_s << u"1900-03-01"_s << u"61"_s;
        QTest::newRow("1 January 2000")
            << QDate(2000, 1, 1) << u"7"_s << u"1 (0.3% finished)"_s << u"2000-01-01"_s << u"36526"_s;
    }
    void dateFacts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, dayOfWeek);
        QFETCH(QString, dayOfYear);
        QFETCH(QString, sql);
        QFETCH(QString, excel);
        const DateFacts::Facts facts = DateFacts::Calculate(date);
        QCOMPARE(facts.dayOfWeek, dayOfWeek);
        QCOMPARE(facts.dayOfYear, dayOfYear);
        QCOMPARE(facts.sqlDate, sql);
        QCOMPARE(facts.excelSerial, excel);
        // The two day counts lie a fixed 588,466 days apart, whatever the date.
        QCOMPARE(facts.kaliDay.toInt(), facts.julianDay.toInt() - (1721027 - 1132561));
    }

    // The calendar switch: Julian-calendar day numbers up to 1585, Gregorian from 1586.
    void dateCalendarSwitch()
    {
        // A date is taken by its year, month and day as written, and the switch falls between two
        // neighbouring dates. In that century the Julian calendar gives a written date a day
        // number 10 higher than the Gregorian does, so the next day is 1 - 10 = -9 from the one
        // before.
        const int lastJulian = DateFacts::Calculate(QDate(1585, 12, 31)).julianDay.toInt();
        const int firstGregorian = DateFacts::Calculate(QDate(1586, 1, 1)).julianDay.toInt();
        QCOMPARE(firstGregorian, lastJulian - 9);
        QCOMPARE(DateFacts::Calculate(QDate(2000, 1, 1)).julianDay, QStringLiteral("2451545"));
        // 4 October 1582 of the Julian calendar.
        QCOMPARE(DateFacts::Calculate(QDate(1582, 10, 4)).julianDay, QStringLiteral("2299160"));
    }
};

// Runs on a QCoreApplication, so no display is needed and no widget can be made in these tests.
// The moc file is included below because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_GUILESS_MAIN(TestCalculators)
#include "tst_calculators.moc"
