#include "spreadsheet/DrawingsWorkbook.h"

#include "core/CellHelpers.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "platform/Database.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"

#include <algorithm>

namespace DrawingsWorkbook {

namespace {

constexpr int kNarrow = 50;
constexpr int kDateWidth = 75;

} // namespace

QString SuggestedFileName(const QString &lotteryName, const QString &stamp)
{
    return GlobalModule::SafeFileName(lotteryName) + stamp + QStringLiteral(".xls");
}

std::optional<TableInfo> GetTableInfo(Database &db, const QString &name, QString *error)
{
    return GlobalModule::Trap("395", [&]() -> std::optional<TableInfo> {
        const auto rs =
            db.SQLSelect(QStringLiteral("SELECT LOTTERYTABLE, LOTTERYTYPE, NUMBERSDRAWN FROM LOTTERIES "
                                        "WHERE LOTTERYNAME = ?"),
                         {name});
        if (!rs) {
            *error = QStringLiteral("The lottery \"%1\" could not be looked up in the database:\n\n%2")
                         .arg(name, db.ErrorMessage());
            return std::nullopt;
        }
        if (rs->atEnd()) {
            *error = QStringLiteral("The lottery \"%1\" was not found in the database. Nothing was exported.")
                         .arg(name);
            return std::nullopt;
        }
        TableInfo info;
        info.LotteryType = rs->Int(QStringLiteral("LOTTERYTYPE"));
        info.TableName = rs->Text(QStringLiteral("LOTTERYTABLE"));
        info.NumbersDrawn = rs->Int(QStringLiteral("NUMBERSDRAWN"));
        return info;
    });
}

Result Build(Database &db, const Options &options)
{
    Result result;
    const std::optional<TableInfo> table = GetTableInfo(db, options.lotteryName, &result.error);
    if (!table) {
        if (result.error.isEmpty())
            result.error =
                QStringLiteral("The lottery \"%1\" could not be looked up.").arg(options.lotteryName);
        return result;
    }
    const QString quoted = Database::QuoteTable(table->TableName);
    if (quoted.isEmpty()) {
        result.error = Database::TableNameError(table->TableName);
        return result;
    }
    const auto drawings =
        db.SQLSelect(QStringLiteral("SELECT * from ") + quoted + QStringLiteral(" ORDER BY drawdate DESC"));
    if (!drawings) {
        result.error = QStringLiteral("The drawings of \"%1\" could not be read from the database:\n\n%2\n\n"
                                      "Nothing was exported.")
                           .arg(options.lotteryName, db.ErrorMessage());
        return result;
    }
    if (drawings->FieldCount() < table->NumbersDrawn + 2) {
        result.error =
            QStringLiteral("The drawing table of \"%1\" holds fewer number columns than the lottery "
                           "draws (%2). Nothing was exported.")
                .arg(options.lotteryName)
                .arg(table->NumbersDrawn);
        return result;
    }
    result.workbook = Build(options, *table, *drawings);
    result.drawings = drawings->RecordCount();
    return result;
}

std::unique_ptr<ExcelExporterWorkbook> Build(const Options &options, const TableInfo &table,
                                             const RecordSet &drawings)
{
    auto workbook = NewExportWorkbook(options.lotteryName, options.moment);
    const auto sheet = workbook->Sheet(1);

    const int numbers = std::max(0, table.NumbersDrawn);
    const int first = options.rowNumbers ? 2 : 1; // column of the date
    if (options.rowNumbers)
        sheet->Column(1)->Width = kNarrow;
    sheet->Column(first)->Width = kDateWidth;
    for (int column = first + 1; column <= first + 1 + numbers; ++column)
        sheet->Column(column)->Width = kNarrow;

    if (options.headerRow) {
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        if (options.rowNumbers)
            SetExportCell(*row, 1, QStringLiteral("#"), false);
        SetExportCell(*row, first, QStringLiteral("Date"), false);
        SetExportCell(*row, first + 1, QStringLiteral("Time"), false);
        const QStringList labels = GlobalModule::GetHeaderString(numbers, table.LotteryType, 0).split(u'\t');
        for (int i = 1; i <= numbers && i <= labels.size(); ++i)
            SetExportCell(*row, first + 1 + i, labels.at(i - 1), false);
        sheet->AppendRow(row);
    }

    const std::shared_ptr<ExcelExporterStyle> shade = ShadingStyle(options.shading);

    int j = 0;
    for (const QVector<QVariant> &record : drawings.rows()) {
        ++j;
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        if (options.rowNumbers)
            SetExportCell(*row, 1, QString::number(j), true);
        SetExportCell(*row, first, GlobalModule::GetExcelDate(record.value(0).toString()), false);
        SetExportCell(*row, first + 1, record.value(1).toString(), true);
        for (int i = 1; i <= numbers; ++i)
            SetExportCell(*row, first + 1 + i, GlobalModule::PStr(record.value(1 + i).toString()), true);
        if (shade && j % 2 == 1)
            for (int column = 1; column <= row->CellCount(); ++column)
                row->Cell(column)->setStyle(shade);
        sheet->AppendRow(row);
    }
    return workbook;
}

} // namespace DrawingsWorkbook
