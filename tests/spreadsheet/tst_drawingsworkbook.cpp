/*
 * Exports lotteries from a small fixture database and checks the workbook that results, mostly by
 * saving it and reading it back. Each export test fills the database, sets the options and the
 * global settings, and calls Build, which gives either a workbook or an error text. The drawings
 * are counted in Build but read only when the workbook is saved, so a test can change the database
 * or the workbook between the two steps, and the database must outlive the workbook. Cells are
 * compared as their text with a letter for the type, S for text and N for number. The last test
 * needs no database and checks the suggested file name alone.
 */
#include "support/WrittenWorkbook.h"

#include "core/Dates.h"
#include "core/GlobalModule.h"
#include "platform/Database.h"
#include "spreadsheet/DrawingsWorkbook.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QTest>

namespace {

// A fixed moment, so that the creation time and the footer can be compared exactly.
const QDateTime kMoment(QDate(2017, 5, 4), QTime(14, 32, 9));

DrawingsWorkbook::Options optionsFor(const QString &name)
{
    // Header row, row numbers and shading keep their defaults here; tests that need others change
    // the returned copy.
    DrawingsWorkbook::Options options;
    options.lotteryName = name;
    options.moment = kMoment;
    return options;
}

// "Joe's Lotto", type 5 with seven numbers (two bonus balls), three drawings.
bool addJoes(FixtureDatabase &fx)
{
    // The drawings are not added in order of date, so a sorted sheet shows that the export did the
    // sorting. The tens digit tells them apart: 1 to 7 is 5 July 2015, 11 to 17 is 12 July 2015,
    // 21 to 27 is 31 December 2014. The chain stops at the first step that fails, and the lottery
    // must come before its drawings.
    FixtureDatabase::Lottery l;
    l.name = QStringLiteral("Joe's Lotto");
    l.table = QStringLiteral("L000");
    l.lotteryType = 5;
    l.numbersDrawn = 7;
    return fx.addLottery(l) &&
           fx.addDrawing(l.table, QStringLiteral("2015-07-05"), QStringLiteral("0930"),
                         {1, 2, 3, 4, 5, 6, 7}) &&
           fx.addDrawing(l.table, QStringLiteral("2015-07-12"), QStringLiteral("2000"),
                         {11, 12, 13, 14, 15, 16, 17}) &&
           fx.addDrawing(l.table, QStringLiteral("2014-12-31"), QStringLiteral("2000"),
                         {21, 22, 23, 24, 25, 26, 27});
}

} // namespace

class TestDrawingsWorkbook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultLayout();
    void settingsShapeTheSheet_data();
    void settingsShapeTheSheet();
    void virtualLotteryRowsKeepTheirOwnDays();
    void drawingStoredMeanwhileStaysOutOfTheFile();
    void longHistoryGoesOnWithItsHeaderRow();
    void refusesWhatItCannotExportSoundly_data();
    void refusesWhatItCannotExportSoundly();
    void suggestedNameStaysInItsFolder();
};

void TestDrawingsWorkbook::defaultLayout()
{
    TempEnvironment env;
    FixtureDatabase fx;
    QVERIFY(fx.isValid() && addJoes(fx));

    const DrawingsWorkbook::Result result =
        DrawingsWorkbook::Build(fx.db(), optionsFor(QStringLiteral("Joe's Lotto")));
    // The workbook pointer is null when the export was refused, and `error` then says why.
    QVERIFY2(result.workbook, qPrintable(result.error));
    QCOMPARE(result.drawings, 3);
    const WrittenWorkbook w = readWorkbook(*result.workbook);
    QVERIFY(!w.root.isNull());

    QCOMPARE(w.root.at(QStringLiteral("DocumentProperties/Author")).text, QStringLiteral("Quorvane v8"));
    QCOMPARE(w.root.at(QStringLiteral("DocumentProperties/Company")).text, QStringLiteral("Tessarine"));
    QCOMPARE(w.root.at(QStringLiteral("DocumentProperties/LastAuthor")).text, QString());
    // The clock time of kMoment goes in unchanged.
    QCOMPARE(w.root.at(QStringLiteral("DocumentProperties/Created")).text,
             QStringLiteral("2017-05-04T14:32:09Z"));
    QCOMPARE(w.root.child(QStringLiteral("Worksheet")).attr(QStringLiteral("ss:Name")),
             QStringLiteral("Joe's Lotto"));
    // The list of names is compared as a whole, so any further element in the page setup would
    // fail the test.
    const XmlNode &setup = w.root.at(QStringLiteral("Worksheet/WorksheetOptions/PageSetup"));
    QCOMPARE(setup.childNames(), (QStringList{QStringLiteral("Header"), QStringLiteral("Footer")}));
    // In Excel's header codes &L and &R begin the left and right parts, &P is the page number and
    // &N the number of pages.
    QCOMPARE(setup.child(QStringLiteral("Header")).attr(QStringLiteral("x:Data")),
             QStringLiteral("&LJoe's Lotto&RPage &P of &N"));
    // The expected text is built with the same date and time functions as the program uses, so the
    // test does not fix how they write a date.
    QCOMPARE(setup.child(QStringLiteral("Footer")).attr(QStringLiteral("x:Data")),
             QStringLiteral("&L") + GlobalModule::LongDate(kMoment.date()) + QStringLiteral(", ") +
                 GlobalModule::LongTime(kMoment.time()) + QStringLiteral("&RQuorvane"));

    // Ten columns: the row number at 50, the date at 75, then eight at 50 for the time and the
    // seven numbers.
    QCOMPARE(w.widths(), (QStringList{QStringLiteral("50"), QStringLiteral("75")} +
                          QStringList(8, QStringLiteral("50"))));
    QCOMPARE(w.rows().size(), 4);
    // For this lottery type the seven numbers split into five main ones, N1 to N5, and two bonus
    // ones, B1 and B2.
    QCOMPARE(w.cells(0),
             (QStringList{QStringLiteral("#:S"), QStringLiteral("Date:S"), QStringLiteral("Time:S"),
                          QStringLiteral("N1:S"), QStringLiteral("N2:S"), QStringLiteral("N3:S"),
                          QStringLiteral("N4:S"), QStringLiteral("N5:S"), QStringLiteral("B1:S"),
                          QStringLiteral("B2:S")}));
    // Newest first; the time "2000" is a number, "0930" stays text.
    QCOMPARE(w.cells(1),
             (QStringList{QStringLiteral("1:N"), QStringLiteral("7/12/2015:S"), QStringLiteral("2000:N"),
                          QStringLiteral("11:N"), QStringLiteral("12:N"), QStringLiteral("13:N"),
                          QStringLiteral("14:N"), QStringLiteral("15:N"), QStringLiteral("16:N"),
                          QStringLiteral("17:N")}));
    // As a number "0930" would lose its leading zero and show as 930, which is why it has to stay
    // text.
    QCOMPARE(w.cells(2).mid(0, 4), (QStringList{QStringLiteral("2:N"), QStringLiteral("7/5/2015:S"),
                                                QStringLiteral("0930:S"), QStringLiteral("1:N")}));
    // The oldest drawing comes last.
    QCOMPARE(w.cells(3).at(1), QStringLiteral("12/31/2014:S"));
    for (const XmlNode *row : w.rows())
        QCOMPARE(row->attr(QStringLiteral("ss:AutoFitHeight")), QStringLiteral("1"));

    // Odd data rows pale green in every cell; the header and even rows plain.
    const QString pale = QStringLiteral("#98F898");
    // A dash stands for a cell without a background. The header is row 0, so data rows 1 and 3 are
    // the shaded ones.
    QCOMPARE(w.shading(0), QStringList(10, QStringLiteral("-")));
    QCOMPARE(w.shading(1), QStringList(10, pale));
    QCOMPARE(w.shading(2), QStringList(10, QStringLiteral("-")));
    QCOMPARE(w.shading(3), QStringList(10, pale));
}

// Each row gives the settings and what the first written row must then look like. That row is the
// header when `headerRow` is true and the newest drawing when it is false.
void TestDrawingsWorkbook::settingsShapeTheSheet_data()
{
    QTest::addColumn<bool>("headerRow");
    QTest::addColumn<bool>("rowNumbers");
    QTest::addColumn<int>("shading");
    QTest::addColumn<int>("dateStyle");
    QTest::addColumn<QStringList>("widths");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QString>("firstShade");

    const QString n = QStringLiteral("50");
    // Without row numbers the leading column of width 50 goes, which leaves nine columns. The
    // first row is the header, so it has no shade although shading is on.
    QTest::newRow("no row numbers") << true << false << 4 << 0
                                    << (QStringList{QStringLiteral("75")} + QStringList(8, n))
                                    << QStringList{QStringLiteral("Date:S"), QStringLiteral("Time:S"),
                                                   QStringLiteral("N1:S"),   QStringLiteral("N2:S"),
                                                   QStringLiteral("N3:S"),   QStringLiteral("N4:S"),
                                                   QStringLiteral("N5:S"),   QStringLiteral("B1:S"),
                                                   QStringLiteral("B2:S")}
                                    << QStringLiteral("-");
    // With no header the newest drawing is the first row and, as data row 1, takes the shade. Date
    // style 6 writes the year first.
    QTest::newRow("no header, gold, SQL dates")
        << false << true << 0 << 6 << (QStringList{n, QStringLiteral("75")} + QStringList(8, n))
        << QStringList{QStringLiteral("1:N"),  QStringLiteral("2015-07-12:S"), QStringLiteral("2000:N"),
                       QStringLiteral("11:N"), QStringLiteral("12:N"),         QStringLiteral("13:N"),
                       QStringLiteral("14:N"), QStringLiteral("15:N"),         QStringLiteral("16:N"),
                       QStringLiteral("17:N")}
        << QStringLiteral("#FFD700");
    // Style 7 writes the day's Excel serial number: 1 January 2015 is 42005, and 12 July is 192
    // days later, so 42197. It is stored as text, not as a number. A shading of -1 turns shading
    // off.
    QTest::newRow("no shading, serial dates as text")
        << false << false << -1 << 7 << (QStringList{QStringLiteral("75")} + QStringList(8, n))
        << QStringList{QStringLiteral("42197:S"), QStringLiteral("2000:N"), QStringLiteral("11:N"),
                       QStringLiteral("12:N"),    QStringLiteral("13:N"),   QStringLiteral("14:N"),
                       QStringLiteral("15:N"),    QStringLiteral("16:N"),   QStringLiteral("17:N")}
        << QStringLiteral("-");
}

void TestDrawingsWorkbook::settingsShapeTheSheet()
{
    QFETCH(bool, headerRow);
    QFETCH(bool, rowNumbers);
    QFETCH(int, shading);
    QFETCH(int, dateStyle);
    QFETCH(QStringList, widths);
    QFETCH(QStringList, firstRow);
    QFETCH(QString, firstShade);
    TempEnvironment env;
    // The date style is a global setting and not one of the options, so it has to be in place
    // before Build.
    GlobalModule::settings.ExcelDateStyle = dateStyle;
    FixtureDatabase fx;
    QVERIFY(fx.isValid() && addJoes(fx));

    DrawingsWorkbook::Options options = optionsFor(QStringLiteral("Joe's Lotto"));
    options.headerRow = headerRow;
    options.rowNumbers = rowNumbers;
    options.shading = shading;
    const DrawingsWorkbook::Result result = DrawingsWorkbook::Build(fx.db(), options);
    QVERIFY2(result.workbook, qPrintable(result.error));
    const WrittenWorkbook w = readWorkbook(*result.workbook);
    QCOMPARE(w.widths(), widths);
    // Three drawings, and one row more when there is a header.
    QCOMPARE(w.rows().size(), headerRow ? 4 : 3);
    QCOMPARE(w.cells(0), firstRow);
    QCOMPARE(w.shading(0).first(), firstShade);
    // The check of the first row alone would pass with a header even when later rows are shaded;
    // without shading no style in the whole file may have a background.
    if (shading < 0)
        QVERIFY(w.backColors.isEmpty());
}

void TestDrawingsWorkbook::virtualLotteryRowsKeepTheirOwnDays()
{
    TempEnvironment env;
    FixtureDatabase fx;
    FixtureDatabase::Lottery v;
    v.name = QStringLiteral("Union");
    v.table = QStringLiteral("V000");
    v.tableType = QStringLiteral("V");
    v.numbersDrawn = 2;
    QVERIFY(fx.isValid() && fx.addLottery(v));
    // Two drawings fall on the same day, so the time is part of the stored date and keeps the two
    // values apart. The sheet must still show the day alone in the date column.
    QVERIFY(fx.addDrawing(v.table, QStringLiteral("2015-07-05 1300"), QStringLiteral("1300"), {1, 2}));
    QVERIFY(fx.addDrawing(v.table, QStringLiteral("2015-07-05 2000"), QStringLiteral("2000"), {3, 4}));

    DrawingsWorkbook::Options options = optionsFor(v.name);
    options.headerRow = false;
    const DrawingsWorkbook::Result result = DrawingsWorkbook::Build(fx.db(), options);
    QVERIFY2(result.workbook, qPrintable(result.error));
    const WrittenWorkbook w = readWorkbook(*result.workbook);
    // Within one day the later time counts as newer, so the drawing at 2000 comes before the one
    // at 1300. Five cells are all there are: row number, date, time and two numbers.
    QCOMPARE(w.cells(0),
             (QStringList{QStringLiteral("1:N"), QStringLiteral("7/5/2015:S"), QStringLiteral("2000:N"),
                          QStringLiteral("3:N"), QStringLiteral("4:N")}));
    QCOMPARE(w.cells(1).at(2), QStringLiteral("1300:N"));
}

// A drawing another program (or the window's own import) stores once the export has counted
// the drawings, before it reads them, is left out: the file holds the drawings counted, the
// oldest among them, and says so.
void TestDrawingsWorkbook::drawingStoredMeanwhileStaysOutOfTheFile()
{
    TempEnvironment env;
    FixtureDatabase fx;
    QVERIFY(fx.isValid() && addJoes(fx));
    // These settings are given outright because the checks below count on the header row, the row
    // number in the first cell and dates with the year first.
    GlobalModule::settings.ExcelRows = true;
    GlobalModule::settings.ExcelColumns = true;
    GlobalModule::settings.ExcelDateStyle = 6;
    DrawingsWorkbook::Result result =
        DrawingsWorkbook::Build(fx.db(), optionsFor(QStringLiteral("Joe's Lotto")));
    QVERIFY2(result.workbook, qPrintable(result.error));
    // The count is fixed at this point, before the other connection adds its drawing.
    QCOMPARE(result.drawings, 3);

    Database other;
    QVERIFY(other.Connect(fx.path(), false));
    // The new drawing is later than the three others, so it would come first in the sheet if the
    // export took it in.
    QVERIFY(other.SQLExecute(
        QStringLiteral("insert into L000 values ('2016-01-01', '2000', 1, 2, 3, 4, 5, 6, 7)")));
    // Until it is committed the drawing would not be visible to the connection that exports, and
    // the test would prove nothing.
    QVERIFY(other.Commit());

    const QString path = env.root() + QStringLiteral("/joe.xls");
    // Saving is what reads the drawings, by now four in the table.
    QVERIFY2(result.workbook->Save(path), qPrintable(result.workbook->errorString()));
    // The workbook has to go first: only then must the fixture's connection be free of any open
    // transaction.
    result.workbook.reset();
    QVERIFY(!fx.db().InTransaction());
    QString error;
    const WrittenWorkbook w = readWorkbookFile(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // One header row and the three drawings counted.
    QCOMPARE(w.rows().size(), 1 + 3);
    QCOMPARE(w.cells(1).at(1), QStringLiteral("2015-07-12:S"));
    // The oldest drawing is still there as number 3. If the new one had merely taken one of the
    // three places, this one would have dropped out.
    QCOMPARE(w.cells(3).mid(0, 2), (QStringList{QStringLiteral("3:N"), QStringLiteral("2014-12-31:S")}));
}

// A history longer than a worksheet holds goes on in a worksheet named after the lottery,
// which begins with the header row again; the row numbers go on counting the drawings.
void TestDrawingsWorkbook::longHistoryGoesOnWithItsHeaderRow()
{
    TempEnvironment env;
    FixtureDatabase fx;
    QVERIFY(fx.isValid() && addJoes(fx));
    GlobalModule::settings.ExcelRows = true;
    GlobalModule::settings.ExcelColumns = true;
    DrawingsWorkbook::Result result =
        DrawingsWorkbook::Build(fx.db(), optionsFor(QStringLiteral("Joe's Lotto")));
    QVERIFY2(result.workbook, qPrintable(result.error));
    // The limit can still be changed after Build, because the rows are divided among worksheets
    // only while saving. It includes the header: 3 rows hold the header and two drawings, so the
    // third drawing goes on to a second worksheet with a header of its own.
    result.workbook->RowsPerWorksheet = 3;
    QString error;
    const XmlNode root = saveAndRead(*result.workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    QCOMPARE(result.workbook->WorksheetsWritten(), 2);
    // Releases the workbook while the database it was built from still exists; the tree in `root`
    // is used on its own from here.
    result.workbook.reset();
    QStringList firstCells;
    // Each worksheet becomes one line, its name followed by the first cell of each of its rows.
    // That is enough to show where the header is repeated and how the numbers run on.
    for (const XmlNode *sheet : root.all(QStringLiteral("Worksheet"))) {
        QStringList cells;
        for (const XmlNode *row : sheet->child(QStringLiteral("Table")).all(QStringLiteral("Row")))
            cells << row->child(QStringLiteral("Cell")).child(QStringLiteral("Data")).text;
        firstCells << sheet->attr(QStringLiteral("ss:Name")) + QStringLiteral(": ") + cells.join(u' ');
    }
    // The second worksheet takes the lottery's name with " (2)" added, and its first drawing is
    // number 3, not 1.
    QCOMPARE(firstCells,
             (QStringList{QStringLiteral("Joe's Lotto: # 1 2"), QStringLiteral("Joe's Lotto (2): # 3")}));
}

// The rows name lotteries that the test itself puts into the database, except "Nowhere", which has
// no entry. The error column holds the part of the message that must appear.
void TestDrawingsWorkbook::refusesWhatItCannotExportSoundly_data()
{
    QTest::addColumn<QString>("lottery");
    QTest::addColumn<QString>("error"); // empty: exported
    QTest::addColumn<QStringList>("firstRow");

    // A table of another program's form (its numbers declared as texts, no key) is not read.
    QTest::newRow("leading zero stored as text")
        << QStringLiteral("Text numbers")
        << QStringLiteral(
               "its drawing table \"L000\" is not one the program made (its column DRAWDATE is not its key)")
        << QStringList();
    QTest::newRow("no LOTTERIES row")
        << QStringLiteral("Nowhere")
        << QStringLiteral("The lottery \"Nowhere\" was not found in the database. "
                          "Nothing was exported.")
        << QStringList();
    // The name comes from the LOTTERIES table and would end up inside an SQL statement, where a
    // table name cannot be bound as a value. It must therefore be refused for its form.
    QTest::newRow("table name from data")
        << QStringLiteral("Bad table")
        << QStringLiteral("\"L001; DROP TABLE LOTTERIES\" is not a valid table name") << QStringList();
    // The lottery has its entry but its table was never created; the message passes on SQLite's
    // own words.
    QTest::newRow("drawing table missing")
        << QStringLiteral("Lost table") << QStringLiteral("no such table: main.L002") << QStringList();
    // The lottery draws three numbers, but its table L003 has only the column N1.
    QTest::newRow("fewer columns than numbers")
        << QStringLiteral("Short table") << QStringLiteral("holds fewer number columns") << QStringList();
}

void TestDrawingsWorkbook::refusesWhatItCannotExportSoundly()
{
    QFETCH(QString, lottery);
    QFETCH(QString, error);
    QFETCH(QStringList, firstRow);
    TempEnvironment env;
    // Takes the place of the real prompts for this test, so that a message asked for would be
    // recorded and can be counted at the end.
    ScopedPrompter prompter;
    FixtureDatabase fx;
    QVERIFY(fx.isValid());
    // Writes the LOTTERIES entry without creating a drawing table, which lets each case below
    // supply a wrong table or none. The table name is bound as a value and serves as the LOTID
    // too, so even the name with a semicolon is stored as plain text.
    const auto addRow = [&](const QString &name, const QString &table, int numbers) {
        return fx.db().SQLExecute(
            QStringLiteral("INSERT INTO LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, "
                           "LOTTERYTYPE, MINPOOLNUMBER, MAXPOOLNUMBER, NUMBERSDRAWN) VALUES (?, ?, ?, 'L', "
                           "0, 1, 49, ?)"),
            {table, table, name, numbers});
    };
    QVERIFY(addRow(QStringLiteral("Text numbers"), QStringLiteral("L000"), 1));
    // DRAWDATE is not declared as the key here, and that is what the expected message names. L003
    // below has the key, so it gets as far as the check of its number columns.
    QVERIFY(fx.db().SQLExecute(QStringLiteral("CREATE TABLE L000 (DRAWDATE text, DRAWTIME text, N1 text)")));
    QVERIFY(fx.db().SQLExecute(QStringLiteral("INSERT INTO L000 VALUES ('2020-01-02', '0700', '07')")));
    QVERIFY(addRow(QStringLiteral("Bad table"), QStringLiteral("L001; DROP TABLE LOTTERIES"), 1));
    QVERIFY(addRow(QStringLiteral("Lost table"), QStringLiteral("L002"), 1));
    QVERIFY(addRow(QStringLiteral("Short table"), QStringLiteral("L003"), 3));
    QVERIFY(fx.db().SQLExecute(
        QStringLiteral("CREATE TABLE L003 (DRAWDATE text primary key, DRAWTIME text, N1 integer)")));
    // Build starts with the setup committed and not with a transaction of the test's own still
    // open.
    QVERIFY(fx.db().Commit());

    DrawingsWorkbook::Options options = optionsFor(lottery);
    options.headerRow = false;
    const DrawingsWorkbook::Result result = DrawingsWorkbook::Build(fx.db(), options);
    if (error.isEmpty()) {
        QVERIFY2(result.workbook, qPrintable(result.error));
        QCOMPARE(readWorkbook(*result.workbook).cells(0), firstRow);
    } else {
        // A refusal must give no workbook at all, not an incomplete one.
        QVERIFY(!result.workbook);
        // Part of the message is enough, since the expected texts leave out what stands around
        // them.
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
    }
    // The table must still be there and readable after a refusal, above all after the name that
    // contains a DROP TABLE.
    QVERIFY(fx.db().SQLSelect(QStringLiteral("SELECT count(*) FROM LOTTERIES")));
    QCOMPARE(prompter->requests().size(), 0); // the logic shows nothing itself
}

void TestDrawingsWorkbook::suggestedNameStaysInItsFolder()
{
    // The stamp is added as it is given; its brackets, comma and spaces stay.
    const QString stamp = QStringLiteral(" (2017-05-04, 1432)");
    QCOMPARE(DrawingsWorkbook::SuggestedFileName(QStringLiteral("ABC"), stamp),
             QStringLiteral("ABC (2017-05-04, 1432).xls"));
    // Slashes, the backslash, the colon and the line break each become an underscore, and the
    // leading "../" shrinks to two. With no separator and no ".." left, the name cannot lead to
    // another folder.
    QCOMPARE(DrawingsWorkbook::SuggestedFileName(QStringLiteral("../a/b\\c:d\n"), stamp),
             QStringLiteral("__a_b_c_d_ (2017-05-04, 1432).xls"));
}

QTEST_GUILESS_MAIN(TestDrawingsWorkbook)
#include "tst_drawingsworkbook.moc"
