/*
 * Builds small workbooks in memory, saves them as XML spreadsheets and compares what a parser
 * reads back. Rows come from rowOf(), go into a sheet obtained by number, and pass through
 * saveAndRead(), whose null result means failure, with the reason in the error text. Saving can
 * also change the model, such as a cell's type or a missing creation date, so several tests keep
 * hold of their rows or workbook and look at them afterwards. The last test calls Save() itself,
 * since it is about the file on disk.
 */
#include "support/XmlTree.h"

#include "core/RuntimeErrors.h"
#include "spreadsheet/ExcelExporterWorkbook.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// These names are part of the file format and are compared letter for letter. An element without a
// prefix belongs to the namespace of the nearest xmlns, so parts of the workbook can leave the
// spreadsheet namespace by declaring their own.
const QString kSpreadsheetNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
const QString kOfficeNs = QStringLiteral("urn:schemas-microsoft-com:office:office");
const QString kExcelNs = QStringLiteral("urn:schemas-microsoft-com:office:excel");

// A row of cells with the given texts, all of type `type`.
std::shared_ptr<ExcelExporterRow> rowOf(const QStringList &texts,
                                        const QString &type = QStringLiteral("String"))
{
    // The row is shared, so a test can append it to a sheet and still inspect it after the save.
    auto row = std::make_shared<ExcelExporterRow>();
    for (int i = 0; i < texts.size(); ++i) {
        // Cells are numbered from 1 and the list from 0, so the first text goes into Cell(1).
        // Asking a new row for a cell creates it.
        row->Cell(i + 1)->Text = texts.at(i);
        row->Cell(i + 1)->DataType = type;
    }
    return row;
}

// Lists only the cells that were written. A cell hidden by a merge is missing from the list and
// leaves no blank entry, so positions here are not column numbers.
QStringList cellTexts(const XmlNode &row)
{
    QStringList texts;
    for (const XmlNode *cell : row.all(QStringLiteral("Cell")))
        texts << cell->child(QStringLiteral("Data")).text;
    return texts;
}

} // namespace

class TestSpreadsheetWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workbookWithoutSheets();
    void sheetWithoutRowsOrColumns();
    void numberCellsKeepEveryDigitOrBecomeText_data();
    void numberCellsKeepEveryDigitOrBecomeText();
    void rowsAreNumberedAndTheTableCoversThem();
    void longSheetGoesOnInFurtherWorksheets_data();
    void longSheetGoesOnInFurtherWorksheets();
    void mergedCellsHideTheCellsTheyCover();
    void equalStylesShareOneElementAcrossSheets();
    void textIsEscapedAndKeptWellFormed();
    void sheetNamesAreMadeAcceptable_data();
    void sheetNamesAreMadeAcceptable();
    void savingAgainWritesTheSameDocument();
    void fileIsReplacedOnlyBySuccessfulSave();
};

// A workbook with no sheet at all still saves, as a fixed frame of four children and no Worksheet.
// Nearly the whole frame is pinned here, so the other tests need only look at their own part.
void TestSpreadsheetWriter::workbookWithoutSheets()
{
    ExcelExporterWorkbook workbook(QStringLiteral("Quorvane v8"), QStringLiteral("Last"),
                                   QStringLiteral("Tessarine"),
                                   QDateTime(QDate(2016, 11, 5), QTime(21, 4, 7)));
    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));

    QCOMPARE(root.name, QStringLiteral("Workbook"));
    QCOMPARE(root.namespaceUri, kSpreadsheetNs);
    // The lists keep document order, so this fixes the order of the declarations as well as their
    // presence.
    QCOMPARE(root.attributeNames(),
             (QStringList{QStringLiteral("xmlns"), QStringLiteral("xmlns:o"), QStringLiteral("xmlns:x"),
                          QStringLiteral("xmlns:html"), QStringLiteral("xmlns:ss")}));
    QCOMPARE(root.attr(QStringLiteral("xmlns:o")), kOfficeNs);
    QCOMPARE(root.attr(QStringLiteral("xmlns:x")), kExcelNs);
    QCOMPARE(root.attr(QStringLiteral("xmlns:html")), QStringLiteral("http://www.w3.org/TR/REC-html40"));
    QCOMPARE(root.attr(QStringLiteral("xmlns:ss")), kSpreadsheetNs);
    QCOMPARE(root.childNames(),
             (QStringList{QStringLiteral("DocumentProperties"), QStringLiteral("OfficeDocumentSettings"),
                          QStringLiteral("ExcelWorkbook"), QStringLiteral("Styles")}));

    // The four-argument constructor: author, last author, company, created; the creation
    // time is written as held, with no conversion to universal time.
    QCOMPARE(root.child(QStringLiteral("DocumentProperties")).dump(),
             QStringLiteral("DocumentProperties[xmlns=%1](Author\"Quorvane v8\" LastAuthor\"Last\" "
                            "Created\"2016-11-05T21:04:07Z\" Company\"Tessarine\" Version\"11.0\")")
                 .arg(kOfficeNs));
    // The element declares its own xmlns, which takes it out of the spreadsheet namespace that the
    // root sets as default.
    QCOMPARE(root.child(QStringLiteral("DocumentProperties")).namespaceUri, kOfficeNs);
    // dump() shows attributes in square brackets, text in quotes and children in round brackets,
    // so one string pins names, order and values together. AllowPNG with nothing after it is an
    // empty element.
    QCOMPARE(root.child(QStringLiteral("OfficeDocumentSettings")).dump(),
             QStringLiteral("OfficeDocumentSettings[xmlns=%1](AllowPNG)").arg(kOfficeNs));
    QCOMPARE(
        root.child(QStringLiteral("ExcelWorkbook")).dump(),
        QStringLiteral("ExcelWorkbook[xmlns=%1](WindowHeight\"17700\" WindowWidth\"21600\" WindowTopX\"-20\" "
                       "WindowTopY\"-20\" Date1904 AcceptLabelsInFormulas ProtectStructure\"False\" "
                       "ProtectWindows\"False\")")
            .arg(kExcelNs));
    // The Default style is written even though no cell refers to it; styles made for cells get ids
    // of their own from s2 upwards.
    QCOMPARE(root.child(QStringLiteral("Styles")).childNames(), QStringList{QStringLiteral("Style")});
    QCOMPARE(root.at(QStringLiteral("Styles/Style")).attr(QStringLiteral("ss:ID")),
             QStringLiteral("Default"));
}

void TestSpreadsheetWriter::sheetWithoutRowsOrColumns()
{
    ExcelExporterWorkbook workbook;
    // Asking an empty workbook for sheet 2 creates sheet 1 as well. That first sheet keeps an
    // empty name in the model, which is what the test needs.
    workbook.Sheet(2)->Name = QStringLiteral("Second");
    QCOMPARE(workbook.SheetCount(), 2);
    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));

    const auto sheets = root.all(QStringLiteral("Worksheet"));
    QCOMPARE(sheets.size(), 2);
    QCOMPARE(sheets.at(0)->attr(QStringLiteral("ss:Name")),
             QStringLiteral("Sheet1")); // an empty name is not accepted
    QCOMPARE(sheets.at(1)->attr(QStringLiteral("ss:Name")), QStringLiteral("Second"));
    QCOMPARE(sheets.at(0)->childNames(),
             (QStringList{QStringLiteral("Table"), QStringLiteral("WorksheetOptions")}));
    // An empty table states both counts as 0 and does not leave them out.
    QCOMPARE(
        sheets.at(0)->child(QStringLiteral("Table")).dump(),
        QStringLiteral("Table[ss:ExpandedColumnCount=0,ss:ExpandedRowCount=0,x:FullColumns=1,x:FullRows=1]"));
}

// A cell marked Number keeps that type only if its text is a form in which the value itself would
// be written; otherwise it becomes String, so no digit the user had is lost.
void TestSpreadsheetWriter::numberCellsKeepEveryDigitOrBecomeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::newRow("whole") << QStringLiteral("42") << QStringLiteral("Number");
    QTest::newRow("negative") << QStringLiteral("-3") << QStringLiteral("Number");
    QTest::newRow("decimal") << QStringLiteral("2.5") << QStringLiteral("Number");
    QTest::newRow("drawing time 2000") << QStringLiteral("2000") << QStringLiteral("Number");
    // Sixteen digits can stay a number when they are the shortest text that leads back to the same
    // double. The limit is that round trip and not a count of digits.
    QTest::newRow("sixteen digits") << QStringLiteral("1234567.123456789") << QStringLiteral("Number");
    QTest::newRow("shortest double") << QStringLiteral("0.30000000000000004") << QStringLiteral("Number");
    QTest::newRow("large whole") << QStringLiteral("100000000000000000000") << QStringLiteral("Number");
    // Read as a number, 007 would come back as 7, so the zeros survive only as text. The same
    // holds for 0930, and for the last zero of 1.50.
    QTest::newRow("leading zeros") << QStringLiteral("007") << QStringLiteral("String");
    QTest::newRow("drawing time 0930") << QStringLiteral("0930") << QStringLiteral("String");
    QTest::newRow("trailing zero") << QStringLiteral("1.50") << QStringLiteral("String");
    QTest::newRow("empty") << QString() << QStringLiteral("String");
    // Between 2^53 and 2^54 a double holds only even whole numbers. This odd value would turn into
    // a neighbour ending in 566 or 568.
    QTest::newRow("not exact in binary") << QStringLiteral("12345678901234567") << QStringLiteral("String");
    // The value 100000 is never written in this form: an exponent comes out with a sign and at
    // least two digits, as in 1e+05. The next two rows have that form and stay numbers.
    QTest::newRow("exponent") << QStringLiteral("1e5") << QStringLiteral("String");
    QTest::newRow("shortest exponent form") << QStringLiteral("1e+20") << QStringLiteral("Number");
    QTest::newRow("small exponent form") << QStringLiteral("1.5e-07") << QStringLiteral("Number");
    QTest::newRow("blank around") << QStringLiteral(" 42") << QStringLiteral("String");
    // Qt's conversion to double accepts "inf" and "nan", so a successful conversion alone is not
    // enough to keep the type.
    QTest::newRow("infinity") << QStringLiteral("inf") << QStringLiteral("String");
    QTest::newRow("not a number") << QStringLiteral("nan") << QStringLiteral("String");
}

void TestSpreadsheetWriter::numberCellsKeepEveryDigitOrBecomeText()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    ExcelExporterWorkbook workbook;
    // The row starts as Number in every case, and the type column says what it must be after the
    // save.
    const auto row = rowOf({text}, QStringLiteral("Number"));
    workbook.Sheet(1)->AppendRow(row);
    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));

    const XmlNode &data = root.at(QStringLiteral("Worksheet/Table/Row/Cell/Data"));
    QCOMPARE(data.attr(QStringLiteral("ss:Type")), type);
    // Retyping must not touch the text: it is the same whether the cell stays a number or becomes
    // a string.
    QCOMPARE(data.text, text);
    QCOMPARE(row->Cell(1)->DataType, type); // the model keeps the retyping
}

// Four rows are appended and only the third is given an Index. A row without one follows the row
// before it, so the numbers come out as 1, 2, 5 and 6.
void TestSpreadsheetWriter::rowsAreNumberedAndTheTableCoversThem()
{
    ExcelExporterWorkbook workbook;
    const auto sheet = workbook.Sheet(1);
    // Column 2 is set up before column 1 on purpose: the elements must come out in column order
    // and not in the order of the calls.
    sheet->Column(2)->Width = 75;
    sheet->Column(1)->AutoFitWidth = true;
    sheet->AppendRow(rowOf({QStringLiteral("a")}));
    const auto tall = rowOf({QStringLiteral("b")});
    tall->Height = 30;
    sheet->AppendRow(tall);
    const auto fifth = rowOf({QStringLiteral("c")});
    fifth->Index = 5;
    sheet->AppendRow(fifth);
    sheet->AppendRow(rowOf({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Rows() and Row(n) go by position among the appended rows, not by the Index a row carries.
    // Row(5) therefore throws although one row is numbered 5, and Row(0) throws because positions
    // start at 1.
    QCOMPARE(sheet->Rows(), 4);
    QCOMPARE(sheet->Row(2), tall);
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, sheet->Row(5));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, sheet->Row(0));

    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    const XmlNode &table = root.at(QStringLiteral("Worksheet/Table"));
    // The widest row raises the column count, in its place among the attributes; the rows
    // reach number 6, beyond the four rows the sheet holds.
    QCOMPARE(table.attributes.at(0),
             qMakePair(QStringLiteral("ss:ExpandedColumnCount"), QStringLiteral("3")));
    QCOMPARE(table.attr(QStringLiteral("ss:ExpandedRowCount")), QStringLiteral("6"));
    // A column without a width has no ss:Width attribute, while the one with a set width is
    // written with fitting turned off.
    QCOMPARE(table.child(QStringLiteral("Column")).dump(), QStringLiteral("Column[ss:AutoFitWidth=1]"));
    QCOMPARE(table.child(QStringLiteral("Column"), 1).dump(),
             QStringLiteral("Column[ss:AutoFitWidth=0,ss:Width=75]"));

    QStringList rows;
    // Each entry joins the first two attributes, taken by position, and the height if there is
    // one. "2/0/30" is row 2 with a height of 30; rows without a height have 1 as their second
    // value.
    for (const XmlNode *row : table.all(QStringLiteral("Row")))
        rows << row->attributes.at(0).second + u'/' + row->attributes.at(1).second +
                    (row->has(QStringLiteral("ss:Height")) ? u'/' + row->attr(QStringLiteral("ss:Height"))
                                                           : QString());
    QCOMPARE(rows, (QStringList{QStringLiteral("1/1"), QStringLiteral("2/0/30"), QStringLiteral("5/1"),
                                QStringLiteral("6/1")}));
    // The number given by hand is unchanged, and the row after it, which was given none, now holds
    // 6 in the model.
    QCOMPARE(fifth->Index, 5);
    QCOMPARE(sheet->Row(4)->Index, 6);
}

// All cases use worksheets of four rows and a second sheet already named "Long (3)". That name is
// taken, so the numbering of the further worksheets goes from (2) straight to (4).
void TestSpreadsheetWriter::longSheetGoesOnInFurtherWorksheets_data()
{
    QTest::addColumn<int>("headRows");           // appended rows above the streamed ones
    QTest::addColumn<int>("repeated");           // RepeatedHeadRows
    QTest::addColumn<int>("streamed");           // rows the stream makes
    QTest::addColumn<QStringList>("worksheets"); // name: the texts of its rows' first cells
    // One head row and three streamed rows fill the four places exactly; no empty second worksheet
    // may follow.
    QTest::newRow("fits exactly") << 1 << 1 << 3 << QStringList{QStringLiteral("Long: h1 1 2 3")};
    // The repeated head takes one of the four places, which leaves three for the stream: 1 to 3, 4
    // to 6, then 7 alone.
    QTest::newRow("header repeated") << 1 << 1 << 7
                                     << QStringList{QStringLiteral("Long: h1 1 2 3"),
                                                    QStringLiteral("Long (2): h1 4 5 6"),
                                                    QStringLiteral("Long (4): h1 7")};
    // With no head all four places go to the stream, so nine rows split into 4, 4 and 1.
    QTest::newRow("no header") << 0 << 0 << 9
                               << QStringList{QStringLiteral("Long: 1 2 3 4"),
                                              QStringLiteral("Long (2): 5 6 7 8"),
                                              QStringLiteral("Long (4): 9")};
    // The first worksheet has both head rows and room for two more. The second repeats only h1 and
    // so has room for three.
    QTest::newRow("two head rows, one repeated")
        << 2 << 1 << 5
        << QStringList{QStringLiteral("Long: h1 h2 1 2"), QStringLiteral("Long (2): h1 3 4 5")};
    // Four head rows fill a worksheet by themselves. Repeating them would leave no place for a
    // streamed row and the sheet could never end, so the further worksheets go without a head.
    QTest::newRow("a head too long to repeat")
        << 4 << 4 << 5
        << QStringList{QStringLiteral("Long: h1 h2 h3 h4"), QStringLiteral("Long (2): 1 2 3 4"),
                       QStringLiteral("Long (4): 5")};
}

// A sheet of more rows than a worksheet holds goes on in further worksheets named after it,
// each with its head again and its rows numbered from 1, its Table covering no more rows than
// a worksheet holds; the name a later sheet was given stays that sheet's.
void TestSpreadsheetWriter::longSheetGoesOnInFurtherWorksheets()
{
    QFETCH(int, headRows);
    QFETCH(int, repeated);
    QFETCH(int, streamed);
    QFETCH(QStringList, worksheets);
    constexpr int kMostRows = 4;
    ExcelExporterWorkbook workbook;
    // A limit of four makes the split happen with a handful of rows. It has to be set before the
    // save, when the rows are divided among worksheets.
    workbook.RowsPerWorksheet = kMostRows;
    const auto sheet = workbook.Sheet(1);
    sheet->Name = QStringLiteral("Long");
    for (int h = 1; h <= headRows; ++h)
        sheet->AppendRow(rowOf({QStringLiteral("h%1").arg(h)}));
    // The repeated rows are counted from the top: with two head rows and a value of 1, h1 comes
    // back and h2 does not.
    sheet->RepeatedHeadRows = repeated;
    ExcelExporterSheet::RowStream rows;
    // The total is announced apart from the rows themselves, which are made one at a time on
    // request.
    rows.count = streamed;
    // The sample row is not part of the output: its text "0" appears in none of the expected
    // worksheets.
    rows.samples = {rowOf({QStringLiteral("0")}, QStringLiteral("Number"))};
    // Each call hands over one new row, and a null pointer ends the stream. The counter lives
    // inside the lambda, which is why it is mutable; a stream that has been read to its end does
    // not start over.
    rows.next = [made = 0, streamed]() mutable -> std::shared_ptr<ExcelExporterRow> {
        return made < streamed ? rowOf({QString::number(++made)}, QStringLiteral("Number")) : nullptr;
    };
    sheet->StreamRows(std::move(rows));
    // This sheet comes later in the document, yet its name has to be reserved before the first
    // sheet's further worksheets are named.
    workbook.Sheet(2)->Name = QStringLiteral("Long (3)");
    workbook.Sheet(2)->AppendRow(rowOf({QStringLiteral("after")}));

    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    // The extra one is the worksheet of the second sheet.
    QCOMPARE(workbook.WorksheetsWritten(), int(worksheets.size()) + 1);
    QStringList written;
    for (const XmlNode *worksheet : root.all(QStringLiteral("Worksheet"))) {
        const XmlNode &table = worksheet->child(QStringLiteral("Table"));
        QStringList texts;
        // Starts again for each worksheet, because the row numbers must run from 1 there without
        // gaps and the repeated head rows count as rows too.
        int index = 0;
        for (const XmlNode *row : table.all(QStringLiteral("Row"))) {
            QCOMPARE(row->attr(QStringLiteral("ss:Index")).toInt(), ++index);
            texts << cellTexts(*row);
        }
        QVERIFY(index <= kMostRows);
        // The count covers this worksheet alone and not the whole sheet: the worksheet with h1 and
        // 7 states 2, not 8.
        QCOMPARE(table.attr(QStringLiteral("ss:ExpandedRowCount")).toInt(), index);
        written << worksheet->attr(QStringLiteral("ss:Name")) + QStringLiteral(": ") + texts.join(u' ');
    }
    // The further worksheets stand directly after the one they continue, ahead of the next sheet.
    QCOMPARE(written, worksheets + QStringList{QStringLiteral("Long (3): after")});
}

void TestSpreadsheetWriter::mergedCellsHideTheCellsTheyCover()
{
    ExcelExporterWorkbook workbook;
    const auto sheet = workbook.Sheet(1);
    // The texts x2 and x3, and x5 in the second row, stand where a merge covers them. They are
    // filled in to show that such cells are dropped even when they have content.
    const auto first = rowOf({QStringLiteral("wide"), QStringLiteral("x2"), QStringLiteral("x3"),
                              QStringLiteral("d4"), QStringLiteral("tall"), QStringLiteral("f6")});
    // Both merge values count the further cells covered, not the total: 2 across from column 1
    // hides columns 2 and 3, and 1 down from row 1 hides column 5 of row 2.
    first->Cell(1)->MergeAcross = 2;
    first->Cell(5)->MergeDown = 1;
    first->Cell(5)->Formula = QStringLiteral("=R1C4");
    sheet->AppendRow(first);
    sheet->AppendRow(rowOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                            QStringLiteral("d"), QStringLiteral("x5"), QStringLiteral("f")}));

    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    const XmlNode &table = root.at(QStringLiteral("Worksheet/Table"));
    const XmlNode &row1 = table.child(QStringLiteral("Row"));
    const XmlNode &row2 = table.child(QStringLiteral("Row"), 1);
    QCOMPARE(cellTexts(row1), (QStringList{QStringLiteral("wide"), QStringLiteral("d4"),
                                           QStringLiteral("tall"), QStringLiteral("f6")}));
    // The exact list also shows what is absent: the cell in column 1 needs no ss:Index.
    QCOMPARE(row1.child(QStringLiteral("Cell")).attributeNames(),
             (QStringList{QStringLiteral("ss:StyleID"), QStringLiteral("ss:MergeAcross")}));
    // This is the first cell after the hidden ones, so it states its column. The cell after it, in
    // column 5, follows directly and has no ss:Index in its list.
    QCOMPARE(row1.child(QStringLiteral("Cell"), 1).attr(QStringLiteral("ss:Index")), QStringLiteral("4"));
    QCOMPARE(row1.child(QStringLiteral("Cell"), 2).attributeNames(),
             (QStringList{QStringLiteral("ss:StyleID"), QStringLiteral("ss:MergeDown"),
                          QStringLiteral("ss:Formula")}));
    QCOMPARE(row1.child(QStringLiteral("Cell"), 2).attr(QStringLiteral("ss:Formula")),
             QStringLiteral("=R1C4"));

    // Row 2: cells 1 to 4 as they come, cell 5 covered, cell 6 carries its column.
    QCOMPARE(cellTexts(row2), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                           QStringLiteral("d"), QStringLiteral("f")}));
    QVERIFY(!row2.child(QStringLiteral("Cell")).has(QStringLiteral("ss:Index")));
    // The fifth cell written belongs in column 6. Its index keeps it out of column 5, which is
    // covered by the merge from the row above.
    QCOMPARE(row2.child(QStringLiteral("Cell"), 4).attr(QStringLiteral("ss:Index")), QStringLiteral("6"));
}

// Styles count as equal by their values, not by which cell or sheet they were set on. Six cells
// over two sheets come down to four styles.
void TestSpreadsheetWriter::equalStylesShareOneElementAcrossSheets()
{
    ExcelExporterWorkbook workbook;
    const auto plain = rowOf({QStringLiteral("plain"), QStringLiteral("bold"), QStringLiteral("arial1"),
                              QStringLiteral("arial 10")});
    // Style() belongs to its own cell: making this one bold leaves its neighbours plain.
    plain->Cell(2)->Style()->FontBold = true;
    // The two fonts below would read alike as one run of text ("Arial1" and size 0,
    // "Arial" and size 10): they are different styles.
    plain->Cell(3)->Style()->FontName = QStringLiteral("Arial1");
    plain->Cell(4)->Style()->FontName = QStringLiteral("Arial");
    plain->Cell(4)->Style()->FontSize = 10;
    workbook.Sheet(1)->AppendRow(plain);
    const auto other = rowOf({QStringLiteral("bold too"), QStringLiteral("plain too")});
    other->Cell(1)->Style()->FontBold = true;
    workbook.Sheet(2)->AppendRow(other);

    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    QStringList ids;
    for (const XmlNode *sheet : root.all(QStringLiteral("Worksheet")))
        for (const XmlNode *cell : sheet->at(QStringLiteral("Table/Row")).all(QStringLiteral("Cell")))
            ids << cell->attr(QStringLiteral("ss:StyleID"));
    // Ids are handed out in order of first use: plain s2, bold s3, Arial1 s4, Arial with size 10
    // s5. The second sheet begins with a bold cell and then a plain one, so it reuses s3 and s2 in
    // that order.
    QCOMPARE(ids, (QStringList{QStringLiteral("s2"), QStringLiteral("s3"), QStringLiteral("s4"),
                               QStringLiteral("s5"), QStringLiteral("s3"), QStringLiteral("s2")}));
    QStringList written;
    for (const XmlNode *style : root.child(QStringLiteral("Styles")).all(QStringLiteral("Style")))
        written << style->attr(QStringLiteral("ss:ID"));
    // Each style appears once, after Default, although s2 and s3 are used on both sheets.
    QCOMPARE(written, (QStringList{QStringLiteral("Default"), QStringLiteral("s2"), QStringLiteral("s3"),
                                   QStringLiteral("s4"), QStringLiteral("s5")}));
}

void TestSpreadsheetWriter::textIsEscapedAndKeptWellFormed()
{
    // These are the five characters for which XML has built-in escapes. The test puts them into an
    // element, a cell and two attributes and expects the parser to return them unchanged.
    const QString nasty = QStringLiteral("<&>\"'");
    ExcelExporterWorkbook workbook;
    workbook.Author = nasty;
    const auto sheet = workbook.Sheet(1);
    sheet->Name = nasty + u'z'; // a name may not end with an apostrophe
    sheet->HeaderCenter = nasty;
    // The blank after \x07 also ends the escape; a letter from a to f directly behind it would be
    // read as one more hexadecimal digit.
    sheet->AppendRow(rowOf({nasty, QStringLiteral("bell\x07 and tab\there")}));

    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    QCOMPARE(root.at(QStringLiteral("DocumentProperties/Author")).text, nasty);
    QCOMPARE(root.child(QStringLiteral("Worksheet")).attr(QStringLiteral("ss:Name")), nasty + u'z');
    // "&C" is the spreadsheet code for the centre part of a header. The text follows it as given,
    // and its own ampersand is not doubled.
    QCOMPARE(
        root.at(QStringLiteral("Worksheet/WorksheetOptions/PageSetup/Header")).attr(QStringLiteral("x:Data")),
        QStringLiteral("&C") + nasty);
    // A control character XML cannot hold is dropped; the tab stays.
    QCOMPARE(cellTexts(root.at(QStringLiteral("Worksheet/Table/Row"))),
             (QStringList{nasty, QStringLiteral("bell and tab\there")}));
}

void TestSpreadsheetWriter::sheetNamesAreMadeAcceptable_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("apostrophe inside")
        << QStringList{QStringLiteral("Joe's Lotto")} << QStringList{QStringLiteral("Joe's Lotto")};
    // Each forbidden character turns into one underscore, so the four in a row after the letter a
    // give four underscores, while blanks stay.
    QTest::newRow("forbidden characters") << QStringList{QStringLiteral("Pick 3/4: [a]*?\\b")}
                                          << QStringList{QStringLiteral("Pick 3_4_ _a____b")};
    // Apostrophes at the ends are removed and not replaced; the row above shows that one inside a
    // name may stay.
    QTest::newRow("apostrophes at the ends")
        << QStringList{QStringLiteral("'quoted'")} << QStringList{QStringLiteral("quoted")};
    QTest::newRow("longer than 31") << QStringList{QStringLiteral("A lottery name of forty characters!!")}
                                    << QStringList{QStringLiteral("A lottery name of forty charact")};
    // Cut to 31 characters the name would end in the apostrophe of "Player's". It is removed as
    // well, leaving 30, so the ends have to be cleaned after the cut and not only before it.
    QTest::newRow("apostrophe where the name is cut")
        << QStringList{QStringLiteral("The Pick 3 of the Lucky Player's Club")}
        << QStringList{QStringLiteral("The Pick 3 of the Lucky Player")};
    // A nameless sheet is named after its position, so two of them do not clash.
    QTest::newRow("empty") << QStringList{QString(), QString()}
                           << QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet2")};
    // Names that differ only in upper and lower case count as the same. The later sheet gets the
    // number and keeps its own spelling.
    QTest::newRow("same name twice") << QStringList{QStringLiteral("Lotto"), QStringLiteral("LOTTO")}
                                     << QStringList{QStringLiteral("Lotto"), QStringLiteral("LOTTO (2)")};
}

void TestSpreadsheetWriter::sheetNamesAreMadeAcceptable()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, written);
    ExcelExporterWorkbook workbook;
    for (int i = 0; i < names.size(); ++i)
        workbook.Sheet(i + 1)->Name = names.at(i);
    QString error;
    const XmlNode root = saveAndRead(workbook, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    QStringList actual;
    for (const XmlNode *sheet : root.all(QStringLiteral("Worksheet")))
        actual << sheet->attr(QStringLiteral("ss:Name"));
    QCOMPARE(actual, written);
    QCOMPARE(workbook.Sheet(1)->Name, names.first()); // the model keeps the tool's name
}

void TestSpreadsheetWriter::savingAgainWritesTheSameDocument()
{
    ExcelExporterWorkbook workbook;
    const auto sheet = workbook.Sheet(1);
    // The first save turns "07" into a String cell and leaves "7" a Number, so the second save
    // starts from a changed model and must still come to the same result.
    const auto row = rowOf({QStringLiteral("07"), QStringLiteral("7")}, QStringLiteral("Number"));
    row->Cell(2)->Style()->HasBackColor = true;
    sheet->AppendRow(row);
    sheet->AppendRow(rowOf({QStringLiteral("x")}));
    // Without a valid date the first save fills in the current moment. The second has to use that
    // stored date again, or the two files would differ.
    workbook.CreatedDate = QDateTime();

    QString error;
    QByteArray first;
    QByteArray second;
    QVERIFY2(!saveAndRead(workbook, &error, &first).isNull(), qPrintable(error));
    QVERIFY(workbook.CreatedDate.isValid()); // the moment of the first save
    QVERIFY2(!saveAndRead(workbook, &error, &second).isNull(), qPrintable(error));
    // Compares the raw bytes, which is stricter than comparing parsed trees: spacing and attribute
    // order count too.
    QCOMPARE(second, first);
}

void TestSpreadsheetWriter::fileIsReplacedOnlyBySuccessfulSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xls"));
    {
        // The inner block closes the old file before Save() has to replace it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    ExcelExporterWorkbook workbook;
    workbook.Sheet(1)->AppendRow(rowOf({QStringLiteral("new")}));
    QVERIFY2(workbook.Save(path), qPrintable(workbook.errorString()));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QString error;
    // Parsing succeeds only on one complete document, so this also shows that nothing of the old
    // text is left.
    QVERIFY2(!parseXml(saved.readAll(), &error).isNull(), qPrintable(error));

    // Save() does not create a missing folder. It reports the failure by returning false and
    // leaves the reason in errorString().
    QVERIFY(!workbook.Save(dir.filePath(QStringLiteral("missing folder/out.xls"))));
    QVERIFY(!workbook.errorString().isEmpty());
}

// Nothing here opens a window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestSpreadsheetWriter)
#include "tst_spreadsheetwriter.moc"
