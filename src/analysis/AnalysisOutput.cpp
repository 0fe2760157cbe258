#include "analysis/AnalysisOutput.h"

#include "core/Folders.h"
#include "platform/NumberFormat.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ListOutput.h"

#include <QDir>
#include <QFileInfo>

namespace AnalysisOutput {

namespace {

ListSource tableSource(const AnalysisTable &table, int columns)
{
    ListSource source;
    source.rows = int(table.rows.size());
    source.columns = columns;
    source.heading = [&table](int column) { return table.headings.value(column); };
    source.cell = [&table](int row, int column) { return table.rows.at(row).value(column); };
    source.number = [](const QString &text) -> std::optional<QString> {
        bool ok = false;
        const double value = CDbl(text, &ok);
        if (!ok || text.trimmed().isEmpty())
            return std::nullopt;
        return QString::number(value, 'g', 15);
    };
    return source;
}

QString lotteryPart(const QString &lotteryName)
{
    return GlobalModule::SafeFileName(lotteryName);
}

} // namespace

QString ListText(const AnalysisTable &table, int columns)
{
    return ::ListText(tableSource(table, columns));
}

ListSource Source(const AnalysisTable &table)
{
    return tableSource(table, int(table.headings.size()));
}

std::unique_ptr<ExcelExporterWorkbook> Workbook(const AnalysisTable &table, const ExportOptions &options)
{
    return ListWorkbook(tableSource(table, int(table.headings.size())), options);
}

QString ReportFileName(const QString &lotteryName, const QString &chartName)
{
    return lotteryPart(lotteryName) + u' ' + chartName + QStringLiteral(".txt");
}

QString GraphFileName(const QString &lotteryName, const QString &chartName)
{
    return lotteryPart(lotteryName) + u' ' + chartName;
}

QString DataExportName(const QString &lotteryName, const QString &stamp)
{
    return lotteryPart(lotteryName) + stamp + QStringLiteral(" Data Display.xls");
}

QString SummaryExportName(const QString &lotteryName, const QString &stamp)
{
    return lotteryPart(lotteryName) + stamp + QStringLiteral(" Summary Display.xls");
}

QString FrequencyFileName(const QString &lotteryName, bool summary)
{
    return lotteryPart(lotteryName) + (summary ? QStringLiteral(" Frequency Distribution Summary.txt")
                                               : QStringLiteral(" Frequency Distribution.txt"));
}

QString FreeFileName(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists(name))
        return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString base = name.left(name.size() - suffix.size());
    for (int n = 2;; ++n) {
        const QString candidate = base + u' ' + QString::number(n) + suffix;
        if (!dir.exists(candidate))
            return candidate;
    }
}

} // namespace AnalysisOutput
