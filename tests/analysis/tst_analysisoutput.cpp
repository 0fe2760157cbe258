/*
 * Checks how an analysis table becomes tab-separated text, a written workbook and suggested file
 * names. The cases share one table and one set of export options built by the helpers; the
 * workbook cases write the export, read it back and compare each cell as its value followed by
 * ":S" for text or ":N" for a number. How number texts are read depends on the process-wide
 * default locale, so it is set to C before the first case, and the case that changes it has to put
 * it back. Files are made inside a TempEnvironment that each such case creates for itself.
 */
#include "analysis/AnalysisOutput.h"
#include "platform/Worker.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "support/TempEnvironment.h"
#include "support/WrittenWorkbook.h"

#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

namespace {

// Builds 22 columns: the date, N1 to N6 and fifteen statistics. One row is full and two are
// shorter than the headings, so the callers can check how missing cells are handled.
AnalysisTable dataDisplay()
{
    // The last positions matter to the workbook case: index 13 is "16.667", index 15 is "15.250"
    // and index 21, the last, is ".500".
    AnalysisTable table;
    // The heading ends in a space, and both the list text and the workbook are expected to keep
    // it.
    table.headings << QStringLiteral("Date ");
    for (int n = 1; n <= 6; ++n)
        table.headings << QStringLiteral("N%1").arg(n);
    table.headings << QStringList{
        QStringLiteral("Sum"),        QStringLiteral("High"),         QStringLiteral("Low"),
        QStringLiteral("Range"),      QStringLiteral("Odd"),          QStringLiteral("Median"),
        QStringLiteral("Arith Mean"), QStringLiteral("Harm Mean"),    QStringLiteral("Trunc Mean"),
        QStringLiteral("Win Mean"),   QStringLiteral("Std Dev"),      QStringLiteral("Var (SD)"),
        QStringLiteral("Pop (SD)"),   QStringLiteral("Var (Pop SD)"), QStringLiteral("Geo Mean")};
    table.rows << QStringList{
        QStringLiteral("2015-07-25"), QStringLiteral("5"),      QStringLiteral("7"),
        QStringLiteral("12"),         QStringLiteral("30"),     QStringLiteral("44"),
        QStringLiteral("2"),          QStringLiteral("100"),    QStringLiteral("44"),
        QStringLiteral("2"),          QStringLiteral("42"),     QStringLiteral("3"),
        QStringLiteral("9.5"),        QStringLiteral("16.667"), QStringLiteral("5.455"),
        QStringLiteral("15.250"),     QStringLiteral("15.000"), QStringLiteral("16.646"),
        QStringLiteral("277.067"),    QStringLiteral("15.196"), QStringLiteral("230.889"),
        QStringLiteral(".500")};
    // Three cells out of 22: an empty one in the middle must keep its place, so that "x" stays in
    // the N2 column.
    table.rows << QStringList{QStringLiteral("2015-07-29"), QString(), QStringLiteral("x")};
    table.rows << QStringList{QStringLiteral("2015-08-01")};
    return table;
}

// Only the switches vary between cases; the lottery name and the moment are fixed so that results
// do not depend on the clock. A shading of 4 is expected as #98F898 and a negative one as no
// shading.
ExportOptions options(bool headerRow, bool rowNumbers, int shading)
{
    ExportOptions o;
    o.lotteryName = QStringLiteral("Lotto");
    o.moment = QDateTime(QDate(2026, 12, 17), QTime(23, 5));
    o.headerRow = headerRow;
    o.rowNumbers = rowNumbers;
    o.shading = shading;
    return o;
}

} // namespace

class tst_AnalysisOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Number texts are read in the default locale, so without this the expected cells would depend
    // on the settings of the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void listText();
    void listTextOfAnEmptyList();
    void workbook_data();
    void workbook();
    void summaryCellsReadAsNumbers();
    void cellsKeepTheirOwnNumbers_data();
    void cellsKeepTheirOwnNumbers();
    void saveTellsItsProgressAndCanBeStopped();
    void suggestedNames();
    void freeFileName();
};

// Splits the text back into lines and cells, which shows that short rows are filled up to the
// requested column count rather than ending early.
void tst_AnalysisOutput::listText()
{
    const AnalysisTable table = dataDisplay();
    const QString text = AnalysisOutput::ListText(table, 22);
    const QStringList lines = text.split(u'\n');
    // One heading line and three rows make four line ends, and splitting at those gives a fifth,
    // empty piece.
    QCOMPARE(lines.size(), 5); // four lines, each ended
    QVERIFY(lines.last().isEmpty());
    QVERIFY(lines.first().startsWith(QLatin1String("Date \tN1\tN2")));
    // 22 columns need 21 tabs, also on the row of three cells and the row of one.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(lines.at(i).count(u'\t'), 21);
    // The text ".500" comes out as it stands here, whereas the workbook turns it into the number
    // 0.5.
    QVERIFY(lines.at(1).endsWith(QLatin1String("\t230.889\t.500")));
    QVERIFY(lines.at(2).startsWith(QLatin1String("2015-07-29\t\tx\t\t")));
    // Only the columns asked for are written.
    QCOMPARE(AnalysisOutput::ListText(table, 2).section(u'\n', 0, 0), QStringLiteral("Date \tN1"));
}

// With no rows the heading line is still written, and still ended by a line break.
void tst_AnalysisOutput::listTextOfAnEmptyList()
{
    AnalysisTable table;
    table.headings = QStringList{QStringLiteral("Number"), QStringLiteral("Count"), QStringLiteral("%")};
    QCOMPARE(AnalysisOutput::ListText(table, 3), QStringLiteral("Number\tCount\t%\n"));
}

// The expected sizes follow from the table: three data rows plus the heading row make 4, and 22
// columns plus the number column make 23. Dropping either one lowers just its own count.
void tst_AnalysisOutput::workbook_data()
{
    QTest::addColumn<bool>("headerRow");
    QTest::addColumn<bool>("rowNumbers");
    QTest::addColumn<int>("shading");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    QTest::newRow("defaults") << true << true << 4 << 4 << 23;
    QTest::newRow("no header row") << false << true << 4 << 3 << 23;
    QTest::newRow("no number column") << true << false << 4 << 4 << 22;
    QTest::newRow("no shading") << true << true << -1 << 4 << 23;
}

// Saves to a real file and reads that file back, so the check covers what ends up on disk. The
// positions of the data shift with the two switches, which first and offset account for.
void tst_AnalysisOutput::workbook()
{
    QFETCH(bool, headerRow);
    QFETCH(bool, rowNumbers);
    QFETCH(int, shading);
    QFETCH(int, rows);
    QFETCH(int, columns);

    TempEnvironment env;
    const QString path = QDir(env.root()).filePath(QStringLiteral("data.xls"));
    const auto workbook = AnalysisOutput::Workbook(dataDisplay(), options(headerRow, rowNumbers, shading));
    QVERIFY(workbook->Save(path));
    QString error;
    const WrittenWorkbook w = readWorkbookFile(path, &error);
    QCOMPARE(error, QString());
    QCOMPARE(w.sheetName(), QStringLiteral("Lotto"));
    QCOMPARE(w.rows().size(), rows);
    QCOMPARE(w.widths(), QStringList(columns, QStringLiteral("50")));
    // Index of the first data row: 1 below a heading row, otherwise 0.
    const int first = headerRow ? 1 : 0;
    if (headerRow) {
        const QStringList heading = w.cells(0);
        QCOMPARE(heading.first(), rowNumbers ? QStringLiteral("#:S") : QStringLiteral("Date :S"));
        QVERIFY(heading.contains(QStringLiteral("Geo Mean:S")));
        // The heading row stays out of the alternating shade, whatever the switches say.
        QVERIFY(!w.shading(0).contains(QStringLiteral("#98F898")));
    }
    const QStringList data = w.cells(first);
    // With row numbers each data column moves one place to the right; "16.667" at index 13 is then
    // found at 14.
    const int offset = rowNumbers ? 1 : 0;
    if (rowNumbers)
        QCOMPARE(data.first(), QStringLiteral("1:N"));
    QCOMPARE(data.at(offset), QStringLiteral("2015-07-25:S"));
    QCOMPARE(data.at(offset + 1), QStringLiteral("5:N"));
    QCOMPARE(data.at(offset + 13), QStringLiteral("16.667:N"));
    // The cell holds the number and not its text, so the trailing zero of "15.250" is gone; in the
    // same way ".500" below becomes 0.5.
    QCOMPARE(data.at(offset + 15), QStringLiteral("15.25:N"));
    QCOMPARE(data.last(), QStringLiteral("0.5:N"));
    QCOMPARE(w.cells(first + 1).at(offset + 2), QStringLiteral("x:S"));
    // The reader gives "-" for a cell without shading.
    const QString shade = shading < 0 ? QStringLiteral("-") : QStringLiteral("#98F898");
    // The first data row is shaded across its full width, number column included.
    QCOMPARE(w.shading(first), QStringList(columns, shade));
    // Shading alternates by data row: the first and third have it and the second does not. The
    // third row has a single cell of its own, so its first cell is the one looked at.
    QCOMPARE(w.shading(first + 2).first(), shade);
    QVERIFY(!w.shading(first + 1).contains(QStringLiteral("#98F898")));
}

// Covers rows given as text alone: a grouped "1,234,567.500" must be recognised as one number in
// the C locale, while a label stays text.
void tst_AnalysisOutput::summaryCellsReadAsNumbers()
{
    AnalysisTable summary;
    summary.headings = QStringList{QStringLiteral("Value"), QStringLiteral("Sum"), QStringLiteral("High")};
    summary.rows << QStringList{QStringLiteral("Arithmetic Mean"), QStringLiteral("1,234,567.500"),
                                QStringLiteral("44.000")};
    const auto workbook = AnalysisOutput::Workbook(summary, options(true, true, 4));
    const WrittenWorkbook w = readWorkbook(*workbook);
    // The leading "1:N" is the row number, since the options ask for that column.
    QCOMPARE(w.cells(1), (QStringList{QStringLiteral("1:N"), QStringLiteral("Arithmetic Mean:S"),
                                      QStringLiteral("1234567.5:N"), QStringLiteral("44:N")}));
}

// A cell that holds its number is written with it whatever its text says in the user's
// locale; a cell without one is read from its text as that locale writes numbers.
void tst_AnalysisOutput::cellsKeepTheirOwnNumbers_data()
{
    // The texts are read under German rules, where the comma is the decimal sign and the point
    // groups thousands. The first row is the telling one: "1.125" read as German text would not
    // give 1.125, so the expected value can only come from the cell's own number.
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("number");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain text, own number")
        << QStringLiteral("1.125") << std::optional<double>(1.125) << QStringLiteral("1.125:N");
    QTest::newRow("user's text, own number")
        << QStringLiteral("1,125") << std::optional<double>(1.125) << QStringLiteral("1.125:N");
    QTest::newRow("grouped user's text, own number")
        << QStringLiteral("1.234,500") << std::optional<double>(1234.5) << QStringLiteral("1234.5:N");
    QTest::newRow("user's text, no number")
        << QStringLiteral("1.234,5") << std::optional<double>() << QStringLiteral("1234.5:N");
    QTest::newRow("no number, no number text")
        << QStringLiteral("2015-07-25") << std::optional<double>() << QStringLiteral("2015-07-25:S");
}

// Puts the same text into two rows, one with a number beside it and one without, and exports both
// under a German default locale.
void tst_AnalysisOutput::cellsKeepTheirOwnNumbers()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, number);
    QFETCH(QString, written);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A failing QCOMPARE returns from the function at once, so the guard is what makes sure that
    // later cases get the C locale back.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    AnalysisTable table;
    table.headings = QStringList{QStringLiteral("Value"), QStringLiteral("Mean")};
    // The first row holds its number, the second only its text.
    table.rows.append(QStringList{QStringLiteral("a"), text}, CellNumbers{std::nullopt, number});
    // Added without numbers, so this row takes the path that reads the text.
    table.rows << QStringList{QStringLiteral("b"), text};
    const WrittenWorkbook w = readWorkbook(*AnalysisOutput::Workbook(table, options(true, false, -1)));
    QCOMPARE(w.cells(1), (QStringList{QStringLiteral("a:S"), written}));
    // Where a number was supplied, the text alone may mean something else in German, so the second
    // row is compared only when both rows have nothing but text to go by.
    if (!number)
        QCOMPARE(w.cells(2), (QStringList{QStringLiteral("b:S"), written}));
}

// The export reports rising percentages up to 100; stopped half-way, it leaves the file as it
// was.
void tst_AnalysisOutput::saveTellsItsProgressAndCanBeStopped()
{
    TempEnvironment env;
    AnalysisTable table = dataDisplay();
    // 400 copies of the first row, each with that row's numbers, bring the table to 403 rows,
    // enough for progress to be reported in small steps.
    for (int i = 0; i < 400; ++i)
        table.rows.append(table.rows.first(), table.rows.numbers(0));
    const QString path = env.makeFile(QStringLiteral("data.xls"), "the previous export");
    QList<int> seen;
    // An empty string means the save succeeded.
    QCOMPARE(AnalysisOutput::SaveWorkbook(table, options(true, true, 4), path, [&](int p) { seen << p; }),
             QString());
    // is_sorted accepts equal neighbours, so the same percentage may be reported more than once
    // but may not fall back.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(seen.size() > 100);
    QCOMPARE(seen.last(), 100);
    QString error;
    // 403 rows and the heading row.
    QCOMPARE(readWorkbookFile(path, &error).rows().size(), 404);

    // The first save replaced the file, so the old contents are put back before the second
    // attempt.
    env.makeFile(QStringLiteral("data.xls"), "the previous export");
    // Throwing out of the progress callback is how a save is stopped. The signal must pass through
    // SaveWorkbook to the caller, which is what the check below expects.
    const auto stopHalfWay = [](int p) {
        if (p >= 50)
            throw StopSignal();
    };
    QVERIFY_THROWS_EXCEPTION(StopSignal,
                             AnalysisOutput::SaveWorkbook(table, options(true, true, 4), path, stopHalfWay));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the previous export"));
}

// The stamp brings its own leading space, so the export names join it straight to the lottery
// name. A graph name has no extension, while the others end in .txt or .xls.
void tst_AnalysisOutput::suggestedNames()
{
    const QString stamp = QStringLiteral(" (2026-12-17, 2305)");
    QCOMPARE(
        AnalysisOutput::ReportFileName(QStringLiteral("Lotto"), QStringLiteral("Frequency Distribution")),
        QStringLiteral("Lotto Frequency Distribution.txt"));
    QCOMPARE(AnalysisOutput::GraphFileName(QStringLiteral("Lotto"), QStringLiteral("Sum")),
             QStringLiteral("Lotto Sum"));
    QCOMPARE(AnalysisOutput::DataExportName(QStringLiteral("Lotto"), stamp),
             QStringLiteral("Lotto (2026-12-17, 2305) Data Display.xls"));
    QCOMPARE(AnalysisOutput::SummaryExportName(QStringLiteral("Lotto"), stamp),
             QStringLiteral("Lotto (2026-12-17, 2305) Summary Display.xls"));
    QCOMPARE(AnalysisOutput::FrequencyFileName(QStringLiteral("Lotto"), false),
             QStringLiteral("Lotto Frequency Distribution.txt"));
    QCOMPARE(AnalysisOutput::FrequencyFileName(QStringLiteral("Lotto"), true),
             QStringLiteral("Lotto Frequency Distribution Summary.txt"));
    // A lottery's name never leads out of the folder.
    QVERIFY(!AnalysisOutput::GraphFileName(QStringLiteral("../x/y"), QStringLiteral("Sum")).contains(u'/'));
}

// A name that is free comes back unchanged. Once taken, a counter starting at 2 goes in before the
// extension and rises until no file of that name exists.
void tst_AnalysisOutput::freeFileName()
{
    TempEnvironment env;
    const QString folder = env.makeFolder(QStringLiteral("Spreadsheets"));
    const QString name = QStringLiteral("Lotto (2026-12-17, 2305) Data Display.xls");
    QCOMPARE(AnalysisOutput::FreeFileName(folder, name), name);
    env.makeFile(QStringLiteral("Spreadsheets/") + name, "x");
    QCOMPARE(AnalysisOutput::FreeFileName(folder, name),
             QStringLiteral("Lotto (2026-12-17, 2305) Data Display 2.xls"));
    env.makeFile(QStringLiteral("Spreadsheets/Lotto (2026-12-17, 2305) Data Display 2.xls"), "x");
    QCOMPARE(AnalysisOutput::FreeFileName(folder, name),
             QStringLiteral("Lotto (2026-12-17, 2305) Data Display 3.xls"));
}

// Runs on a QCoreApplication without a GUI. The moc file has to be included because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(tst_AnalysisOutput)
#include "tst_analysisoutput.moc"
