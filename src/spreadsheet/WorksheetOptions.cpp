// The sheet's page setup, header and footer, print and view settings, and print titles.
#include "spreadsheet/ExcelExporterSheet.h"
#include "spreadsheet/SheetName.h"
#include "spreadsheet/SpreadsheetXml.h"
#include "spreadsheet/XmlWriter.h"

using SpreadsheetXml::addNodeAndText;
using SpreadsheetXml::attribute;

namespace {

// "R1", "R1:R3" (or with "C"); empty for a range that does not exist.
QString printTitleRange(QChar letter, int first, int last)
{
    // Rows and columns count from 1, so 0 or less stands for no range, as does a reversed one such
    // as 3 to 1.
    if (first <= 0 || last <= 0 || last < first)
        return {};
    if (first == last)
        return letter + QString::number(first);
    return letter + QString::number(first) + u':' + letter + QString::number(last);
}

// Puts each non-empty part behind its section code: a left "List" and a right "Page 1" give
// "&LList&RPage 1". Parts go in unescaped so that macros keep working, which means plain text must
// have been through PlainHeaderText first. With all three empty the result is empty, and the
// caller then writes no element.
QString headerFooterData(const QString &left, const QString &center, const QString &right)
{
    QString data;
    if (!left.isEmpty())
        data += QStringLiteral("&L") + left;
    if (!center.isEmpty())
        data += QStringLiteral("&C") + center;
    if (!right.isEmpty())
        data += QStringLiteral("&R") + right;
    return data;
}

} // namespace

QString ExcelExporterSheet::PlainHeaderText(const QString &text)
{
    QString plain = text;
    // A single ampersand starts a code in header text, and a doubled one prints as one. Apply this
    // once per text, since a second pass would double the pairs again and print two.
    return plain.replace(u'&', QStringLiteral("&&"));
}

void ExcelExporterSheet::SetRowsToRepeatAtTop(int first, int last)
{
    // A range that does not exist, such as (0, 0), stores an empty text and so clears titles set
    // earlier.
    m_RowsToRepeatAtTop = printTitleRange(u'R', first, last);
}

void ExcelExporterSheet::SetColumnsToRepeatAtLeft(int first, int last)
{
    m_ColumnsToRepeatAtLeft = printTitleRange(u'C', first, last);
}

bool ExcelExporterSheet::HasPageSetup() const
{
    // Must name every setting the PageSetup block writes: one left out here would be lost whenever
    // it is the only one set.
    return PageSetupLandscape || !HeaderLeft.isEmpty() || !HeaderCenter.isEmpty() || !HeaderRight.isEmpty() ||
           !FooterLeft.isEmpty() || !FooterCenter.isEmpty() || !FooterRight.isEmpty();
}

void ExcelExporterSheet::WriteNames(XmlWriter &xml, const QString &writtenName) const
{
    // `writtenName` has to be the name the worksheet carries in the document, or the reference
    // points to no sheet. For "My List" with columns "C1" and rows "R1:R3" the result is ='My
    // List'!C1,'My List'!R1:R3. At least one of the two ranges must be set, as otherwise only "="
    // remains.
    const QString sheet = SheetName::Reference(writtenName) + u'!';
    QString refersTo = QStringLiteral("=");
    if (!m_ColumnsToRepeatAtLeft.isEmpty())
        refersTo += sheet + m_ColumnsToRepeatAtLeft;
    if (!m_ColumnsToRepeatAtLeft.isEmpty() && !m_RowsToRepeatAtTop.isEmpty())
        refersTo += u',';
    if (!m_RowsToRepeatAtTop.isEmpty())
        refersTo += sheet + m_RowsToRepeatAtTop;

    xml.writeStartElement(QStringLiteral("Names"));
    // The attributes belong to the empty element just begun, so nothing else may be written
    // between them. It needs no end call; the one below closes Names.
    xml.writeEmptyElement(QStringLiteral("NamedRange"));
    attribute(xml, QStringLiteral("ss:Name"), QStringLiteral("Print_Titles"));
    attribute(xml, QStringLiteral("ss:RefersTo"), refersTo);
    xml.writeEndElement();
}

void ExcelExporterSheet::WriteWorksheetOptions(XmlWriter &xml) const
{
    xml.writeStartElement(QStringLiteral("WorksheetOptions"));
    // Makes the Excel namespace the default for the unprefixed elements inside. A default
    // namespace does not reach attributes, which is why those below carry the "x:" prefix.
    attribute(xml, QStringLiteral("xmlns"), SpreadsheetXml::excelNamespace());

    if (FitToPage && PrintScale != 100)
        addNodeAndText(xml, QStringLiteral("FitToPage"));

    if (HasPageSetup()) {
        xml.writeStartElement(QStringLiteral("PageSetup"));
        if (PageSetupLandscape) {
            xml.writeEmptyElement(QStringLiteral("Layout"));
            attribute(xml, QStringLiteral("x:Orientation"), QStringLiteral("Landscape"));
        }
        // PageSetup may have been opened for the orientation or the footer alone, so header and
        // footer are each tested again before their element is written.
        const QString header = headerFooterData(HeaderLeft, HeaderCenter, HeaderRight);
        if (!header.isEmpty()) {
            xml.writeEmptyElement(QStringLiteral("Header"));
            attribute(xml, QStringLiteral("x:Data"), header);
        }
        const QString footer = headerFooterData(FooterLeft, FooterCenter, FooterRight);
        if (!footer.isEmpty()) {
            xml.writeEmptyElement(QStringLiteral("Footer"));
            attribute(xml, QStringLiteral("x:Data"), footer);
        }
        xml.writeEndElement();
    }

    xml.writeStartElement(QStringLiteral("Print"));
    // Width and height go out as a pair as soon as either passes 1: 2 pages wide and 1 tall writes
    // both 2 and 1, while 1 by 1 writes neither.
    if (PrintFitWidth > 1 || PrintFitHeight > 1) {
        addNodeAndText(xml, QStringLiteral("FitWidth"), QString::number(PrintFitWidth));
        addNodeAndText(xml, QStringLiteral("FitHeight"), QString::number(PrintFitHeight));
    }
    if (PrintScale != 100)
        addNodeAndText(xml, QStringLiteral("Scale"), QString::number(PrintScale));
    addNodeAndText(xml, QStringLiteral("ValidPrinterInfo"));
    addNodeAndText(xml, QStringLiteral("HorizontalResolution"), QStringLiteral("-4"));
    addNodeAndText(xml, QStringLiteral("VerticalResolution"), QStringLiteral("-4"));
    xml.writeEndElement();

    // An empty element acts as a switch that is on by being present, so the off state writes
    // nothing.
    if (PageLayoutView)
        addNodeAndText(xml, QStringLiteral("ShowPageLayoutZoom"));
    addNodeAndText(xml, QStringLiteral("PageLayoutZoom"), QStringLiteral("100"));
    addNodeAndText(xml, QStringLiteral("Selected"));
    xml.writeStartElement(QStringLiteral("Panes"));
    xml.writeStartElement(QStringLiteral("Pane"));
    addNodeAndText(xml, QStringLiteral("Number"), QStringLiteral("3"));
    addNodeAndText(xml, QStringLiteral("ActiveRow"), QString::number(SelectedRow));
    addNodeAndText(xml, QStringLiteral("ActiveCol"), QString::number(SelectedColumn));
    // Ends go innermost first: Pane, then Panes. The last one below closes WorksheetOptions, so
    // further settings must be written before it.
    xml.writeEndElement();
    xml.writeEndElement();
    addNodeAndText(xml, QStringLiteral("ProtectObjects"), QStringLiteral("False"));
    addNodeAndText(xml, QStringLiteral("ProtectScenarios"), QStringLiteral("False"));
    xml.writeEndElement();
}
