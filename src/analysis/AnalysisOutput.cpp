#include "analysis/AnalysisOutput.h"

#include "core/Folders.h"
#include "platform/NumberFormat.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ListOutput.h"
#include "spreadsheet/PlainDecimal.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace AnalysisOutput {

namespace {

bool asciiDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The Number text of a cell that reads whole as a number as `locale` writes numbers. Most
// cells are plain whole numbers or decimals with a point, read without asking the locale
// when it writes its decimals with a point (`pointDecimals`).
std::optional<QString> numberCell(const QString &text, const QLocale &locale, bool pointDecimals)
{
    if (pointDecimals || !text.contains(u'.')) {
        if (PlainDecimal::IsShortest(text))
            return text;
        if (std::optional<QString> shortest = PlainDecimal::Shortest(text))
            return shortest;
    }
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && point + 1 < text.size() && pointDecimals && asciiDigits(QStringView(text).left(point)) &&
        asciiDigits(QStringView(text).mid(point + 1)))
        return QString::number(text.toDouble(), 'g', 15);
    // A dash after a digit ("2016-01-04") is no minus sign in any locale: no number.
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text.at(i) == u'-' && text.at(i - 1).isDigit())
            return std::nullopt;
    bool ok = false;
    const double value = CDbl(text, &ok, locale);
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return QString::number(value, 'g', 15);
}

// The list source over `table`, which it keeps for as long as a copy of the source lives.
ListSource tableSource(std::shared_ptr<const AnalysisTable> table, int columns)
{
    ListSource source;
    source.rows = int(table->rows.size());
    source.columns = columns;
    source.heading = [table](int column) { return table->headings.value(column); };
    source.cell = [table](int row, int column) { return table->rows.cell(row, column); };
    const QLocale locale;
    source.number = [table, locale, pointDecimals = locale.decimalPoint() == QLatin1String(".")](
                        int row, int column, const QString &text) -> std::optional<QString> {
        if (const std::optional<double> own = table->rows.number(row, column))
            return QString::number(*own, 'g', 15);
        return numberCell(text, locale, pointDecimals);
    };
    return source;
}

// `table` for the span of a call that reads it to the end: not kept, not copied.
std::shared_ptr<const AnalysisTable> during(const AnalysisTable &table)
{
    return std::shared_ptr<const AnalysisTable>(std::shared_ptr<const AnalysisTable>(), &table);
}

QString lotteryPart(const QString &lotteryName)
{
    return GlobalModule::SafeFileName(lotteryName);
}

} // namespace

QString ListText(const AnalysisTable &table, int columns)
{
    return ::ListText(tableSource(during(table), columns));
}

ListSource Source(const AnalysisTable &table)
{
    return tableSource(during(table), int(table.headings.size()));
}

std::unique_ptr<ExcelExporterWorkbook> Workbook(const AnalysisTable &table, const ExportOptions &options)
{
    // The workbook reads its rows when it is saved: it keeps a copy of the table until then.
    return ListWorkbook(tableSource(std::make_shared<const AnalysisTable>(table), int(table.headings.size())),
                        options);
}

QString SaveWorkbook(const AnalysisTable &table, const ExportOptions &options, const QString &path,
                     const std::function<void(int percent)> &progress, int *worksheets)
{
    const auto workbook = ListWorkbook(tableSource(during(table), int(table.headings.size())), options);
    workbook->RowsWritten = [&](qint64 written, qint64 total) {
        progress(int(written * 100 / std::max<qint64>(total, 1)));
    };
    if (!workbook->Save(path))
        return workbook->errorString();
    if (worksheets)
        *worksheets = workbook->WorksheetsWritten();
    progress(100);
    return {};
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
