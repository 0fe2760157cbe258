/*
 * Checks the statistics that NumberSetStatistics makes from a set of numbers against values that
 * can be worked out by hand. ShowStatsText gets a list of number boxes, SuggestionStatsText a
 * suggestion string and CalcStats a tab-separated line. The first two give labelled lines of text,
 * the last bare fields for export. The text also depends on two globals, the default locale and
 * GlobalModule::settings.Precision, which init sets again before each test function and data row.
 * In the rows with bonus numbers, those come last and must not enter the results.
 */
#include "core/GlobalModule.h"
#include "main/NumberSetStatistics.h"

#include <QTest>

namespace {

// Sets just the three fields that the rows vary and leaves the rest of Game at its defaults. Bonus
// numbers are included in drawn: five main numbers and one bonus number make lottery(1, 6, 6).
Game lottery(int type, int drawn, int played)
{
    Game game;
    game.GameType = type;
    game.GameNumbersDrawn = drawn;
    game.GameNumbersPlayed = played;
    return game;
}

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(u' ');
}

// For 1 to 6 the squared distances from the mean 3.5 add up to 17.5. Divided by n - 1 = 5 this
// gives the sample variance 3.5, divided by n = 6 the population variance 2.917. Both deviations
// are the square roots of these.
const QStringList oneToSix{
    QStringLiteral("% Even: 50.0%"),
    QStringLiteral("% Odd: 50.0%"),
    QStringLiteral("Sum: 21"),
    QStringLiteral("High (Max): 6"),
    QStringLiteral("Low (Min): 1"),
    QStringLiteral("Range (Spread): 5"),
    QStringLiteral("Median: 3.5"),
    QStringLiteral("Arithmetic Mean (Average): 3.5"),
    QStringLiteral("Geometric Mean: 2.994"),
    QStringLiteral("Harmonic Mean (Subcontrary): 2.449"),
    QStringLiteral("Truncated Mean: 3.5"),
    QStringLiteral("Winsorized Mean: 3.5"),
    QStringLiteral("Standard Deviation: 1.871"),
    QStringLiteral("Variance (Standard Deviation): 3.5"),
    QStringLiteral("Population Standard Deviation: 1.708"),
    QStringLiteral("Variance (Standard Population Deviation): 2.917"),
};

} // namespace

class TestNumberSetStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The expected texts have a decimal point, which a system locale with a decimal comma
        // would not give. The pattern shows one to three decimals and no leading zero, so zero
        // reads ".0". It is set before every test because sixDecimals replaces it.
        QLocale::setDefault(QLocale::c());
        GlobalModule::settings.Precision = QStringLiteral("#.0##");
    }
    void paneText_data();
    void paneText();
    void suggestionText_data();
    void suggestionText();
    void sixDecimals();
    void exportLine_data();
    void exportLine();
};

void TestNumberSetStatistics::paneText_data()
{
    QTest::addColumn<Game>("game");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("expected"); // lines that must appear
    QTest::addColumn<int>("lines");

    QTest::newRow("one to six") << lottery(0, 6, 6) << words("01 02 03 04 05 06") << oneToSix << 16;
    QTest::newRow("any order, bonus box left out")
        << lottery(1, 7, 7) << words("6 4 2 5 1 3 49") << oneToSix << 16;
    // Sorted, the numbers are 5 12 23 31 38 44. The median is (23 + 31) / 2 = 27. Truncating drops
    // 5 and 44, which leaves 104 / 4 = 26. Winsorizing replaces them with their neighbours 12 and
    // 38, which gives 154 / 6 = 25.667.
    QTest::newRow("two middle values averaged")
        << lottery(0, 6, 6) << words("44 5 31 12 38 23")
        << QStringList{QStringLiteral("Median: 27.0"), QStringLiteral("Truncated Mean: 26.0"),
                       QStringLiteral("Winsorized Mean: 25.667")}
        << 16;
    // Zero counts as an even number, so one of three is even. It makes the product zero and has no
    // reciprocal, yet both means must come out as zero and not as an empty or infinite value.
    QTest::newRow("a zero digit") << lottery(3, 3, 3) << words("0 5 7")
                                  << QStringList{QStringLiteral("% Even: 33.33%"),
                                                 QStringLiteral("Geometric Mean: .0"),
                                                 QStringLiteral("Harmonic Mean (Subcontrary): .0")}
                                  << 16;
    // Too few numbers: the measures that would divide by zero stay empty.
    QTest::newRow("one number, pick 1")
        << lottery(16, 1, 1) << words("7")
        << QStringList{QStringLiteral("Truncated Mean: "), QStringLiteral("Standard Deviation: "),
                       QStringLiteral("Variance (Standard Deviation): "),
                       QStringLiteral("Variance (Standard Population Deviation): .0")}
        << 15;
    // Dropping the lowest and the highest of two numbers leaves none to average, so the truncated
    // mean is empty. The sample variance already works: 2 * 2.5 * 2.5 / 1 = 12.5.
    QTest::newRow("two numbers") << lottery(15, 2, 2) << words("3 8")
                                 << QStringList{QStringLiteral("Truncated Mean: "),
                                                QStringLiteral("Winsorized Mean: 5.5"),
                                                QStringLiteral("Variance (Standard Deviation): 12.5")}
                                 << 16;
}

void TestNumberSetStatistics::paneText()
{
    QFETCH(Game, game);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, expected);
    QFETCH(int, lines);

    const QString text = NumberSetStatistics::ShowStatsText(game, boxes);
    // The final line break is cut off before the split, or it would add an empty piece and upset
    // the line count. The search compares whole lines, so an expected "Truncated Mean: " matches
    // only when no value follows the blank.
    QVERIFY(text.endsWith(u'\n'));
    const QStringList shown = text.chopped(1).split(u'\n');
    QCOMPARE(shown.size(), lines);
    for (const QString &line : expected)
        QVERIFY2(shown.contains(line), qPrintable(line + QStringLiteral(" in\n") + text));
    // For a pick 1 game the Winsorized line is left out altogether instead of being shown empty,
    // which is why that row expects 15 lines and not 16.
    if (game.GameType == 16)
        QVERIFY(!text.contains(QStringLiteral("Winsorized")));
}

void TestNumberSetStatistics::suggestionText_data()
{
    QTest::addColumn<Game>("game");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one bonus number left out")
        << lottery(1, 6, 6) << QStringLiteral("03-11-19-27-35 BB:07")
        << QStringList{QStringLiteral("Sum: 95"), QStringLiteral("High (Max): 35")};
    QTest::newRow("two bonus numbers left out")
        << lottery(5, 7, 7) << QStringLiteral("01-02-03-04-05 B1:06 B2:07")
        << QStringList{QStringLiteral("Sum: 15"), QStringLiteral("Arithmetic Mean (Average): 3.0")};
    // The four absent numbers are taken as zeros, giving 0 0 0 0 10 20. The sum stays 30, but the
    // minimum and the median both become zero.
    QTest::newRow("missing fields count as 0")
        << lottery(0, 6, 6) << QStringLiteral("10-20")
        << QStringList{QStringLiteral("Sum: 30"), QStringLiteral("Low (Min): 0"),
                       QStringLiteral("Median: .0")};
}

void TestNumberSetStatistics::suggestionText()
{
    QFETCH(Game, game);
    QFETCH(QString, suggestion);
    QFETCH(QStringList, expected);

    const QStringList shown = NumberSetStatistics::SuggestionStatsText(game, suggestion).split(u'\n');
    for (const QString &line : expected)
        QVERIFY2(shown.contains(line), qPrintable(line));
}

// The reciprocals of the harmonic mean are summed in single precision, which shows in the
// sixth decimal (the exact mean is 2.4489796).
void TestNumberSetStatistics::sixDecimals()
{
    GlobalModule::settings.Precision = QStringLiteral("#.000000");
    const QString text =
        NumberSetStatistics::SuggestionStatsText(lottery(0, 6, 6), QStringLiteral("1-2-3-4-5-6"));
    // The line break in the expected text pins the last digit. An exact harmonic mean would round
    // to 2.448980, so computing the reciprocals in double precision would break the second check.
    QVERIFY(text.contains(QStringLiteral("Geometric Mean: 2.993795\n")));
    QVERIFY(text.contains(QStringLiteral("Harmonic Mean (Subcontrary): 2.448979\n")));
}

void TestNumberSetStatistics::exportLine_data()
{
    QTest::addColumn<Game>("game");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    // The seventh field, 9, is the bonus number; had it been counted, the sum would be 30 and not
    // 21. The fields follow the order of the text lines, without percent signs and without the
    // rounding of the Precision pattern.
    QTest::newRow("one to six, bonus after the numbers")
        << lottery(1, 7, 7) << QStringLiteral("6\t5\t4\t3\t2\t1\t9\t")
        << QStringList{QStringLiteral("50"),
                       QStringLiteral("50"),
                       QStringLiteral("21"),
                       QStringLiteral("6"),
                       QStringLiteral("1"),
                       QStringLiteral("5"),
                       QStringLiteral("3.5"),
                       QStringLiteral("3.5"),
                       QStringLiteral("2.993795165523909"),
                       QStringLiteral("2.4489794"),
                       QStringLiteral("3.5"),
                       QStringLiteral("3.5"),
                       QStringLiteral("1.8708286933869707"),
                       QStringLiteral("3.5"),
                       QStringLiteral("1.7078251509272038"),
                       QStringLiteral("2.9166667")};
    // Unlike the text, the export keeps a place for the Winsorized mean, filled with "N/A", so
    // that later values stay under their headings. The measures that would divide by zero are
    // empty fields.
    QTest::newRow("pick 1") << lottery(16, 1, 1) << QStringLiteral("4\t")
                            << QStringList{QStringLiteral("100"),
                                           QStringLiteral("0"),
                                           QStringLiteral("4"),
                                           QStringLiteral("4"),
                                           QStringLiteral("4"),
                                           QStringLiteral("0"),
                                           QStringLiteral("4"),
                                           QStringLiteral("4"),
                                           QStringLiteral("4"),
                                           QStringLiteral("4"),
                                           QString(),
                                           QStringLiteral("N/A"),
                                           QString(),
                                           QString(),
                                           QStringLiteral("0"),
                                           QStringLiteral("0")};
}

void TestNumberSetStatistics::exportLine()
{
    QFETCH(Game, game);
    QFETCH(QString, line);
    QFETCH(QStringList, fields);

    // Empty fields must survive the split, because they hold the place of a measure. The headings
    // are compared by number alone, which catches a column added on one side but not on the other.
    QCOMPARE(NumberSetStatistics::CalcStats(game, line).split(u'\t'), fields);
    QCOMPARE(NumberSetStatistics::CalcStatsHeadings().size(), fields.size());
}

QTEST_GUILESS_MAIN(TestNumberSetStatistics)
#include "tst_numbersetstatistics.moc"
