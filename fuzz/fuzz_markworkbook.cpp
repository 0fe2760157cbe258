// The override marks of an exchange file of any bytes, exported as a workbook under a lottery
// name of any text (the first line): the document is well-formed and its sheet name is one
// that spreadsheet programs accept.

#include "FuzzInput.h"

#include "playslips/PlayslipMarkWorkbook.h"
#include "playslips/SlipMarkLists.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/SheetName.h"

#include <QBuffer>
#include <QXmlStreamReader>

namespace {

// Apostrophes are refused only at either end: "Joe's" passes, "'Lotto" does not. The length counts
// UTF-16 units, so a character outside the basic plane takes two.
bool fuzzAcceptableSheetName(const QString &name)
{
    if (name.isEmpty() || name.size() > SheetName::MaxLength || name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || QStringView(u":\\/?*[]").contains(c))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = FuzzInput::parts(data, size, 2);
    QBuffer file;
    file.setData(parts.at(1).toUtf8());
    file.open(QIODevice::ReadOnly);
    QList<OverrideMark> marks;
    QString error;
    // Bytes the reader refuses end the run here; the checks below hold only for marks it accepted.
    if (!SlipMarkText::readOverrides(file, marks, error))
        return 0;

    PlayslipMarkWorkbook::MarkTable table{
        {QStringLiteral("ID"), QStringLiteral("Mark Name"), QStringLiteral("H"), QStringLiteral("V")}, {}};
    for (const OverrideMark &mark : std::as_const(marks))
        table.rows << QStringList{mark.id, mark.name, mark.h, mark.v};
    ExportOptions options;
    options.lotteryName = parts.at(0);
    // A fixed moment keeps the clock out of the workbook, so the same input gives the same result
    // on each run.
    options.moment = QDateTime(QDate(2024, 3, 9), QTime(8, 5));
    const auto workbook = PlayslipMarkWorkbook::Build(PlayslipMarkWorkbook::Marks::Overrides, options, table);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!workbook->Save(&out))
        __builtin_trap();
    QXmlStreamReader xml(out.data());
    int sheets = 0;
    // atEnd() also turns true on a parse error, so a malformed document leaves the loop and is
    // caught by hasError() below.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Worksheet")
            continue;
        ++sheets;
        // The attribute is looked up by namespace, whatever its prefix. A missing one reads as an
        // empty string, which the check refuses.
        if (!fuzzAcceptableSheetName(
                xml.attributes()
                    .value(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("Name"))
                    .toString()))
            __builtin_trap();
    }
    // Without the count, a document with no Worksheet would pass with no name checked.
    if (xml.hasError() || sheets != 1)
        __builtin_trap();
    return 0;
}
