/*
 * Checks the import's text rules as plain function calls, with no window or database: the sample
 * line, the cutting of delimited and fixed-width text into date and numbers, the test for a real
 * date, and the wording of messages. All tests but one run a table of rows through the same calls.
 * Cutting and judging are separate steps: the cutters hand back odd dates such as 08/02/207
 * without complaint, and IsRealDate is what turns them down.
 */
#include "core/NumberLists.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportRules.h"

#include <QTest>

using namespace ImportRules;

class TestImportRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots as tests and takes the rows of a test from the slot of the
    // same name ending in _data, so the two must be renamed together.
    void sampleLine_data();
    void sampleLine();
    void cutsALine_data();
    void cutsALine();
    void cutsOnlyTheFieldsWanted();
    void realDatesOnly_data();
    void realDatesOnly();
    void fixedWidthDate_data();
    void fixedWidthDate();
    void messagesCountWithCommas_data();
    void messagesCountWithCommas();
};

// The three separator columns hold indexes that the test resolves through GetSeparator. As the
// rows show, 0 is a blank, 1 a tab (written [tab] in the sample), 2 a slash, 4 a dash, 5 a comma,
// 12 a dot and 16 nothing at all.
void TestImportRules::sampleLine_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("dateSep");
    QTest::addColumn<int>("dateNumSep");
    QTest::addColumn<int>("numSep");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("sample");
    // The second argument is the number of digits to pad to: 2 gives 01, while 1 and 0 both give a
    // plain 1.
    const QString six = PreviewNumbers(6, 2);
    QTest::newRow("defaults, 6 of 2 digits") << 0 << 2 << 1 << 4 << six << QStringLiteral("08/02/1999[tab]01-02-03-04-05-06");
    // Without numbers the sample still ends in the separator that follows the date.
    QTest::newRow("no lottery yet") << 0 << 2 << 1 << 4 << QString() << QStringLiteral("08/02/1999[tab]");
    QTest::newRow("5 of 1 digit, blank") << 0 << 2 << 1 << 0 << PreviewNumbers(5, 1) << QStringLiteral("08/02/1999[tab]1 2 3 4 5");
    // Orders 1 to 5 rearrange the same date, 2 August 1999. Order 1 puts the year in the middle:
    // 08/1999/02.
    QTest::newRow("order 1") << 1 << 2 << 5 << 5 << PreviewNumbers(2, 0) << QStringLiteral("08/1999/02,1,2");
    QTest::newRow("order 2") << 2 << 12 << 5 << 5 << PreviewNumbers(2, 0) << QStringLiteral("02.08.1999,1,2");
    QTest::newRow("order 3") << 3 << 4 << 5 << 5 << PreviewNumbers(2, 0) << QStringLiteral("02-1999-08,1,2");
    QTest::newRow("order 4") << 4 << 2 << 5 << 5 << PreviewNumbers(2, 0) << QStringLiteral("1999/02/08,1,2");
    QTest::newRow("order 5, nothing between") << 5 << 16 << 0 << 5 << PreviewNumbers(6, 0) << QStringLiteral("19990802 1,2,3,4,5,6");
    QTest::newRow("tab numbers") << 0 << 2 << 1 << 1 << PreviewNumbers(3, 0) << QStringLiteral("08/02/1999[tab]1[tab]2[tab]3");
}

void TestImportRules::sampleLine()
{
    QFETCH(int, order);
    QFETCH(int, dateSep);
    QFETCH(int, dateNumSep);
    QFETCH(int, numSep);
    QFETCH(QString, numbers);
    QFETCH(QString, sample);
    QCOMPARE(GeneratePreview(order, GlobalModule::GetSeparator(dateSep), GlobalModule::GetSeparator(dateNumSep),
                             GlobalModule::GetSeparator(numSep), numbers),
             sample);
}

// The date column is compared with logText(), which gives month, day and year whatever the order
// of the input, so the rows for 2 August 2003 expect the same text in all six orders.
void TestImportRules::cutsALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("dateSep");
    QTest::addColumn<QString>("dateNumSep");
    QTest::addColumn<QString>("numSep");
    QTest::addColumn<QString>("date"); // logged form m/d/y
    QTest::addColumn<QStringList>("fields");
    const QStringList six{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                          QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    const QString s = QStringLiteral("/"), t = QStringLiteral("\t"), d = QStringLiteral("-"), c = QStringLiteral(",");
    QTest::newRow("MDY, year 99") << QStringLiteral("8/2/99\t1-2-3-4-5-6") << 0 << s << t << d << QStringLiteral("08/02/1999") << six;
    // Two-digit years split between 50 and 51: 50 becomes 2050, 51 becomes 1951.
    QTest::newRow("year 50 is 2050") << QStringLiteral("8/2/50\t1-2-3-4-5-6") << 0 << s << t << d << QStringLiteral("08/02/2050") << six;
    QTest::newRow("year 51 is 1951") << QStringLiteral("8/2/51\t1-2-3-4-5-6") << 0 << s << t << d << QStringLiteral("08/02/1951") << six;
    // A year of one digit or none just gets 20 put in front, so 7 becomes 207 and an empty year
    // 20. realDatesOnly has both results refused.
    QTest::newRow("year 7 is 207") << QStringLiteral("8/2/7\t1") << 0 << s << t << d << QStringLiteral("08/02/207") << QStringList{QStringLiteral("1")};
    QTest::newRow("empty year is 20") << QStringLiteral("8/2/\t1") << 0 << s << t << d << QStringLiteral("08/02/20") << QStringList{QStringLiteral("1")};
    QTest::newRow("four-digit year kept") << QStringLiteral("8/2/2003\t1") << 0 << s << t << d << QStringLiteral("08/02/2003") << QStringList{QStringLiteral("1")};
    QTest::newRow("MYD") << QStringLiteral("8/2003/2,1") << 1 << s << c << c << QStringLiteral("08/02/2003") << QStringList{QStringLiteral("1")};
    QTest::newRow("DMY") << QStringLiteral("2.8.2003,1") << 2 << QStringLiteral(".") << c << c << QStringLiteral("08/02/2003") << QStringList{QStringLiteral("1")};
    QTest::newRow("DYM") << QStringLiteral("2-2003-8,1") << 3 << d << c << c << QStringLiteral("08/02/2003") << QStringList{QStringLiteral("1")};
    QTest::newRow("YDM") << QStringLiteral("2003/2/8,1") << 4 << s << c << c << QStringLiteral("08/02/2003") << QStringList{QStringLiteral("1")};
    QTest::newRow("YMD") << QStringLiteral("2003/8/2,1") << 5 << s << c << c << QStringLiteral("08/02/2003") << QStringList{QStringLiteral("1")};
    // With no separator the date is cut by position, here into 4, 2 and 2 characters.
    QTest::newRow("YMD without separator") << QStringLiteral("20030802,1,2,3,4,5,6") << 5 << QString() << c << c << QStringLiteral("08/02/2003") << six;
    QTest::newRow("quotes of every kind go") << QStringLiteral("\"08\"/'02'/`1999`,\"1\",\"2\"") << 0 << s << c << c << QStringLiteral("08/02/1999") << QStringList{QStringLiteral("1"), QStringLiteral("2")};
    // With a blank as separator, the blanks at both ends are dropped and a run counts once. A
    // comma works differently: in the row with 1,,3 the empty field stays.
    QTest::newRow("a run of blanks is one separator") << QStringLiteral("  08/02/1999 1    2  3  ") << 0 << s << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("08/02/1999") << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // Quotes are removed before the date is split, so the apostrophe has nothing left to split on:
    // 08021999 stays in one piece and lands in the year, while the missing month and day read 00.
    QTest::newRow("apostrophe never separates") << QStringLiteral("08'02'1999,1") << 0 << QStringLiteral("'") << c << c << QStringLiteral("00/00/08021999") << QStringList{QStringLiteral("1")};
    QTest::newRow("empty fields stay") << QStringLiteral("08/02/1999,1,,3") << 0 << s << c << c << QStringLiteral("08/02/1999") << QStringList{QStringLiteral("1"), QString(), QStringLiteral("3")};
    // A month of more than two digits keeps its last two.
    QTest::newRow("month 123 reads 23") << QStringLiteral("123/2/1999,1") << 0 << s << c << c << QStringLiteral("23/02/1999") << QStringList{QStringLiteral("1")};
}

void TestImportRules::cutsALine()
{
    QFETCH(QString, line);
    QFETCH(int, order);
    QFETCH(QString, dateSep);
    QFETCH(QString, dateNumSep);
    QFETCH(QString, numSep);
    QFETCH(QString, date);
    QFETCH(QStringList, fields);
    // The braces fill a LineFormat in member order: the order of the date parts, then the
    // separators within the date, between date and numbers, and between numbers. With no third
    // argument the number of fields is not limited.
    const CutLine cut = CutDelimitedLine(line, {order, dateSep, dateNumSep, numSep});
    QVERIFY(!cut.empty);
    QCOMPARE(cut.date.logText(), date);
    QCOMPARE(cut.numberFields, fields);
}

// The import asks for as many fields as the lottery draws: the rest of a line is not split,
// whatever its length; a line with fewer gives what it has.
void TestImportRules::cutsOnlyTheFieldsWanted()
{
    const LineFormat csv{0, QStringLiteral("/"), QStringLiteral(","), QStringLiteral(",")};
    const QString line = QStringLiteral("8/2/1999,") + QStringLiteral("1,").repeated(10000) + u'2';
    QCOMPARE(CutDelimitedLine(line, csv, 6).numberFields, QStringList(6, QStringLiteral("1")));
    // Without a limit the 10,000 ones and the closing 2 make 10,001 fields.
    QCOMPARE(CutDelimitedLine(line, csv).numberFields.size(), 10001);
    // An empty field keeps its place and counts as one. The result isn't padded up to the limit of
    // 6, so a caller can get fewer fields than it asked for.
    QCOMPARE(CutDelimitedLine(QStringLiteral("8/2/1999,1,,3"), csv, 6).numberFields,
             (QStringList{QStringLiteral("1"), QString(), QStringLiteral("3")}));
    // When the line has exactly the number of fields asked for, the last one must not be lost.
    QCOMPARE(CutDelimitedLine(QStringLiteral("8/2/1999,1,2"), csv, 2).numberFields,
             (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

void TestImportRules::realDatesOnly_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("real");
    // Qt Test stores a plain string literal as a QString, so these values fit the QString columns.
    QTest::newRow("2 August 1999") << "08" << "02" << "1999" << true;
    QTest::newRow("31 December") << "12" << "31" << "2020" << true;
    QTest::newRow("leap day") << "02" << "29" << "2016" << true;
    QTest::newRow("no leap day") << "02" << "29" << "2015" << false;
    QTest::newRow("30 February") << "02" << "30" << "1999" << false;
    QTest::newRow("31 February") << "02" << "31" << "1999" << false;
    QTest::newRow("31 April") << "04" << "31" << "1999" << false;
    QTest::newRow("month 13") << "13" << "02" << "1999" << false;
    QTest::newRow("month 0") << "00" << "15" << "1999" << false;
    QTest::newRow("day 0") << "01" << "00" << "1999" << false;
    // A year short of four digits is refused even with a good month and day. 20 and 207 are what
    // cutsALine gets from an empty and a one-digit year; 99 is what fixedWidthDate gets from
    // 080299.
    QTest::newRow("empty year completed") << "08" << "02" << "20" << false;
    QTest::newRow("one-digit year completed") << "08" << "02" << "207" << false;
    QTest::newRow("two-digit year at fixed places") << "08" << "02" << "99" << false;
    // The text DateNumb cut into 2, 2 and 4 characters, the way a date without separators is cut:
    // letters must give false like any other bad date.
    QTest::newRow("words") << "Da" << "te" << "Numb" << false;
}

void TestImportRules::realDatesOnly()
{
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, year);
    QFETCH(bool, real);
    // The braces take month, day and year in that order, whatever order the input had.
    QCOMPARE(IsRealDate({month, day, year}), real);
}

void TestImportRules::fixedWidthDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("date");
    QTest::newRow("MDY slash") << QStringLiteral("08/02/1999") << 0 << QStringLiteral("/") << QStringLiteral("08/02/1999");
    // With a separator the parts are completed as in a delimited line, so 8/2/99 comes out as
    // 08/02/1999, and the blanks that fill up the column are ignored.
    QTest::newRow("short date, blanks after") << QStringLiteral("8/2/99    ") << 0 << QStringLiteral("/") << QStringLiteral("08/02/1999");
    QTest::newRow("YMD nothing") << QStringLiteral("19990802") << 5 << QString() << QStringLiteral("08/02/1999");
    // Cut by position, the parts are taken as they stand, so 99 is not completed to 1999.
    QTest::newRow("MDY nothing, six digits") << QStringLiteral("080299") << 0 << QString() << QStringLiteral("08/02/99");
    // The places stay 4, 2 and 2 however short the text is: 990802 gives the year 9908 and the
    // month 02, and nothing is left for the day.
    QTest::newRow("YMD nothing, six digits") << QStringLiteral("990802") << 5 << QString() << QStringLiteral("02//9908");
    // The separator decides how an empty text comes out. With one, month and day are padded to 00
    // and the year becomes 20; without one, as in the next row, all three parts stay empty.
    QTest::newRow("empty, slash") << QString() << 0 << QStringLiteral("/") << QStringLiteral("00/00/20");
    QTest::newRow("empty, nothing") << QString() << 0 << QString() << QStringLiteral("//");
    QTest::newRow("DMY") << QStringLiteral("2-8-1999") << 2 << QStringLiteral("-") << QStringLiteral("08/02/1999");
}

void TestImportRules::fixedWidthDate()
{
    QFETCH(QString, text);
    QFETCH(int, order);
    QFETCH(QString, separator);
    QFETCH(QString, date);
    QCOMPARE(CutFixedDate(text, order, separator).logText(), date);
}

void TestImportRules::messagesCountWithCommas_data()
{
    QTest::addColumn<int>("line");
    // Holds an ImportIssue::Kind as an int; the test casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("invalid date, line 1")
        << 1 << int(ImportIssue::Kind::InvalidDate)
        << QStringLiteral("Input line #1: \"13/02/1999,1\" appears to have an invalid date: \"13/02/1999\"");
    // The commas go into the line number only; the quoted line is shown as it was read.
    QTest::newRow("refused, line 1,234")
        << 1234 << int(ImportIssue::Kind::Refused)
        << QStringLiteral("Input line #1,234: \"13/02/1999,1\" generated this error message upon input: 13/02/1999");
    QTest::newRow("already stored, line 12")
        << 12 << int(ImportIssue::Kind::AlreadyStored)
        << QStringLiteral("Input line #12: \"13/02/1999,1\" was not stored: the drawing of 13/02/1999 is already "
                          "stored.");
    QTest::newRow("missing, line 123,456")
        << 123456 << int(ImportIssue::Kind::MissingNumber)
        << QStringLiteral("Input line #123,456: \"13/02/1999,1\" is missing number 2.");
}

void TestImportRules::messagesCountWithCommas()
{
    QFETCH(int, line);
    QFETCH(int, kind);
    QFETCH(QString, message);
    ImportIssue issue;
    issue.kind = ImportIssue::Kind(kind);
    issue.lineNumber = line;
    // The same values are filled in for each kind, and the message picks what it needs:
    // MissingNumber uses the position and leaves the detail out, while the other three quote the
    // detail and leave the position out.
    issue.lineText = QStringLiteral("13/02/1999,1");
    issue.detail = QStringLiteral("13/02/1999");
    issue.position = 2;
    QCOMPARE(issue.lineMessage(), message);
    // These two checks don't depend on the row. They pin the grouping by itself: no comma below a
    // thousand, then one for each further three digits.
    QCOMPARE(Count(7), QStringLiteral("7"));
    QCOMPARE(Count(1234567), QStringLiteral("1,234,567"));
}

// Runs with a QCoreApplication, which is enough because nothing here creates a widget; a test that
// does would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestImportRules)
#include "tst_importrules.moc"
