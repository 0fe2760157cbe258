/*
 * Builds the sheets of a workbook and saves them as one XML document. Saving goes over the sheets
 * twice: Prepare first collects styles, extents and names, then the properties, settings, styles
 * and rows are written in that order. Saving by file name wraps saving to a device in a QSaveFile,
 * so that the target changes only on commit. The style collection and the set of taken names are
 * shared by both passes.
 */
#include "spreadsheet/ExcelExporterWorkbook.h"

#include "core/RuntimeErrors.h"
#include "platform/Clock.h"
#include "platform/FileWrites.h"
#include "spreadsheet/SheetName.h"
#include "spreadsheet/SpreadsheetXml.h"
#include "spreadsheet/StyleCollection.h"
#include "spreadsheet/XmlWriter.h"

#include <QSaveFile>
#include <QSet>

#include <algorithm>

using SpreadsheetXml::addNodeAndText;
using SpreadsheetXml::attribute;

namespace {

// The fields as held, on the local clock, with a "Z" after them: the format's own habit.
QString createdText(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Hour 9 gives "09"; the year is written without padding.
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QString::number(d.year()) + u'-' + two(d.month()) + u'-' + two(d.day()) + u'T' + two(t.hour()) +
           u':' + two(t.minute()) + u':' + two(t.second()) + u'Z';
}

} // namespace

// The identifier -1 is what makes this style name itself "Default" and write itself as the default
// style.
ExcelExporterWorkbook::ExcelExporterWorkbook()
    : CreatedDate(Clock::now()), m_DefaultStyle(std::make_shared<ExcelExporterStyle>(-1))
{
    m_DefaultStyle->FontName = QStringLiteral("Verdana");
    m_DefaultStyle->VerticalAlignment = QStringLiteral("Bottom");
}

// Delegates first so that the default style is set up, then replaces the creation date. An invalid
// date is accepted here and filled in by Save.
ExcelExporterWorkbook::ExcelExporterWorkbook(const QString &author, const QString &lastAuthor,
                                             const QString &company, const QDateTime &created)
    : ExcelExporterWorkbook()
{
    Author = author;
    LastAuthor = lastAuthor;
    Company = company;
    CreatedDate = created;
}

std::shared_ptr<ExcelExporterSheet> ExcelExporterWorkbook::Sheet(int index)
{
    if (index < 1)
        throw OutOfBoundsException("ExcelExporterWorkbook::Sheet: index below 1");
    // Sheet(3) on an empty workbook adds three sheets. Their names may stay empty until the save,
    // which settles them.
    while (m_Sheets.size() < index)
        m_Sheets.append(std::make_shared<ExcelExporterSheet>());
    return m_Sheets.at(index - 1);
}

bool ExcelExporterWorkbook::Save(const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_errorString = file.errorString();
        return false;
    }
    // The inner Save has already set the error text, so only the pending write is dropped here. If
    // RowsWritten throws instead, the QSaveFile is destroyed uncommitted, which also leaves the
    // target as it was.
    if (!Save(&file)) {
        file.cancelWriting();
        return false;
    }
    // An empty reason means the commit succeeded; until then the target file is untouched.
    if (const QString reason = CommitSaveFile(file); !reason.isEmpty()) {
        m_errorString = reason;
        return false;
    }
    return true;
}

bool ExcelExporterWorkbook::Save(QIODevice *device)
{
    m_errorString.clear();
    // The moment is stored in the member, so a second save writes the same date.
    if (!CreatedDate.isValid())
        CreatedDate = Clock::now();

    // The Styles element stands before the worksheets but holds the styles their cells use,
    // so a first pass settles row numbers, cell types and style numbers, and the second
    // writes the document straight to the device.
    StyleCollection styles(m_DefaultStyle);
    QList<ExcelExporterSheet::Extent> extents;
    QList<QString> names;
    QSet<QString> taken;
    for (const auto &sheet : std::as_const(m_Sheets)) {
        extents.append(sheet->Prepare(styles));
        // All given names are settled before the first worksheet is written, so that a
        // continuation of sheet 1 can keep clear of the name of sheet 2.
        names.append(SheetName::Acceptable(sheet->Name, int(names.size()) + 1, taken));
    }

    XmlWriter xml(device);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Workbook"));
    attribute(xml, QStringLiteral("xmlns"), SpreadsheetXml::spreadsheetNamespace());
    attribute(xml, QStringLiteral("xmlns:o"), SpreadsheetXml::officeNamespace());
    attribute(xml, QStringLiteral("xmlns:x"), SpreadsheetXml::excelNamespace());
    attribute(xml, QStringLiteral("xmlns:html"), SpreadsheetXml::htmlNamespace());
    // The same namespace is bound twice: as the default for element names, and as "ss" for
    // attributes, since an attribute without a prefix is in no namespace.
    attribute(xml, QStringLiteral("xmlns:ss"), SpreadsheetXml::spreadsheetNamespace());
    writeDocumentProperties(xml);
    writeWorkbookSettings(xml);

    xml.writeStartElement(QStringLiteral("Styles"));
    for (const auto &style : styles.inOrder())
        style->GenerateXml(xml, *m_DefaultStyle);
    xml.writeEndElement();
    // The Styles element is closed, so a style first met after this point would have no element to
    // refer to. This is why Prepare also registers the styles of the stream's samples.
    styles.seal();

    qint64 total = 0;
    // An upper bound: a stream may end before its count, and then the progress stops short of the
    // total.
    for (const auto &sheet : std::as_const(m_Sheets))
        total += sheet->RowsToWrite();
    qint64 written = 0;
    // 1000 rows give a step of 5, so 200 calls. Below 200 rows the division gives 0, which the
    // modulus could not take, so the step is at least 1 and each row is reported.
    const qint64 step = std::max<qint64>(total / 200, 1);
    const auto rowWritten = [&] {
        if (++written % step == 0 && RowsWritten)
            RowsWritten(written, total);
    };
    // A sheet that goes on in further worksheets names them after itself ("Drawings (2)"),
    // leaving out the names the sheets were given.
    int begun = 0;
    for (qsizetype i = 0; i < m_Sheets.size(); ++i) {
        const auto &sheet = m_Sheets.at(i);
        const int firstOfSheet = begun + 1;
        // Called once as each worksheet begins. If sheet 1 takes three worksheets, begun is 3 and
        // sheet 2 starts at 4; its first call returns its own settled name, and later calls make a
        // new one.
        const auto name = [&] {
            ++begun;
            return begun == firstOfSheet ? names.at(i) : SheetName::Acceptable(sheet->Name, begun, taken);
        };
        sheet->GenerateXml(xml, styles, name, extents.at(i), RowsPerWorksheet, rowWritten);
    }
    m_worksheetsWritten = begun;

    xml.writeEndElement();
    xml.writeEndDocument();
    // Checked only now, as a stream can tell why it ended only after its rows were asked for. The
    // document is complete in form by then, but returning false makes the file version of Save
    // discard it.
    for (const auto &sheet : std::as_const(m_Sheets))
        if (const QString failure = sheet->StreamFailure(); !failure.isEmpty()) {
            m_errorString = failure;
            return false;
        }
    if (xml.hasError()) {
        m_errorString = xml.errorString();
        // Gives the caller a text even when the writer reports an error without one.
        if (m_errorString.isEmpty())
            m_errorString = QStringLiteral("The spreadsheet could not be written.");
        return false;
    }
    return true;
}

void ExcelExporterWorkbook::writeDocumentProperties(XmlWriter &xml) const
{
    xml.writeStartElement(QStringLiteral("DocumentProperties"));
    // Changes the default namespace for this element and its children, so that they need no "o:"
    // prefix.
    attribute(xml, QStringLiteral("xmlns"), SpreadsheetXml::officeNamespace());
    addNodeAndText(xml, QStringLiteral("Author"), Author);
    addNodeAndText(xml, QStringLiteral("LastAuthor"), LastAuthor);
    addNodeAndText(xml, QStringLiteral("Created"), createdText(CreatedDate));
    addNodeAndText(xml, QStringLiteral("Company"), Company);
    addNodeAndText(xml, QStringLiteral("Version"), QStringLiteral("11.0"));
    xml.writeEndElement();
}

// Writes fixed values only; nothing set on the workbook changes them. The two elements belong to
// different namespaces, so each declares its own default.
void ExcelExporterWorkbook::writeWorkbookSettings(XmlWriter &xml) const
{
    xml.writeStartElement(QStringLiteral("OfficeDocumentSettings"));
    attribute(xml, QStringLiteral("xmlns"), SpreadsheetXml::officeNamespace());
    addNodeAndText(xml, QStringLiteral("AllowPNG"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("ExcelWorkbook"));
    attribute(xml, QStringLiteral("xmlns"), SpreadsheetXml::excelNamespace());
    addNodeAndText(xml, QStringLiteral("WindowHeight"), QStringLiteral("17700"));
    addNodeAndText(xml, QStringLiteral("WindowWidth"), QStringLiteral("21600"));
    addNodeAndText(xml, QStringLiteral("WindowTopX"), QStringLiteral("-20"));
    addNodeAndText(xml, QStringLiteral("WindowTopY"), QStringLiteral("-20"));
    addNodeAndText(xml, QStringLiteral("Date1904"));
    addNodeAndText(xml, QStringLiteral("AcceptLabelsInFormulas"));
    addNodeAndText(xml, QStringLiteral("ProtectStructure"), QStringLiteral("False"));
    addNodeAndText(xml, QStringLiteral("ProtectWindows"), QStringLiteral("False"));
    xml.writeEndElement();
}
