/*
 * Checks the text helpers on small samples held in memory: the statistics of a drawing file, the
 * keeping of chosen fields, the counting back of drawing dates and the removal of blanks. The
 * report test goes through a local wrapper that turns bytes into a readable device. The other
 * three tests take their input and expected result from tables, with one run per row, so a new
 * case of the same kind needs only a new row. No state passes from one test to the next.
 */
#include "transfer/utilities/TextUtilities.h"

#include <QBuffer>
#include <QTest>

using namespace TextUtilities;

namespace {
// The bytes come by value because QBuffer works on a non-const array that has to outlive it. With
// these settings a slash splits the date, a TAB ends it and a hyphen parts the numbers. The month
// comes first: 3/18/2024 counts as a Monday.
Inspection inspect(QByteArray bytes, bool ignoreFirst = false)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return Inspect(buffer, {0, QStringLiteral("/"), QStringLiteral("\t"), QStringLiteral("-")}, ignoreFirst);
}
std::array<bool, 7> days(const QString &letters) // "S M T W R F A"
{
    std::array<bool, 7> set{};
    const QString all = QStringLiteral("SMTWRFA");
    // Sunday is index 0, so "WA" sets 3 and 6. Each letter has to be one of the seven, since
    // indexOf gives -1 for another one and that is no valid index.
    for (const QChar c : letters)
        set[std::size_t(all.indexOf(c))] = true;
    return set;
}
} // namespace

class TestTextUtilities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inspectionReport();
    // Qt Test runs a slot ending in _data first and then the slot of the same name once per row,
    // so such a pair has to be renamed together.
    void keepsFields_data();
    void keepsFields();
    void drawingDates_data();
    void drawingDates();
    void removesSpaces_data();
    void removesSpaces();
};

void TestTextUtilities::inspectionReport()
{
    const Inspection one = inspect("Header\n03/02/2024\t45-30-12\n", true);
    QCOMPARE(one.report(), QStringLiteral("Number of Data Lines: 1\nNumbers Drawn: 3\n"
                                          "Minimum number drawn: 12 at line 1, position 3\n"
                                          "Maximum number drawn: 45 at line 1, position 1\n\n"
                                          "Drawings on Sunday: 0.0%\nDrawings on Monday: 0.0%\n"
                                          "Drawings on Tuesday: 0.0%\nDrawings on Wednesday: 0.0%\n"
                                          "Drawings on Thursday: 0.0%\nDrawings on Friday: 0.0%\n"
                                          "Drawings on Saturday: 100.0%\n"));
    // An empty file: nothing counted, no share divided by zero.
    const QString empty = inspect("").report();
    // Without data the count of lines prints as nothing, not as 0, and the extremes stand at 999
    // and -1.
    QVERIFY(empty.startsWith(QStringLiteral("Number of Data Lines: \nNumbers Drawn: 0\nMinimum number drawn: 999 at "
                                            "line 0, position 0\nMaximum number drawn: -1 at line 0, position 0\n")));
    QVERIFY(empty.endsWith(QStringLiteral("Drawings on Saturday: 0.0%\n")));
    // Four Mondays and a Friday; a date that is no calendar date still counts once.
    const Inspection week = inspect("3/4/2024\t1\n3/11/2024\t2\n3/18/2024\t3\n3/25/2024\t2\n3/8/2024\t1\n2/30/2024\t1\n");
    QCOMPARE(week.dataLines, 6);
    QCOMPARE(week.weekdays[1], 4);
    QCOMPARE(week.weekdays[5], 2); // 30 February 2024 rolls over to Friday 1 March
    // Four of six lines, 4 / 6 = 66.7%; the impossible date is one of the six.
    QVERIFY(week.report().contains(QStringLiteral("Drawings on Monday: 66.7%")));
    QCOMPARE(week.minimumLine, 1);
    QCOMPARE(week.maximumLine, 3);
    // Numbers past the integer range are reported as the file writes them.
    const Inspection big = inspect("3/4/2024\t7-99999999999\n3/5/2024\t5\n");
    QCOMPARE(big.minimum, 5);
    // This is far above 2147483647, so the extremes need 64 bits.
    QCOMPARE(big.maximum, Q_INT64_C(99999999999));
    QVERIFY(
        big.report().contains(QStringLiteral("Maximum number drawn: 99999999999 at line 1, position 2\n")));
}

void TestTextUtilities::keepsFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QVector<bool>>("keep");
    QTest::addColumn<QString>("result");
    const QString c = QStringLiteral(",");
    QTest::newRow("rows 1, 3 and 4") << "2009-01-03,5,12,23,34,45" << c << QVector<bool>{true, false, true, true} << "2009-01-03,12,23";
    // Wanted fields that the line lacks add neither text nor delimiter: of fields 1, 3 and 4 only
    // the first exists here.
    QTest::newRow("short line") << "2009-01-06,7" << c << QVector<bool>{true, false, true, true} << "2009-01-06";
    QTest::newRow("empty line") << "" << c << QVector<bool>{true, true} << "";
    // The fields are a, empty, c and empty; keeping the second and fourth joins two empty texts
    // with one comma.
    QTest::newRow("empty fields keep their delimiters") << "a,,c," << c << QVector<bool>{false, true, false, true} << ",";
    QTest::newRow("fields past the list are not kept") << "a,b,c,d,e" << c << QVector<bool>{true, true} << "a,b";
    QTest::newRow("two blanks enclose an empty field") << "a  b" << " " << QVector<bool>{true, true, true} << "a  b";
}

void TestTextUtilities::keepsFields()
{
    QFETCH(QString, line);
    QFETCH(QString, delimiter);
    QFETCH(QVector<bool>, keep);
    QFETCH(QString, result);
    QCOMPARE(KeepFields(line, delimiter, keep), result);
}

void TestTextUtilities::drawingDates_data()
{
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("days");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("dates");
    // The most recent date is the last line's when it is a drawing day, else the drawing day
    // before it is.
    QTest::newRow("every day") << QDate(2015, 7, 25) << "SMTWRFA" << 3 << QStringList{QStringLiteral("7/23/2015"), QStringLiteral("7/24/2015"), QStringLiteral("7/25/2015")};
    QTest::newRow("every day, over a month's end") << QDate(2026, 11, 21) << "SMTWRFA" << 3 << QStringList{QStringLiteral("11/19/2026"), QStringLiteral("11/20/2026"), QStringLiteral("11/21/2026")};
    QTest::newRow("Wednesday and Saturday") << QDate(2015, 7, 25) << "WA" << 3 << QStringList{QStringLiteral("7/18/2015"), QStringLiteral("7/22/2015"), QStringLiteral("7/25/2015")};
    QTest::newRow("over the leap day") << QDate(2016, 3, 2) << "WA" << 3 << QStringList{QStringLiteral("2/24/2016"), QStringLiteral("2/27/2016"), QStringLiteral("3/2/2016")};
    // The count starts at Monday 29 February, the last drawing day before Wednesday 2 March, and
    // goes back one more week.
    QTest::newRow("Mondays, the most recent date a Wednesday") << QDate(2016, 3, 2) << "M" << 2 << QStringList{QStringLiteral("2/22/2016"), QStringLiteral("2/29/2016")};
    QTest::newRow("one line on a drawing day") << QDate(2016, 3, 2) << "W" << 1 << QStringList{QStringLiteral("3/2/2016")};
}

void TestTextUtilities::drawingDates()
{
    QFETCH(QDate, end);
    QFETCH(QString, days);
    QFETCH(int, count);
    QFETCH(QStringList, dates);
    // The fetched text hides the function of the same name, hence the leading colons.
    const auto set = ::days(days);
    std::optional<QDate> date = StartingDate(end, count, set);
    // QVERIFY leaves the test on failure, so the loop does not start from an empty date.
    QVERIFY(date);
    QStringList written;
    // The dates are walked forward from the start, so both functions must agree on the drawing
    // days to end on the last expected date. The step after the last line is taken too, but its
    // date is not written.
    for (int i = 0; i < count; ++i, date = NextDrawingDay(*date, set))
        written << FormattedDate(*date, 0, QStringLiteral("/"));
    QCOMPARE(written, dates);
    QVERIFY(!StartingDate(end, count, {})); // no drawing day: no endless walk
    // Order 5 is year, month, day and order 2 is day, month, year; neither pads with zeros.
    QCOMPARE(FormattedDate(QDate(2015, 7, 22), 5, QStringLiteral("-")), QStringLiteral("2015-7-22"));
    QCOMPARE(FormattedDate(QDate(2015, 7, 22), 2, QStringLiteral(".")), QStringLiteral("22.7.2015"));
}

void TestTextUtilities::removesSpaces_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("options"); // L R U A
    QTest::addColumn<QString>("result");
    QTest::newRow("unitize") << "a     b" << "U" << "a b";
    QTest::newRow("unitize runs of two and three") << "a  b   c" << "U" << "a b c";
    QTest::newRow("trims and unitize") << "   w1  w2   " << "LRU" << "w1 w2";
    QTest::newRow("right trim alone") << "   w1  w2   " << "R" << "   w1  w2";
    QTest::newRow("blanks only, left trim") << "    " << "L" << "";
    // Without a trim the run shrinks to one blank, not to nothing.
    QTest::newRow("blanks only, unitize") << "    " << "U" << " ";
    QTest::newRow("a TAB keeps runs apart") << "  \t  " << "U" << " \t ";
    QTest::newRow("remove all keeps the TAB") << "  \t  " << "A" << "\t";
    QTest::newRow("nothing ticked") << " a  b " << "" << " a  b ";
}

void TestTextUtilities::removesSpaces()
{
    QFETCH(QString, line);
    QFETCH(QString, options);
    QFETCH(QString, result);
    // The options are filled by position, so the members of SpaceOptions have to stay in the order
    // left, right, unitize, all.
    const SpaceOptions o{options.contains(u'L'), options.contains(u'R'), options.contains(u'U'), options.contains(u'A')};
    QCOMPARE(RemoveSpaces(line, o), result);
}

// No widgets are used, so a QCoreApplication is enough. The .moc include below is needed because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestTextUtilities)
#include "tst_textutilities.moc"
