/*
 * Checks the page setup, view and print-title XML that ExcelExporterSheet settings produce. Two
 * data-driven tests change settings on sheet 1, save the workbook through saveAndRead and compare
 * the parsed Worksheet node with a one-line text dump, so element order counts as well as content.
 * In that dump attributes stand in square brackets, text in double quotes and children in round
 * brackets. A last test looks at each worksheet of a workbook where sheet 2 was asked for.
 */
#include "support/XmlTree.h"

#include "spreadsheet/ExcelExporterWorkbook.h"

#include <QTest>

#include <functional>

using SheetSetup = std::function<void(ExcelExporterSheet &)>;
// Lets a std::function be a column of the QTest data table, which stores its cells by meta type.
Q_DECLARE_METATYPE(SheetSetup)

namespace {

const QString kExcelNs = QStringLiteral("urn:schemas-microsoft-com:office:excel");
// Closes each expected Print element; Scale or FitWidth and FitHeight come before it.
const QString kPrintDefaults =
    QStringLiteral("ValidPrinterInfo HorizontalResolution\"-4\" VerticalResolution\"-4\"");
// What follows Print while the view is left alone. The page layout row spells its own ending,
// because an element is added in front and the pane's cell differs.
const QString kTail = QStringLiteral("PageLayoutZoom\"100\" Selected Panes(Pane(Number\"3\" ActiveRow\"0\" "
                                     "ActiveCol\"0\")) ProtectObjects\"False\" ProtectScenarios\"False\"");

} // namespace

class TestWorksheetOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void options_data();
    void options();
    void printTitles_data();
    void printTitles();
    void everySheetIsSelected();
};

void TestWorksheetOptions::options_data()
{
    QTest::addColumn<SheetSetup>("setup");
    QTest::addColumn<QString>("children"); // of WorksheetOptions

    QTest::newRow("defaults") << SheetSetup([](ExcelExporterSheet &) {})
                              << QStringLiteral("Print(%1) %2").arg(kPrintDefaults, kTail);
    // An unset centre part leaves no &C behind, and with no footer text there is no Footer
    // element.
    QTest::newRow("header left and right")
        << SheetSetup([](ExcelExporterSheet &s) {
               s.HeaderLeft = QStringLiteral("Drawings");
               s.HeaderRight = QStringLiteral("Page ") + s.PageNumberMacro() + QStringLiteral(" of ") +
                               s.PageCountMacro();
           })
        << QStringLiteral("PageSetup(Header[x:Data=&LDrawings&RPage &P of &N]) Print(%1) %2")
               .arg(kPrintDefaults, kTail);
    // Each part follows its own section code, so the right header "R" becomes &RR: the code, then
    // the text. PlainHeaderText doubles the ampersand, turning "A&B" into "A&&B", so it is not
    // read as the start of a code.
    QTest::newRow("all six parts and the other codes")
        << SheetSetup([](ExcelExporterSheet &s) {
               s.HeaderLeft = s.FileNameMacro();
               s.HeaderCenter = s.SheetNameMacro();
               s.HeaderRight = QStringLiteral("R");
               s.FooterLeft = s.DateMacro();
               s.FooterCenter = s.TimeMacro();
               s.FooterRight = ExcelExporterSheet::PlainHeaderText(QStringLiteral("A&B"));
           })
        << QStringLiteral("PageSetup(Header[x:Data=&L&F&C&A&RR] Footer[x:Data=&L&D&C&T&RA&&B]) Print(%1) %2")
               .arg(kPrintDefaults, kTail);
    QTest::newRow("landscape") << SheetSetup([](ExcelExporterSheet &s) { s.PageSetupLandscape = true; })
                               << QStringLiteral("PageSetup(Layout[x:Orientation=Landscape]) Print(%1) %2")
                                      .arg(kPrintDefaults, kTail);
    // With the scale untouched, FitToPage changes nothing in the output; the next row shows that a
    // scale of 80 brings out both FitToPage and Scale.
    QTest::newRow("fit at 100 per cent") << SheetSetup([](ExcelExporterSheet &s) { s.FitToPage = true; })
                                         << QStringLiteral("Print(%1) %2").arg(kPrintDefaults, kTail);
    QTest::newRow("fit at 80 per cent") << SheetSetup([](ExcelExporterSheet &s) {
        s.FitToPage = true;
        s.PrintScale = 80;
    }) << QStringLiteral("FitToPage Print(Scale\"80\" %1) %2").arg(kPrintDefaults, kTail);
    // Setting the width alone also writes a FitHeight of 1, and no FitToPage element.
    QTest::newRow("two pages across")
        << SheetSetup([](ExcelExporterSheet &s) { s.PrintFitWidth = 2; })
        << QStringLiteral("Print(FitWidth\"2\" FitHeight\"1\" %1) %2").arg(kPrintDefaults, kTail);
    // Row 4 and column 2 come out as the same numbers, with no shift between the setting and the
    // file.
    QTest::newRow("page layout view and active cell")
        << SheetSetup([](ExcelExporterSheet &s) {
               s.PageLayoutView = true;
               s.SelectedRow = 4;
               s.SelectedColumn = 2;
           })
        << QStringLiteral(
               "Print(%1) ShowPageLayoutZoom PageLayoutZoom\"100\" Selected Panes(Pane(Number\"3\" "
               "ActiveRow\"4\" ActiveCol\"2\")) ProtectObjects\"False\" ProtectScenarios\"False\"")
               .arg(kPrintDefaults);
}

void TestWorksheetOptions::options()
{
    QFETCH(SheetSetup, setup);
    QFETCH(QString, children);
    ExcelExporterWorkbook workbook;
    // Settings must be in place before saveAndRead, which writes the workbook out.
    setup(*workbook.Sheet(1));
    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    // Stops here with the error text when saving or reading failed, since the checks below need a
    // root.
    QVERIFY2(!root.isNull(), qPrintable(error));
    const XmlNode &sheet = root.child(QStringLiteral("Worksheet"));
    // Compares the whole list, so an extra child such as Names, or a changed order, fails too.
    QCOMPARE(sheet.childNames(), (QStringList{QStringLiteral("Table"), QStringLiteral("WorksheetOptions")}));
    const XmlNode &options = sheet.child(QStringLiteral("WorksheetOptions"));
    QCOMPARE(options.namespaceUri, kExcelNs);
    QCOMPARE(options.dump(), QStringLiteral("WorksheetOptions[xmlns=%1](%2)").arg(kExcelNs, children));
}

void TestWorksheetOptions::printTitles_data()
{
    QTest::addColumn<QString>("name");
    // One list holds the arguments of both setters; 0, 0 stands for no range, as in the "one row"
    // case.
    QTest::addColumn<QList<int>>("ranges"); // rows first, last, then columns first, last
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("refersTo"); // empty: no Names element

    const QString grid = QStringLiteral("Grid");
    QTest::newRow("one row") << grid << QList<int>{1, 1, 0, 0} << QStringLiteral("R1") << QString()
                             << QStringLiteral("=Grid!R1");
    // The columns come before the rows in the combined reference, each with the sheet name
    // repeated.
    QTest::newRow("rows and columns") << grid << QList<int>{1, 1, 1, 2} << QStringLiteral("R1")
                                      << QStringLiteral("C1:C2") << QStringLiteral("=Grid!C1:C2,Grid!R1");
    // A range of one shrinks to a single reference: columns 2 to 2 give C2, not C2:C2.
    QTest::newRow("row range, one column") << grid << QList<int>{1, 3, 2, 2} << QStringLiteral("R1:R3")
                                           << QStringLiteral("C2") << QStringLiteral("=Grid!C2,Grid!R1:R3");
    // Counting starts at 1, so rows 0 to 2 give no reference at all rather than being cut to 1 to
    // 2. The columns are kept.
    QTest::newRow("row from 0") << grid << QList<int>{0, 2, 2, 2} << QString() << QStringLiteral("C2")
                                << QStringLiteral("=Grid!C2");
    // First greater than last is not swapped: both references stay empty and no Names element is
    // written.
    QTest::newRow("backward ranges") << grid << QList<int>{3, 1, 2, 1} << QString() << QString() << QString();
    // The name is put in single quotes and its own apostrophe is doubled.
    QTest::newRow("name that needs quotes")
        << QStringLiteral("Joe's Lotto") << QList<int>{1, 1, 0, 0} << QStringLiteral("R1") << QString()
        << QStringLiteral("='Joe''s Lotto'!R1");
    // R2C3 has only letters and digits, but unquoted it would read as the cell in row 2, column 3.
    QTest::newRow("name like a cell") << QStringLiteral("R2C3") << QList<int>{1, 1, 0, 0}
                                      << QStringLiteral("R1") << QString() << QStringLiteral("='R2C3'!R1");
}

void TestWorksheetOptions::printTitles()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, ranges);
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(QString, refersTo);
    ExcelExporterWorkbook workbook;
    const auto sheet = workbook.Sheet(1);
    sheet->Name = name;
    // Each setting changes only its own reference.
    sheet->SetRowsToRepeatAtTop(5, 5);
    sheet->SetColumnsToRepeatAtLeft(ranges.at(2), ranges.at(3));
    // Replaces the rows 5 to 5 set above. In the "row from 0" case the result must be empty, so a
    // bad range has to clear the earlier R5 and not leave it standing.
    sheet->SetRowsToRepeatAtTop(ranges.at(0), ranges.at(1));
    QCOMPARE(sheet->RowsToRepeatAtTop(), rows);
    QCOMPARE(sheet->ColumnsToRepeatAtLeft(), columns);

    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    const XmlNode &worksheet = root.child(QStringLiteral("Worksheet"));
    if (refersTo.isEmpty()) {
        QCOMPARE(worksheet.childNames().first(), QStringLiteral("Table"));
    } else {
        // Names has to be the first child, ahead of Table.
        QCOMPARE(worksheet.childNames().first(), QStringLiteral("Names"));
        QCOMPARE(worksheet.child(QStringLiteral("Names")).dump(),
                 QStringLiteral("Names(NamedRange[ss:Name=Print_Titles,ss:RefersTo=%1])").arg(refersTo));
    }
}

void TestWorksheetOptions::everySheetIsSelected()
{
    ExcelExporterWorkbook workbook;
    workbook.Sheet(2);
    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    // The path is followed from each Worksheet down; a null node means the Selected element is
    // missing.
    for (const XmlNode *sheet : root.all(QStringLiteral("Worksheet")))
        QVERIFY(!sheet->at(QStringLiteral("WorksheetOptions/Selected")).isNull());
}

QTEST_GUILESS_MAIN(TestWorksheetOptions)
#include "tst_worksheetoptions.moc"
