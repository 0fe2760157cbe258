/*
 * Checks how cell styles come out in a saved workbook and when two styles count as the same. The
 * element tests give one cell a style, save the workbook, read it back and compare a Style
 * element, dumped as one line of text, with the expected line. The workbook's default style is
 * written first and in full; the cell's style follows and holds only what it adds to the default,
 * so the default must be set before saving. The key test writes no file and compares the keys of
 * styles directly, each taken against a default style.
 */
#include "support/XmlTree.h"

#include "spreadsheet/ExcelExporterWorkbook.h"

#include <QTest>

#include <functional>

using StyleSetup = std::function<void(ExcelExporterStyle &)>;
// Lets a QVariant hold a StyleSetup, which addColumn and QFETCH need to carry the lambdas from the
// data rows to the test.
Q_DECLARE_METATYPE(StyleSetup)

namespace {

// The Styles element of a workbook whose one cell has the style `setup` makes.
XmlNode stylesOf(ExcelExporterWorkbook &workbook, const StyleSetup &setup, QString *error)
{
    // The workbook belongs to the caller, who may have changed its default style first. `setup`
    // works on the cell's own style through the reference. Callers take a null element as a
    // failure and show `error`.
    auto row = std::make_shared<ExcelExporterRow>();
    setup(*row->Cell(1)->Style());
    workbook.Sheet(1)->AppendRow(row);
    return saveAndRead(workbook, error).child(QStringLiteral("Styles"));
}

} // namespace

class TestCellStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultStyleElement();
    void cellStyleElement_data();
    void cellStyleElement();
    void keysTellApartWhatTheFileShows();
};

void TestCellStyles::defaultStyleElement()
{
    ExcelExporterWorkbook workbook;
    QCOMPARE(workbook.DefaultStyle()->ID(), QStringLiteral("Default"));
    QString error;
    XmlNode styles = stylesOf(
        workbook, [](ExcelExporterStyle &) {}, &error);
    QVERIFY2(!styles.isNull(), qPrintable(error));
    // Parts with nothing set, such as Borders and Interior, are still written as empty elements in
    // the default style, unlike in the cell styles below.
    QCOMPARE(styles.child(QStringLiteral("Style")).dump(),
             QStringLiteral("Style[ss:ID=Default,ss:Name=Normal](Alignment[ss:Vertical=Bottom] Borders "
                            "Font[ss:FontName=Verdana] Interior NumberFormat Protection)"));

    ExcelExporterWorkbook changed;
    changed.DefaultStyle()->HorizontalAlignment = QStringLiteral("Center");
    changed.DefaultStyle()->WrapText = true;
    changed.DefaultStyle()->FontSize = 10;
    styles = stylesOf(
        changed, [](ExcelExporterStyle &) {}, &error);
    QCOMPARE(styles.child(QStringLiteral("Style")).dump(),
             QStringLiteral(
                 "Style[ss:ID=Default,ss:Name=Normal](Alignment[ss:Horizontal=Center,ss:Vertical=Bottom,"
                 "ss:WrapText=1] Borders Font[ss:FontName=Verdana,ss:Size=10.0] Interior NumberFormat "
                 "Protection)"));

    // Vertical alignment is the only alignment set from the start, so clearing it leaves no
    // Alignment element and Borders comes first.
    ExcelExporterWorkbook bare;
    bare.DefaultStyle()->VerticalAlignment.clear();
    styles = stylesOf(
        bare, [](ExcelExporterStyle &) {}, &error);
    QCOMPARE(styles.child(QStringLiteral("Style")).childNames().first(), QStringLiteral("Borders"));
}

void TestCellStyles::cellStyleElement_data()
{
    QTest::addColumn<StyleSetup>("setup");
    QTest::addColumn<bool>("defaultWraps");
    QTest::addColumn<QString>("element");

    // An untouched style still writes its font colour, so the rows that leave the font alone
    // expect exactly this element.
    const QString black = QStringLiteral("Font[ss:Color=#000000]");
    QTest::newRow("untouched") << StyleSetup([](ExcelExporterStyle &) {}) << false
                               << QStringLiteral("Style[ss:ID=s2](%1)").arg(black);
    // The colour is written in hexadecimal: 51, 102, 153 becomes #336699. The flag has to be set
    // as well, since a colour alone does not show.
    QTest::newRow("background")
        << StyleSetup([](ExcelExporterStyle &s) {
               s.HasBackColor = true;
               s.BackColor = QColor(51, 102, 153);
           })
        << false
        << QStringLiteral("Style[ss:ID=s2](%1 Interior[ss:Color=#336699,ss:Pattern=Solid])").arg(black);
    // Border sides come in a fixed order, Bottom, Top, Left, Right, whatever order the setup names
    // them in.
    QTest::newRow("left and bottom borders")
        << StyleSetup([](ExcelExporterStyle &s) {
               s.BorderLeft = true;
               s.BorderBottom = true;
               s.BorderWidth = 2;
           })
        << false
        << QStringLiteral("Style[ss:ID=s2](Borders("
                          "Border[ss:Position=Bottom,ss:LineStyle=Continuous,ss:Weight=2] "
                          "Border[ss:Position=Left,ss:LineStyle=Continuous,ss:Weight=2]) %1)")
               .arg(black);
    QTest::newRow("underline") << StyleSetup([](ExcelExporterStyle &s) {
        s.FontUnderline = true;
    }) << false << QStringLiteral("Style[ss:ID=s2](Font[ss:Underline=Single,ss:Color=#000000])");
    QTest::newRow("italic only") << StyleSetup([](ExcelExporterStyle &s) { s.FontItalic = true; }) << false
                                 << QStringLiteral("Style[ss:ID=s2](Font[ss:Italic=1,ss:Color=#000000])");
    // "Bottom" is already the default's vertical alignment, so the cell's style leaves it out and
    // looks untouched. The next row checks the same for wrapping, with a default that wraps.
    QTest::newRow("vertical as the default's")
        << StyleSetup([](ExcelExporterStyle &s) { s.VerticalAlignment = QStringLiteral("Bottom"); }) << false
        << QStringLiteral("Style[ss:ID=s2](%1)").arg(black);
    QTest::newRow("wraps like the default") << StyleSetup([](ExcelExporterStyle &s) { s.WrapText = true; })
                                            << true << QStringLiteral("Style[ss:ID=s2](%1)").arg(black);
    // With every part present this row fixes their order too; NumberFormat comes before Interior
    // here, the other way round than in the default style.
    QTest::newRow("everything")
        << StyleSetup([](ExcelExporterStyle &s) {
               s.HorizontalAlignment = QStringLiteral("Center");
               s.VerticalAlignment = QStringLiteral("Top");
               s.WrapText = true;
               s.Rotate = 45;
               s.BorderRight = s.BorderLeft = s.BorderTop = s.BorderBottom = true;
               s.BorderWidth = 1;
               s.FontName = QStringLiteral("Arial");
               s.FontSize = 12;
               s.FontBold = s.FontItalic = s.FontUnderline = true;
               s.FontColor = QColor(255, 0, 0);
               s.Format = QStringLiteral("0.00");
               s.HasBackColor = true;
               s.BackColor = QColor(255, 255, 0);
           })
        << false
        << QStringLiteral(
               "Style[ss:ID=s2](Alignment[ss:Horizontal=Center,ss:Vertical=Top,ss:WrapText=1,"
               "ss:Rotate=45] Borders(Border[ss:Position=Bottom,ss:LineStyle=Continuous,ss:Weight=1] "
               "Border[ss:Position=Top,ss:LineStyle=Continuous,ss:Weight=1] "
               "Border[ss:Position=Left,ss:LineStyle=Continuous,ss:Weight=1] "
               "Border[ss:Position=Right,ss:LineStyle=Continuous,ss:Weight=1]) "
               "Font[ss:FontName=Arial,ss:Size=12.0,ss:Bold=1,ss:Italic=1,ss:Underline=Single,"
               "ss:Color=#FF0000] NumberFormat[ss:Format=0.00] "
               "Interior[ss:Color=#FFFF00,ss:Pattern=Solid])");
}

void TestCellStyles::cellStyleElement()
{
    QFETCH(StyleSetup, setup);
    QFETCH(bool, defaultWraps);
    QFETCH(QString, element);
    ExcelExporterWorkbook workbook;
    // Has to be set before stylesOf saves, because the cell's style is written by comparison with
    // the default.
    workbook.DefaultStyle()->WrapText = defaultWraps;
    QString error;
    const XmlNode styles = stylesOf(workbook, setup, &error);
    QVERIFY2(!styles.isNull(), qPrintable(error));
    // Index 1 is the second Style element; the first is the default's.
    QCOMPARE(styles.child(QStringLiteral("Style"), 1).dump(), element);
}

void TestCellStyles::keysTellApartWhatTheFileShows()
{
    // Stands in for a workbook's default style, with the same vertical alignment that a new
    // workbook has.
    const ExcelExporterStyle def = [] {
        ExcelExporterStyle s(-1);
        s.VerticalAlignment = QStringLiteral("Bottom");
        return s;
    }();
    ExcelExporterStyle a;
    ExcelExporterStyle b;
    // A colour or width that the file does not show leaves the key alone.
    b.BackColor = QColor(1, 2, 3);
    // No border side is on, so the width has nothing to apply to, just as the colour above has no
    // HasBackColor.
    b.BorderWidth = 3;
    QVERIFY(a.Key(def) == b.Key(def));
    // Equal keys must have equal hashes, or a QHash would not find a style stored under the same
    // key.
    QCOMPARE(qHash(a.Key(def)), qHash(b.Key(def)));

    // Name and size must stay separate parts of the key. Simply run together, "Arial1" with a size
    // of 0 and "Arial" with 10 would both read "Arial10".
    a.FontName = QStringLiteral("Arial1");
    b.FontName = QStringLiteral("Arial");
    b.FontSize = 10;
    QVERIFY(!(a.Key(def) == b.Key(def)));

    // An alignment set on the style counts in its key even when it equals the default's, so this
    // style and an untouched one have different keys.
    ExcelExporterStyle bottom;
    bottom.VerticalAlignment = QStringLiteral("Bottom");
    QVERIFY(!(bottom.Key(def) == ExcelExporterStyle().Key(def)));
}

QTEST_GUILESS_MAIN(TestCellStyles)
#include "tst_cellstyles.moc"
