/*
 * Checks the texts and numbers that the statistics functions give for a drawing, a column of
 * values and counts per number, against expected cells joined with bars. A _data function fills a
 * table of rows, and Qt Test runs the test function it is named after once per row, fetching the
 * columns by name. Helpers at the top turn spaced strings into vectors. The deviation and variance
 * cells of columns and counts are checked a second time by showsSpread, against ReferenceSpread.
 * initTestCase must set the default locale first, because the expected texts use its commas and
 * points.
 */
#include "analysis/ColumnSummary.h"
#include "analysis/DrawingStatistics.h"
#include "analysis/FrequencyDistribution.h"
#include "platform/NumberFormat.h"
#include "support/ReferenceSpread.h"

#include <QLocale>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

// Lets a vector of doubles travel through a test data column, as columnSummary does with its
// input.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Empty parts are dropped, so a doubled or trailing space adds no element and an empty string
// gives an empty list. drawingRow compares these texts with the number cells as they stand.
QStringList ints(const QString &spaced)
{
    return spaced.split(u' ', Qt::SkipEmptyParts);
}

std::vector<int> numbers(const QString &spaced)
{
    // toInt gives 0 for a part it cannot read, so a typing slip in a test row becomes a zero in
    // the drawing, not an error.
    std::vector<int> result;
    for (const QString &part : ints(spaced))
        result.push_back(part.toInt());
    return result;
}

std::vector<double> values(const QString &spaced)
{
    std::vector<double> result;
    for (const QString &part : ints(spaced))
        result.push_back(part.toDouble());
    return result;
}

} // namespace

// The figures of the per-drawing list, the summary list and the frequency page, pinned with
// the worked numbers users compare with their earlier printouts.
// Whether the four cells from `first` on show the spread, to the three decimals they are
// written with (and single precision's last digits for large values).
bool showsSpread(const QStringList &cells, qsizetype first, const ReferenceSpread &spread)
{
    // The order must match the cells: deviation then variance, first over N - 1, then over N. An
    // entry without a value demands an empty cell.
    const std::optional<double> expected[] = {spread.sampleDeviation, spread.sampleVariance,
                                              spread.populationDeviation, spread.populationVariance};
    for (int i = 0; i < 4; ++i) {
        const QString &cell = cells.at(first + i);
        if (!expected[i]) {
            if (!cell.isEmpty())
                return false;
            continue;
        }
        // A cell such as .816 gets its zero back before it is read, and the default locale accepts
        // the group comma, so 1,902.500 becomes 1902.5.
        const double shown = QLocale().toDouble(cell.startsWith(u'.') ? u'0' + cell : cell);
        if (!ReferenceSpread::shows(shown, *expected[i]))
            return false;
    }
    return true;
}

class tst_VistrelStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the other tests. Without it the separators in the cells, and the
    // reading in showsSpread, would follow the machine's own locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each row: the drawing in column order, then its fifteen statistic cells.
    void drawingRow_data()
    {
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<QString>("cells");
        // The truncated mean drops 5 and 44: (7 + 12 + 30) / 3 = 16.333. The winsorized mean
        // replaces them with their neighbours 7 and 30: (7 + 7 + 12 + 30 + 30) / 5 = 17.200.
        QTest::newRow("worked row")
            << u"30 5 12 44 7"_s
            << u"98|44|5|39|2|12.0|19.600|10.368|16.333|17.200|16.832|283.300|15.055|226.640|14.085"_s;
        // Trimming has to go by size, not by position: dropping the first and last of 30 5 12 44 7
        // as drawn would give 61 / 3 = 20.333.
        QTest::newRow("sorted order gives the same means")
            << u"5 7 12 30 44"_s
            << u"98|44|5|39|2|12.0|19.600|10.368|16.333|17.200|16.832|283.300|15.055|226.640|14.085"_s;
        // With six numbers the median is the mean of the middle two, (15 + 22) / 2 = 18.5.
        QTest::newRow("even count median")
            << u"3 8 15 22 30 41"_s
            << u"119|41|3|38|3|18.5|19.833|9.551|18.750|18.833|14.162|200.567|12.928|167.139|14.614"_s;
        QTest::newRow("odd count median, odd count")
            << u"3 8 15 22 30"_s
            << u"78|30|3|27|2|15.0|15.600|8.281|15.000|15.000|10.784|116.300|9.646|93.040|11.890"_s;
        QTest::newRow("a zero is even and zeroes harmonic and geometric means")
            << u"0 4 9"_s << u"13|9|0|9|1|4.0|4.333|.000|4.000|4.000|4.509|20.333|3.682|13.556|.000"_s;
        // The four empty cells are the truncated and winsorized means and the deviation and
        // variance over N - 1, which would divide by zero. Those over N exist and are .000.
        QTest::newRow("one number: what needs more stays empty")
            << u"7"_s << u"7|7|7|0|1|7.0|7.000|7.000|||||.000|.000|7.000"_s;
        QTest::newRow("two numbers: no truncated mean")
            << u"2 6"_s << u"8|6|2|4|0|4.0|4.000|3.000||4.000|2.828|8.000|2.000|4.000|3.464"_s;
        QTest::newRow("mean below one has no leading zero")
            << u"0 1"_s << u"1|1|0|1|1|.5|.500|.000||.500|.707|.500|.500|.250|.000"_s;
    }
    void drawingRow()
    {
        QFETCH(QString, drawing);
        QFETCH(QString, cells);
        const std::vector<int> xs = numbers(drawing);
        const CellRow cellRow = DrawingRow(u"2015-07-25"_s, xs);
        const QStringList &row = cellRow.texts;
        // Sixteen cells besides the numbers: the date in front and the fifteen statistics behind.
        QCOMPARE(row.size(), qsizetype(xs.size()) + 16);
        QCOMPARE(row.first(), u"2015-07-25"_s);
        QCOMPARE(row.mid(1, qsizetype(xs.size())), ints(drawing));
        QCOMPARE(row.mid(qsizetype(xs.size()) + 1).join(u'|'), cells);
        // Each cell holds the number it shows, the date and the empty cells none.
        QCOMPARE(cellRow.numbers.size(), row.size());
        QCOMPARE(cellRow.numbers.first(), std::nullopt);
        // The expected number is read back from the cell's own text, so an unrounded 16.33333
        // behind a shown 16.333 would fail.
        for (qsizetype i = 1; i < row.size(); ++i)
            QCOMPARE(cellRow.numbers.at(i), row.at(i).isEmpty() ? std::nullopt : PlainNumber(row.at(i)));
    }

    void drawingHeadings()
    {
        // One heading for each of the fifteen cells that drawingRow expects, the geometric mean
        // last in both.
        QCOMPARE(DrawingStatisticHeadings().size(), 15);
        QCOMPARE(DrawingStatisticHeadings().last(), u"Geo Mean"_s);
    }

    // The statistics of one summary row, each from its own function.
    void columnSummary_data()
    {
        QTest::addColumn<std::vector<double>>("column");
        QTest::addColumn<QString>(
            "cells"); // Sum|High|Low|Range|Odd|Median|Arith|Harm|Trunc|Win|SD|VarSD|PopSD|PopVar
        // The squared distances from the mean 5 add up to 32: 32 / 7 = 4.571 and 32 / 8 = 4.000,
        // with roots 2.138 and 2.000.
        QTest::newRow("deviations over N - 1 and N")
            << values(u"2 4 4 4 5 5 7 9"_s)
            << u"40.000|9.000|2.000|7.000|4|4.50|5.000|4.202|4.833|5.000|2.138|4.571|2.000|4.000"_s;
        QTest::newRow("totals above 100")
            << values(u"120 135 101"_s)
            << u"356.000|135.000|101.000|34.000|2|120.00|118.667|116.997|120.000|120.000|17.039|290.333|13.912|193.556"_s;
        QTest::newRow("harmonic mean")
            << values(u"1 2 4"_s)
            << u"7.000|4.000|1.000|3.000|1|2.00|2.333|1.714|2.000|2.000|1.528|2.333|1.247|1.556"_s;
        QTest::newRow("median of four")
            << values(u"1 2 3 10"_s)
            << u"16.000|10.000|1.000|9.000|2|2.50|4.000|2.069|2.500|2.500|4.082|16.667|3.536|12.500"_s;
        QTest::newRow("median of five")
            << values(u"1 2 3 4 100"_s)
            << u"110.000|100.000|1.000|99.000|2|3.00|22.000|2.389|3.000|3.000|43.618|1,902.500|39.013|1,522.000"_s;
        QTest::newRow("truncated and winsorized")
            << values(u"1 3 4 10 20"_s)
            << u"38.000|20.000|1.000|19.000|2|4.00|7.600|2.885|5.667|6.000|7.701|59.300|6.888|47.440"_s;
        QTest::newRow("three values")
            << values(u"1 2 9"_s)
            << u"12.000|9.000|1.000|8.000|2|2.00|4.000|1.862|2.000|2.000|4.359|19.000|3.559|12.667"_s;
        // The reciprocal of 0 has no value, so the harmonic mean is pinned at .000 instead of
        // being left empty like the truncated mean beside it.
        QTest::newRow("a zero makes the harmonic mean 0")
            << values(u"0 3"_s)
            << u"3.000|3.000|.000|3.000|1|1.50|1.500|.000||1.500|2.121|4.500|1.500|2.250"_s;
        QTest::newRow("one value") << values(u"5"_s)
                                   << u"5.000|5.000|5.000|.000|1|5.00|5.000|5.000|||||.000|.000"_s;
        // An empty column still gives all its cells: the sum is .000, High shows -1.000, the odd
        // count is 0 and the rest are empty.
        QTest::newRow("no values") << std::vector<double>{} << u".000|-1.000|||0|||||||||"_s;
        // A count of thousands is grouped as the other cells are.
        QTest::newRow("thousands of odd values")
            << std::vector<double>(2221, 3.0)
            << u"6,663.000|3.000|3.000|.000|2,221|3.00|3.000|3.000|3.000|3.000|.000|.000|.000|.000"_s;
    }
    void columnSummary()
    {
        QFETCH(std::vector<double>, column);
        QFETCH(QString, cells);
        const CellRow summary = ColumnSummary::Row(u"Sum"_s, column);
        const QStringList &row = summary.texts;
        QCOMPARE(row.size(), 15);
        QCOMPARE(row.first(), u"Sum"_s);
        QCOMPARE(row.mid(1).join(u'|'), cells);
        // Cell 0 is the row's name and the ten cells after it run from the sum to the winsorized
        // mean, so the spread starts at 11.
        QVERIFY2(showsSpread(row, 11, ReferenceSpread::of(column)), qPrintable(row.mid(11).join(u'|')));
        QCOMPARE(summary.numbers.size(), 15);
        QCOMPARE(summary.numbers.first(), std::nullopt);
        for (qsizetype i = 1; i < row.size(); ++i)
            QCOMPARE(summary.numbers.at(i).has_value(), !row.at(i).isEmpty());
    }

    void oddCountsWholeParts()
    {
        // The whole parts are 3, 4, 5, 6 and 7: 5.5 counts as odd through its 5, 6.9 as even
        // through its 6.
        const std::vector<double> column = {3, 4.0, 5.5, 6.9, 7};
        QCOMPARE(ColumnSummary::CalcOdd(column), u"3"_s);
    }

    // The mean comes from the total as the Sum cell shows it, rounded to three decimals.
    void meanFromShownTotal()
    {
        // Ten values, so the mean is 123.4568. Both the text and the number behind it must be
        // rounded to 123.457.
        std::vector<double> column(10, 0.0);
        column[0] = 1234.568;
        const CellRow summary = ColumnSummary::Row(u"Sum"_s, column);
        QCOMPARE(summary.texts.at(1), u"1,234.568"_s);
        QCOMPARE(summary.numbers.at(1), 1234.568);
        QCOMPARE(summary.texts.at(7), u"123.457"_s);
        QCOMPARE(summary.numbers.at(7), 123.457);
        // .0006 shows as .001; half of that rounds up, where half of .0006 would not.
        const std::vector<double> small = {0.0006, 0.0};
        QCOMPARE(ColumnSummary::Row(u"Sum"_s, small).texts.at(7), u".001"_s);
    }

    void cellsReadInTheLocale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped") << u"1,234.500"_s << 1234.5;
        QTest::newRow("no leading zero") << u".250"_s << 0.25;
        // Empty and unreadable texts both read as 0, so a caller cannot tell them from a real zero
        // by the value.
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("no number") << u"abc"_s << 0.0;
    }
    void cellsReadInTheLocale()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(ColumnSummary::CellNumber(text), value);
        // Both readers are called without a locale here and must agree on the same text.
        QCOMPARE(CellReader()(text), value);
    }

    // The direct reader of many cells reads every text as the locale's own reader does.
    void cellReaderAgreesWithTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << u"en_US"_s;
        QTest::newRow("German") << u"de_DE"_s;
        QTest::newRow("French") << u"fr_FR"_s;
        QTest::newRow("C") << u"C"_s;
    }
    void cellReaderAgreesWithTheLocale()
    {
        QFETCH(QString, locale);
        const QLocale l(locale);
        const CellReader read(l);
        // No expected values are listed, because the same text differs by locale: 12,34 is 12.34
        // in German, where the comma is the decimal sign. Misplaced groups, signs, spaces and an
        // exponent are included as edge cases.
        QStringList texts = {u""_s,      u"7"_s,        u"-1"_s,      u".5"_s,
                             u"12,34"_s, u"1234,567"_s, u" 12 "_s,    u"+5"_s,
                             u"-"_s,     u"1e3"_s,      u"abc"_s,     u"12.3.4"_s,
                             u"1,2"_s,   u"1.234,5"_s,  u"1,234.5"_s, u"12,345,678.125"_s};
        // Adds 28 texts written in the locale under test, seven values in four pictures, with zero
        // and negative values among them.
        for (const double v : {0.0, 0.25, 12.5, -3.125, 1234.5, 9876543.21, -1234567.0})
            for (const char *picture : {"#,###,###.000", "#.000", "#.0", "###,###"})
                texts << PictureText(v, picture, l);
        for (const QString &text : texts)
            QCOMPARE(read(text), ColumnSummary::CellNumber(text, l));
    }

    void frequencySummary_data()
    {
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("cells");
        // Unlike a column summary, these fourteen cells have no name in front and no odd count,
        // and the geometric mean precedes the harmonic: the fourth root of 36 is 2.449, and 4 /
        // (1/6 + 1 + 1/3 + 1/2) = 2.000.
        QTest::newRow("worked counts")
            << u"6 1 3 2"_s << u"12|6|1|5|2.500|3.000|2.449|2.000|2.500|2.500|2.160|4.667|1.871|3.500"_s;
        // An odd number of counts has a middle one, shown whole as 4; the four counts above need
        // 2.500.
        QTest::newRow("odd pool: whole median")
            << u"4 1 7"_s << u"12|7|1|6|4|4.000|3.037|2.154|4.000|4.000|3.000|9.000|2.449|6.000"_s;
        QTest::newRow("a number never drawn")
            << u"0 2 4"_s << u"6|4|0|4|2|2.000|.000|.000|2.000|2.000|2.000|4.000|1.633|2.667"_s;
        QTest::newRow("two numbers: no truncated mean")
            << u"3 5"_s << u"8|5|3|2|4.000|4.000|3.873|3.750||4.000|1.414|2.000|1.000|1.000"_s;
        // Counts in thousands are grouped in every cell, High and Low as Sum and Median.
        QTest::newRow("counts in thousands") << u"2221 1500 1000"_s
                                             << u"4,721|2,221|1,000|1,221|1,500|1,573.667|1,493.528|1,417."
                                                u"157|1,500.000|1,500.000|613.824|376,780.344|"
                                                u"501.185|251,186.891"_s;
        // With no drawings the sum and range are empty while High and Low show 0.
        QTest::newRow("nothing counted")
            << u"0 0"_s << u"|0|0||.000|.000|.000|.000||.000|.000|.000|.000|.000"_s;
    }
    void frequencySummary()
    {
        QFETCH(QString, counts);
        QFETCH(QString, cells);
        QList<int> list;
        for (const int c : numbers(counts))
            list.append(c);
        const QStringList summary = FrequencyDistribution::SummaryValues(list);
        QCOMPARE(summary.join(u'|'), cells);
        // The spread starts at cell 10 here. A list of zeros is held to its expected cells alone.
        if (std::any_of(list.begin(), list.end(), [](int c) { return c > 0; }))
            QVERIFY2(showsSpread(summary, 10, ReferenceSpread::of(list)), qPrintable(summary.mid(10).join(u'|')));
        QCOMPARE(FrequencyDistribution::SummaryNames().size(), 14);
    }

    void frequencyRows()
    {
        QList<int> counts(3, 0);
        // Counting starts at 1 and there are three counters, so 0, 4 and 99 fall outside and must
        // be ignored, not written past the list.
        const std::vector<int> drawn = {1, 2, 2, 3, 3, 3, 0, 4, 99};
        FrequencyDistribution::Tally(drawn, 1, counts);
        QCOMPARE(counts, (QList<int>{1, 2, 3}));
        // The shares are of the six numbers counted: 1 / 6 = 16.7, 2 / 6 = 33.3 and 3 / 6 = 50.0.
        const QList<QStringList> rows = FrequencyDistribution::Rows(1, counts);
        QCOMPARE(rows,
                 (QList<QStringList>{
                     {u"1"_s, u"1"_s, u"16.7"_s}, {u"2"_s, u"2"_s, u"33.3"_s}, {u"3"_s, u"3"_s, u"50.0"_s}}));
        // A range without drawings divides by nothing.
        QCOMPARE(FrequencyDistribution::Rows(0, QList<int>(2, 0)).at(1),
                 (QStringList{u"1"_s, u"0"_s, u".0"_s}));
    }

    void weekdayShares()
    {
        // Two Wednesdays and two Saturdays; the text that is no date adds to no weekday.
        const std::vector<QString> dates = {u"2015-07-22"_s, u"2015-07-25"_s, u"2015-07-29"_s,
                                            u"2015-08-01"_s, u"not a date"_s};
        const QList<int> tally = FrequencyDistribution::WeekdayTally(dates);
        // Index 0 is Sunday, as in DayNames, so Wednesday is 3 and Saturday 6.
        QCOMPARE(tally, (QList<int>{0, 0, 0, 2, 0, 0, 2}));
        QCOMPARE(
            FrequencyDistribution::WeekdayShares(tally),
            (QStringList{u"0.0%"_s, u"0.0%"_s, u"0.0%"_s, u"50.0%"_s, u"0.0%"_s, u"0.0%"_s, u"50.0%"_s}));
        QCOMPARE(FrequencyDistribution::WeekdayShares(QList<int>(7, 0)).first(), u"0.0%"_s);
        // One of 200 is 0.5%. These shares keep the leading zero that the frequency rows leave
        // out.
        QCOMPARE(FrequencyDistribution::WeekdayShares({1, 199, 0, 0, 0, 0, 0}).mid(0, 2),
                 (QStringList{u"0.5%"_s, u"99.5%"_s}));
        QCOMPARE(FrequencyDistribution::DayNames().first(), u"Sunday"_s);
    }
};

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(tst_VistrelStatistics)
#include "tst_vistrelstatistics.moc"
