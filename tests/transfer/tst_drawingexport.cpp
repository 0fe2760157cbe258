/*
 * Checks the export of lottery drawings as text lines and as SQL insert statements. Line layout,
 * preview, weekday filter and statement building are tested on plain values. The file tests fill a
 * fixture database, look a lottery up, export it into a temporary folder and compare the file with
 * the exact bytes expected or, after a refusal, with what stood there before. The SQL export is
 * also run back through the sqlite3 shell, and the table it fills is compared with the original.
 */
#include "platform/Database.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"
#include "transfer/DrawingLimits.h"
#include "transfer/export/DrawingExport.h"
#include "transfer/export/ExportLine.h"
#include "transfer/export/SqlExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using ExportLine::Layout;

namespace {

// Gives the numbers as plain text without padding, so that leading zeros in a line can come only
// from the layout.
QStringList texts(const QList<int> &numbers)
{
    QStringList list;
    for (const int n : numbers)
        list << QString::number(n);
    return list;
}

// A file that cannot be opened reads as "<missing>", which keeps it apart from an empty one: an
// export of no drawings must leave an empty file, a refused one in a missing folder no file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Whatever the file held is cut off on opening, and it is closed on return, before an export
// touches it. A failed QVERIFY leaves just this helper; the failure is recorded, but the caller
// goes on.
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// The orders, as the rows below show them: 0 month day year, 1 month year day, 2 day month year, 3
// day year month, 4 year day month, 5 year month day. Arguments left out give four-digit years,
// two digits for date parts and numbers, LF, a tab after the date and dashes between the numbers.
Layout layout(int order, const QString &dateSep, bool fourDigitYears = true, bool twoDigitDate = true,
              bool twoDigitNumbers = true, int lineEnd = ExportLine::LF,
              const QString &dateNumSep = QStringLiteral("\t"), const QString &numSep = QStringLiteral("-"))
{
    Layout l;
    l.dateOrder = order;
    l.dateSeparator = dateSep;
    l.fourDigitYears = fourDigitYears;
    l.twoDigitDate = twoDigitDate;
    l.twoDigitNumbers = twoDigitNumbers;
    l.lineEnd = lineEnd;
    l.dateNumberSeparator = dateNumSep;
    l.numberSeparator = numSep;
    return l;
}

// A database with the six-number lottery "Joe's Lotto" (L003) and three drawings stored
// out of date order.
struct Fixture
{
    // Built before the database and destroyed after it, so the temporary environment is there as
    // long as the database is.
    TempEnvironment env;
    FixtureDatabase fx;

    // Has to succeed before lottery() can find anything. The steps are chained, so the first
    // failure stops the rest and gives false. With six numbers the drawings are 5, 12, 19, 26, 33,
    // 40, then 1 to 6, then 10 to 14 and 123.
    bool setUp(int numbersDrawn = 6)
    {
        FixtureDatabase::Lottery l;
        l.name = QStringLiteral("Joe's Lotto");
        l.table = QStringLiteral("L003");
        l.numbersDrawn = numbersDrawn;
        l.maxPool = std::max(l.maxPool, numbersDrawn); // a pool that holds every number drawn
        QList<int> a, b, c;
        for (int i = 0; i < numbersDrawn; ++i) {
            a << (i == 0 ? 5 : 7 * i + 5);
            b << i + 1;
            // The last number has three digits, to show that padding to two does not cut it.
            c << (i == numbersDrawn - 1 ? 123 : 10 + i);
        }
        return fx.isValid() && fx.addLottery(l) &&
               fx.addDrawing(l.table, QStringLiteral("2017-03-04"), QStringLiteral("2100"), a) &&
               fx.addDrawing(l.table, QStringLiteral("2016-02-29"), QStringLiteral("0930"), b) &&
               fx.addDrawing(l.table, QStringLiteral("2024-03-05"), QStringLiteral("2100"), c);
    }
    // The error text is dropped: a failed lookup gives a default Lottery, so a test sees the
    // failure only in what it checks next.
    DrawingExport::Lottery lottery(const QString &name = QStringLiteral("Joe's Lotto")) const
    {
        QString error;
        return DrawingExport::Lookup(fx.db(), name, &error).value_or(DrawingExport::Lottery{});
    }
    QString output(const QString &name) const { return QDir(env.root()).filePath(name); }
};

} // namespace

class TestDrawingExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsLines_data();
    void formatsLines();
    void previewsTheLayout_data();
    void previewsTheLayout();
    void filtersByWeekday_data();
    void filtersByWeekday();
    void writesInsertStatements_data();
    void writesInsertStatements();
    void exportsNewestFirstAndReplacesTheFile();
    void drawingStoredMeanwhileStaysOutOfTheFile_data();
    void drawingStoredMeanwhileStaysOutOfTheFile();
    void exportsAVirtualLotteryFromItsMembersAsTheyAreNow();
    void extractsOnlyTheTickedWeekdays();
    void refusesAndLeavesTheOldFileWhole_data();
    void refusesAndLeavesTheOldFileWhole();
    void fullDiskGivesTheSystemsReason();
    void sqlFileRunsBackThroughTheShell_data();
    void sqlFileRunsBackThroughTheShell();
};

void TestDrawingExport::formatsLines_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("line");
    const QList<int> six = {3, 7, 12, 25, 33, 41};
    // Month and day are different and both below ten, so a swapped order and a missing zero both
    // show in the line.
    const QString march = QStringLiteral("2024-03-05");
    QTest::newRow("defaults") << Layout() << march << six
                              << QStringLiteral("03/05/2024\t03-07-12-25-33-41\n");
    QTest::newRow("month year day") << layout(1, QStringLiteral("/")) << march << six
                                    << QStringLiteral("03/2024/05\t03-07-12-25-33-41\n");
    QTest::newRow("day month year") << layout(2, QStringLiteral("/")) << march << six
                                    << QStringLiteral("05/03/2024\t03-07-12-25-33-41\n");
    QTest::newRow("day year month") << layout(3, QStringLiteral("/")) << march << six
                                    << QStringLiteral("05/2024/03\t03-07-12-25-33-41\n");
    QTest::newRow("year day month") << layout(4, QStringLiteral("/")) << march << six
                                    << QStringLiteral("2024/05/03\t03-07-12-25-33-41\n");
    QTest::newRow("year month day") << layout(5, QStringLiteral("/")) << march << six
                                    << QStringLiteral("2024/03/05\t03-07-12-25-33-41\n");
    QTest::newRow("short year, no leading zeros") << layout(0, QStringLiteral("/"), false, false) << march
                                                  << six << QStringLiteral("3/5/24\t03-07-12-25-33-41\n");
    QTest::newRow("nothing between date parts")
        << layout(0, QString()) << march << six << QStringLiteral("03052024\t03-07-12-25-33-41\n");
    // Month 3, day 5 and year 24 run together into 3524.
    QTest::newRow("nothing, boxes cleared")
        << layout(0, QString(), false, false) << march << six << QStringLiteral("3524\t03-07-12-25-33-41\n");
    QTest::newRow("spaces") << layout(0, QStringLiteral("/"), true, true, true, ExportLine::LF,
                                      QStringLiteral(" "), QStringLiteral(" "))
                            << march << six << QStringLiteral("03/05/2024 03 07 12 25 33 41\n");
    // A digit game can draw 0. It stays 0 with the padding off and becomes 00 in the next row,
    // where it is on.
    QTest::newRow("digit game as stored") << layout(0, QStringLiteral("/"), true, true, false) << march
                                          << QList<int>{3, 0, 7} << QStringLiteral("03/05/2024\t3-0-7\n");
    QTest::newRow("digit game, two digits")
        << Layout() << march << QList<int>{3, 0, 7} << QStringLiteral("03/05/2024\t03-00-07\n");
    // Two digits are the least width, not the greatest: 7 gets a zero, 123 is left alone.
    QTest::newRow("three digits stay whole")
        << Layout() << march << QList<int>{7, 12, 123} << QStringLiteral("03/05/2024\t07-12-123\n");
    const QString comma = QStringLiteral(",");
    const QList<int> july = {3, 14, 15, 27, 38, 42};
    QTest::newRow("csv") << layout(0, QStringLiteral("/"), true, true, true, ExportLine::LF, comma, comma)
                         << QStringLiteral("2015-07-25") << july
                         << QStringLiteral("07/25/2015,03,14,15,27,38,42\n");
    QTest::newRow("csv, all cleared, CR")
        << layout(2, QStringLiteral("."), false, false, false, ExportLine::CR, comma, comma)
        << QStringLiteral("2015-07-25") << july << QStringLiteral("25.7.15,3,14,15,27,38,42\r");
    // The date is not put in quotes, so its commas split it into three fields of the line.
    QTest::newRow("csv, comma in the date")
        << layout(0, comma, true, true, true, ExportLine::LF, comma, comma) << QStringLiteral("2015-07-25")
        << july << QStringLiteral("07,25,2015,03,14,15,27,38,42\n");
    // Month and day lose their zeros while the year keeps four digits, so the two settings have to
    // work apart from each other.
    const QString tab = QStringLiteral("\t");
    QTest::newRow("tab, tab in the date, CR LF")
        << layout(0, tab, true, false, false, ExportLine::CRLF, tab, tab) << QStringLiteral("2017-03-05")
        << QList<int>{3, 14, 25, 31, 40, 47} << QStringLiteral("3\t5\t2017\t3\t14\t25\t31\t40\t47\r\n");
    // A virtual lottery's date carries the drawing time after a blank; the time must not reach the
    // line.
    QTest::newRow("virtual lottery's date and time") << Layout() << QStringLiteral("2015-07-25 1930")
                                                     << QList<int>{1} << QStringLiteral("07/25/2015\t01\n");
}

void TestDrawingExport::formatsLines()
{
    QFETCH(Layout, layout);
    QFETCH(QString, date);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, line);
    QCOMPARE(ExportLine::FormatLine(layout, date, texts(numbers)), line);
}

void TestDrawingExport::previewsTheLayout_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("poolSize");
    QTest::addColumn<QString>("preview");
    const QString comma = QStringLiteral(",");
    // The preview takes August 2, 1999 as its date and counts the numbers up from 1 to the pool
    // size. Tabs and line ends are spelled out in brackets, as they could not be seen otherwise.
    QTest::newRow("defaults") << Layout() << 6 << QStringLiteral("08/02/1999[tab]01-02-03-04-05-06[LF]");
    // The separator after the date and the line end are shown even when there is no number between
    // them.
    QTest::newRow("no numbers yet") << Layout() << 0 << QStringLiteral("08/02/1999[tab][LF]");
    QTest::newRow("run-together date, CR LF")
        << layout(5, QString(), true, true, true, ExportLine::CRLF, QStringLiteral(" "), comma) << 6
        << QStringLiteral("19990802 01,02,03,04,05,06[CR][LF]");
    QTest::newRow("all cleared, CR") << layout(2, QStringLiteral("."), false, false, false, ExportLine::CR,
                                               QStringLiteral(";"), QStringLiteral("|"))
                                     << 3 << QStringLiteral("2.8.99;1|2|3[CR]");
    QTest::newRow("csv with tabs in the date")
        << layout(5, QStringLiteral("\t"), false, true, true, ExportLine::CRLF, comma, comma) << 6
        << QStringLiteral("99[tab]08[tab]02,01,02,03,04,05,06[CR][LF]");
    QTest::newRow("ten numbers as they are") << layout(0, QStringLiteral("/"), true, true, false) << 10
                                             << QStringLiteral("08/02/1999[tab]1-2-3-4-5-6-7-8-9-10[LF]");
}

void TestDrawingExport::previewsTheLayout()
{
    QFETCH(Layout, layout);
    QFETCH(int, poolSize);
    QFETCH(QString, preview);
    QCOMPARE(ExportLine::PreviewLine(layout, poolSize), preview);
}

void TestDrawingExport::filtersByWeekday_data()
{
    // Days count from Sunday as 0 to Saturday as 6. July 4, 2015 was a Saturday, so it is kept
    // with 6 ticked and left out with 5.
    QTest::addColumn<int>("ticked"); // chkDay index
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Saturday") << 6 << QStringLiteral("2015-07-04") << true;
    QTest::newRow("Saturday, Friday ticked") << 5 << QStringLiteral("2015-07-04") << false;
    QTest::newRow("leap day is a Monday") << 1 << QStringLiteral("2016-02-29") << true;
    QTest::newRow("Sunday") << 0 << QStringLiteral("2015-07-05") << true;
    QTest::newRow("virtual lottery's date") << 6 << QStringLiteral("2015-07-25 1930") << true;
    // A date that does not exist has no weekday. Rolled over to March 2, 2015, it would be a
    // Monday and pass with 1 ticked, so this row shows that it is not rolled over.
    QTest::newRow("no such day") << 1 << QStringLiteral("2015-02-30") << false;
}

void TestDrawingExport::filtersByWeekday()
{
    QFETCH(int, ticked);
    QFETCH(QString, date);
    QFETCH(bool, kept);
    // The empty braces clear every flag, so the one set next is the only day ticked.
    ExportLine::Weekdays days{};
    days[size_t(ticked)] = true;
    QCOMPARE(ExportLine::DayOK(days, date), kept);
    // With no day ticked, no date passes, whichever row is run.
    QVERIFY(!ExportLine::DayOK(ExportLine::Weekdays{}, date));
}

void TestDrawingExport::writesInsertStatements_data()
{
    QTest::addColumn<SqlExport::Options>("options");
    QTest::addColumn<QString>("statement");
    SqlExport::Options defaults;
    defaults.tableName = QStringLiteral("L003");
    // Left at their defaults, the options give no column names and no time, numbers in quotes, a
    // semicolon and LF.
    QTest::newRow("defaults")
        << defaults
        << QStringLiteral("insert into L003 values ('2017-03-04','5','12','23','31','40','44');\n");
    // Turns each of these settings the other way. The number columns are named by a prefix and
    // their position, P1 to P6.
    SqlExport::Options all = defaults;
    all.includeColumnNames = true;
    all.includeDrawTime = true;
    all.numbersAsText = false;
    all.appendSemicolon = false;
    QTest::newRow("names, time, numbers")
        << all
        << QStringLiteral("insert into L003 (DRAWDATE, DRAWTIME, P1, P2, P3, P4, P5, P6) "
                          "values ('2017-03-04','2100',5,12,23,31,40,44)\n");
    SqlExport::Options names = defaults;
    names.includeColumnNames = true;
    names.lineEnd = ExportLine::CRLF;
    QTest::newRow("names only, CR LF")
        << names
        << QStringLiteral("insert into L003 (DRAWDATE, P1, P2, P3, P4, P5, P6) "
                          "values ('2017-03-04','5','12','23','31','40','44');\r\n");
    // Without a column list the values go in by position, so the time has to stand second, where
    // the drawing table has it.
    SqlExport::Options time = defaults;
    time.includeDrawTime = true;
    time.lineEnd = ExportLine::CR;
    QTest::newRow("time without names")
        << time
        << QStringLiteral("insert into L003 values ('2017-03-04','2100','5','12','23','31','40','44');\r");
    // Only names that need quotes get them: "order" is a reserved word, the date's name holds a
    // blank and quotes, which are doubled, and 3N1 begins with a digit. DRAWTIME stays as it is.
    SqlExport::Options odd = all;
    odd.tableName = QStringLiteral("order");
    odd.drawDateName = QStringLiteral("Draw \"Date\"");
    odd.fieldPrefix = QStringLiteral("3N");
    odd.appendSemicolon = true;
    QTest::newRow("names that need quotes")
        << odd
        << QStringLiteral(
               "insert into \"order\" (\"Draw \"\"Date\"\"\", DRAWTIME, \"3N1\", \"3N2\", \"3N3\", \"3N4\", "
               "\"3N5\", \"3N6\") values ('2017-03-04','2100',5,12,23,31,40,44);\n");
}

void TestDrawingExport::writesInsertStatements()
{
    QFETCH(SqlExport::Options, options);
    QFETCH(QString, statement);
    QCOMPARE(SqlExport::InsertStatement(options, QStringLiteral("2017-03-04"), QStringLiteral("2100"),
                                        {5, 12, 23, 31, 40, 44}),
             statement);
    // Text values take single quotes, and one inside is doubled. This check is the same for every
    // row.
    QCOMPARE(SqlExport::Literal(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
}

void TestDrawingExport::exportsNewestFirstAndReplacesTheFile()
{
    Fixture f;
    QVERIFY(f.setUp());
    const DrawingExport::Lottery lottery = f.lottery();
    QCOMPARE(lottery.TabName, QStringLiteral("L003"));
    QCOMPARE(lottery.PoolSize, 6);
    QCOMPARE(lottery.FieldSize, 2);

    const QString path = f.output(QStringLiteral("joe.txt"));
    // Longer than the export that follows, so old bytes left behind the new ones would show.
    writeFile(path, QByteArray(500, 'x'));
    DrawingExport::TextOptions options;
    options.layout.lineEnd = ExportLine::CRLF;
    const DrawingExport::Result result = DrawingExport::ExportText(f.fx.db(), lottery, options, path);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.lines, 3);
    // Stored in the order 2017, 2016, 2024, the drawings come out by date, the newest first, and
    // 123 keeps its three digits.
    QCOMPARE(readAll(path), QByteArray("03/05/2024\t10-11-12-13-14-123\r\n"
                                       "03/04/2017\t05-12-19-26-33-40\r\n"
                                       "02/29/2016\t01-02-03-04-05-06\r\n"));

    // An empty history gives an empty file.
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral("delete from L003")) && f.fx.db().Commit());
    QVERIFY(DrawingExport::ExportText(f.fx.db(), lottery, options, path).ok);
    // No drawings is a success, not a refusal, so the lines of the export before must be gone.
    QCOMPARE(readAll(path), QByteArray());
}

void TestDrawingExport::drawingStoredMeanwhileStaysOutOfTheFile_data()
{
    QTest::addColumn<bool>("sql");
    QTest::addColumn<QByteArray>("oldest"); // how the oldest drawing's line begins
    QTest::newRow("text") << false << QByteArray("02/29/2016\t");
    QTest::newRow("SQL") << true << QByteArray("insert into L003 values ('2016-02-29',");
}

// A drawing another program stores once the export has counted the drawings, before it reads
// them, is left out: the file holds the drawings that were counted, the oldest among them.
void TestDrawingExport::drawingStoredMeanwhileStaysOutOfTheFile()
{
    QFETCH(bool, sql);
    QFETCH(QByteArray, oldest);
    Fixture f;
    QVERIFY(f.setUp());
    // A second connection to the same database file plays the other program.
    Database other;
    QVERIFY(other.Connect(f.fx.path(), false));
    const QString path = f.output(QStringLiteral("joe.txt"));
    SqlExport::Options sqlOptions;
    sqlOptions.tableName = QStringLiteral("L003");
    // Export() calls this where it would call the usual writer. The new drawing is stored and
    // committed first, and then the rows are written in the normal way, so the insertion falls
    // between counting and reading. If it cannot be stored, -1 is returned in place of a line
    // count.
    const auto write = [&](DrawingExport::DrawingRows &rows, DrawingExport::ChunkedWriter &out) {
        if (!other.SQLExecute(
                QStringLiteral("insert into L003 values ('2030-01-01', '2100', 1, 2, 3, 4, 5, 6)")) ||
            !other.Commit())
            return -1;
        return sql ? SqlExport::Statements(rows, 6, sqlOptions, out)
                   : DrawingExport::TextLines(rows, 6, DrawingExport::TextOptions{}, out);
    };
    const DrawingExport::Result result =
        DrawingExport::Export(f.fx.db(), f.lottery(), path, write, [](int) {});
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.lines, 3);
    const QList<QByteArray> lines = readAll(path).split('\n');
    QCOMPARE(lines.size(), 4); // and the end of the last line
    // The newest comes first, so the oldest of three stands at index 2. A count of three alone
    // would not do: had the drawing of 2030 been read, it would take the first line and push the
    // oldest out, still leaving three.
    QVERIFY2(lines.at(2).startsWith(oldest), lines.at(2).constData());
    QVERIFY(!readAll(path).contains("2030"));
    // The caller goes on using this connection, so the export must not leave a transaction open on
    // it.
    QVERIFY(!f.fx.db().InTransaction());
}

void TestDrawingExport::exportsAVirtualLotteryFromItsMembersAsTheyAreNow()
{
    Fixture f;
    // setUp() is not called, as this test adds lotteries of its own; only the database itself has
    // to be there.
    QVERIFY(f.fx.isValid());
    FixtureDatabase::Lottery noon, evening, merged;
    noon.name = QStringLiteral("Noon");
    noon.table = QStringLiteral("L001");
    noon.drawTime = QStringLiteral("1200");
    // The member lotteries name the virtual lottery's table here, which ties them to it.
    noon.virtualMember = QStringLiteral("V002");
    noon.numbersDrawn = 3;
    evening = noon;
    evening.name = QStringLiteral("Evening");
    evening.table = QStringLiteral("L000");
    evening.drawTime = QStringLiteral("1930");
    // Starts as a copy of a member, so the type has to be changed to virtual and the membership
    // cleared.
    merged = noon;
    merged.name = QStringLiteral("Both");
    merged.table = QStringLiteral("V002");
    merged.tableType = QStringLiteral("V");
    merged.virtualMember.clear();
    QVERIFY(f.fx.addLottery(noon) && f.fx.addLottery(evening) && f.fx.addLottery(merged));
    // The virtual lottery's own table is stale: it holds a drawing its members no longer have.
    QVERIFY(f.fx.addDrawing(QStringLiteral("V002"), QStringLiteral("2001-01-01 1200"), QStringLiteral("1200"),
                            {9, 9, 9}));
    QVERIFY(f.fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-25"), QStringLiteral("1200"),
                            {1, 2, 3}));
    QVERIFY(f.fx.addDrawing(QStringLiteral("L000"), QStringLiteral("2015-07-25"), QStringLiteral("1930"),
                            {4, 5, 6}));
    QVERIFY(f.fx.addDrawing(QStringLiteral("L000"), QStringLiteral("2015-07-24"), QStringLiteral("1930"),
                            {7, 8, 9}));

    DrawingExport::Lottery lottery = f.lottery(QStringLiteral("Both"));
    QVERIFY(lottery.isVirtual);
    DrawingExport::TextOptions options;
    options.layout.dateNumberSeparator = options.layout.numberSeparator = QStringLiteral(",");
    // Two-digit numbers are still on in the layout, so 4 is written as 04 although the numbers are
    // taken as integers.
    options.numbersAsIntegers = true;
    const QString path = f.output(QStringLiteral("both.csv"));
    const DrawingExport::Result result = DrawingExport::ExportText(f.fx.db(), lottery, options, path);
    QVERIFY2(result.ok, qPrintable(result.error));
    // On the same day the evening drawing of 1930 comes before the noon one of 1200, so the time
    // counts in the order although it is not written. The stale drawing of 2001 must not appear.
    QCOMPARE(readAll(path), QByteArray("07/25/2015,04,05,06\n"
                                       "07/25/2015,01,02,03\n"
                                       "07/24/2015,07,08,09\n"));
}

void TestDrawingExport::extractsOnlyTheTickedWeekdays()
{
    Fixture f;
    QVERIFY(f.setUp(3));
    DrawingExport::TextOptions options;
    // Setting the value at all turns the filter on, with no day ticked yet. The exports above
    // leave it unset and get every drawing.
    options.weekdays = ExportLine::Weekdays{};
    (*options.weekdays)[1] = true; // Monday: 2016-02-29
    (*options.weekdays)[6] = true; // Saturday: 2017-03-04
    const QString path = f.output(QStringLiteral("extract.txt"));
    const DrawingExport::Result result = DrawingExport::ExportText(f.fx.db(), f.lottery(), options, path);
    QVERIFY2(result.ok, qPrintable(result.error));
    // The third drawing, of March 5, 2024, fell on a Tuesday. The count is of lines written, not
    // of drawings read.
    QCOMPARE(result.lines, 2);
    QCOMPARE(readAll(path), QByteArray("03/04/2017\t05-12-19\n02/29/2016\t01-02-03\n"));
}

void TestDrawingExport::refusesAndLeavesTheOldFileWhole_data()
{
    QTest::addColumn<int>("numbersDrawn");
    QTest::addColumn<QString>("sql");    // run before the export
    QTest::addColumn<QString>("folder"); // of the output file, below the temporary root
    QTest::addColumn<QString>("message");
    // One above the limit, the smallest number that has to be refused.
    const int tooMany = DrawingLimits::MaxNumbersPerDrawing + 1;
    QTest::newRow("too many numbers")
        << tooMany << QString() << QString()
        << DrawingLimits::tooManyNumbersMessage(QStringLiteral("Joe's Lotto"), tooMany);
    // The reason expected is the one SQLite itself gives for the missing table.
    QTest::newRow("drawing table gone")
        << 6 << QStringLiteral("drop table L003") << QString() << QStringLiteral("no such table: main.L003");
    // The stored name carries a second statement, so it must be refused and not put into a query
    // as it stands. No text is given for the message, so any error will do.
    QTest::newRow("table name that is no table name")
        << 6 << QStringLiteral("update LOTTERIES set LOTTERYTABLE = 'L003; drop table LOTTERIES'")
        << QString() << QString();
    // The table was made with six number columns, and the lottery now claims seven.
    QTest::newRow("fewer columns than numbers")
        << 6 << QStringLiteral("update LOTTERIES set NUMBERSDRAWN = 7") << QString()
        << QStringLiteral("fewer number columns");
    QTest::newRow("folder that does not exist")
        << 6 << QString() << QStringLiteral("missing") << QStringLiteral("could not be written");
}

void TestDrawingExport::refusesAndLeavesTheOldFileWhole()
{
    QFETCH(int, numbersDrawn);
    QFETCH(QString, sql);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    Fixture f;
    QVERIFY(f.setUp(numbersDrawn));
    if (!sql.isEmpty())
        QVERIFY(f.fx.db().SQLExecute(sql) && f.fx.db().Commit());
    const QString path =
        f.output(folder.isEmpty() ? QStringLiteral("old.txt") : folder + QStringLiteral("/new.txt"));
    // Only an existing folder gets an older file, which then has to survive. In the missing one,
    // nothing may be created.
    if (folder.isEmpty())
        writeFile(path, "an older export\n");

    // Both exports must refuse in the same way, and the second one starts from the file that the
    // first had to leave alone.
    for (const bool sqlExport : {false, true}) {
        SqlExport::Options sqlOptions;
        sqlOptions.tableName = QStringLiteral("L003");
        const DrawingExport::Result result =
            sqlExport ? SqlExport::ExportSql(f.fx.db(), f.lottery(), sqlOptions, path)
                      : DrawingExport::ExportText(f.fx.db(), f.lottery(), {}, path);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
        // contains() is true for an empty message, so for the row without one this is the check
        // that counts.
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(readAll(path), folder.isEmpty() ? QByteArray("an older export\n") : QByteArray("<missing>"));
    }
    // The folder must hold the old file and nothing else, so a partly written file left behind by
    // a refused export would be found. A folder that does not exist lists as empty.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
             folder.isEmpty() ? QStringList{QStringLiteral("old.txt")} : QStringList());
}

// A disk that takes no more bytes when the file is committed is told with the system's
// reason, never "Unknown error". A file size limit stands in for the full disk: the few bytes
// of the export wait in the file's buffer until the commit, as a small export's do.
void TestDrawingExport::fullDiskGivesTheSystemsReason()
{
    Fixture f;
    QVERIFY(f.setUp());
    const QString path = f.output(QStringLiteral("old.txt"));
    writeFile(path, "an older export\n");
    // Declared outside the block so that it can be checked once the limit is gone.
    DrawingExport::Result result;
    {
        // The date alone takes ten characters, so not even the first line fits. The block ends the
        // limit before the checks run.
        FileSizeLimit full(10);
        // Without the limit the export would succeed and the checks below would fail for a
        // misleading reason.
        QVERIFY(full.isActive());
        result = DrawingExport::ExportText(f.fx.db(), f.lottery(), {}, path);
    }
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(FileSizeLimit::reason()), qPrintable(result.error));
    QCOMPARE(readAll(path), QByteArray("an older export\n"));
}

void TestDrawingExport::sqlFileRunsBackThroughTheShell_data()
{
    QTest::addColumn<SqlExport::Options>("options");
    SqlExport::Options text;
    text.tableName = QStringLiteral("L003");
    text.includeColumnNames = true;
    text.includeDrawTime = true;
    // The statements name their columns, so the prefix has to give N1 to N6, the columns of the
    // table created for the shell.
    text.fieldPrefix = QStringLiteral("N");
    QTest::newRow("numbers as text, LF") << text;
    SqlExport::Options odd = text;
    odd.tableName = QStringLiteral("order");
    odd.numbersAsText = false;
    odd.lineEnd = ExportLine::CRLF;
    QTest::newRow("reserved table name, numbers, CR LF") << odd;
    // The row above holds its own copy of the options, so they can be changed for the next one.
    odd.tableName = QStringLiteral("My \"Draws\"");
    // With CR alone the file holds no LF, so for the shell it is one long line, and just the
    // semicolons part the statements.
    odd.lineEnd = ExportLine::CR;
    QTest::newRow("name with blank and quotes, CR") << odd;
}

void TestDrawingExport::sqlFileRunsBackThroughTheShell()
{
    QFETCH(SqlExport::Options, options);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // A missing shell fails the test and does not skip it, so the round trip cannot go unchecked
    // unnoticed.
    QVERIFY2(!shell.isEmpty(), "the sqlite3 shell is not installed (tools/setup.sh installs it)");
    Fixture f;
    QVERIFY(f.setUp());
    // A drawing time with a quote in it, as a damaged row might hold.
    QVERIFY(f.fx.db().SQLExecute(
                QStringLiteral("update L003 set DRAWTIME = '21''0' where DRAWDATE = '2016-02-29'")) &&
            f.fx.db().Commit());
    const QString path = f.output(QStringLiteral("joe.sql"));
    const DrawingExport::Result result = SqlExport::ExportSql(f.fx.db(), f.lottery(), options, path);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.lines, 3);

    // An empty table of the same layout in a new database, filled by the shell from the file.
    const QString target = f.output(QStringLiteral("target.db"));
    {
        // This connection ends with the block, before the shell opens the same file.
        Database db;
        QVERIFY(db.Connect(target));
        // The table name goes through the same Identifier() as in the file, so a reserved word or
        // a name with quotes means the same table in both. The integer columns turn numbers
        // written as text, such as '5', back into 5, so the rows can be compared with the original
        // whichever way they were written.
        QVERIFY(db.SQLExecute(
            QStringLiteral("create table ") + SqlExport::Identifier(options.tableName) +
            QStringLiteral(" (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer, "
                           "N3 integer, N4 integer, N5 integer, N6 integer)")));
        QVERIFY(db.Commit());
    }
    QProcess process;
    process.setStandardInputFile(path);
    // With -bail the shell stops at the first statement that fails and gives an exit code other
    // than 0. Otherwise it would run on past the error.
    process.start(shell, {QStringLiteral("-bail"), target});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    QCOMPARE(process.exitCode(), 0);

    Database db;
    QVERIFY(db.Connect(target, false));
    // All columns are compared, the time with the quote in it included. Both queries sort by date,
    // as rows have no fixed order without it.
    const auto copied =
        db.SQLSelect(QStringLiteral("select * from ") + SqlExport::Identifier(options.tableName) +
                     QStringLiteral(" order by DRAWDATE desc"));
    const auto original = f.fx.db().SQLSelect(QStringLiteral("select * from L003 order by DRAWDATE desc"));
    // Checked before the rows are compared, as a query that failed gives no result to read from.
    QVERIFY(copied && original);
    QCOMPARE(copied->rows(), original->rows());
}

// No window is opened here, so the tests run without a graphical application.
QTEST_GUILESS_MAIN(TestDrawingExport)
#include "tst_drawingexport.moc"
