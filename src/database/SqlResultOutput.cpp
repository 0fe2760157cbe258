#include "database/SqlResultOutput.h"

#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"

#include <QAbstractItemModel>
#include <QRegularExpression>

namespace SqlResultOutput {

namespace {

constexpr int kColumnWidth = 50;

QString cellText(const QAbstractItemModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

QString heading(const QAbstractItemModel &model, int column)
{
    return model.headerData(column, Qt::Horizontal).toString();
}

// The canonical text of a numeric cell, or nothing for text that is no plain number.
std::optional<QString> numberText(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    return QString::number(text.toDouble(), 'g', 15);
}

} // namespace

QString RecordsetText(const QAbstractItemModel &model)
{
    const int columns = model.columnCount();
    const int rows = model.rowCount();
    QString text;
    for (int c = 0; c < columns; ++c)
        text += heading(model, c) + (c < columns - 1 ? QStringLiteral("\t") : QString());
    text += u'\n';
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            text += cellText(model, r, c) + (c < columns - 1 ? QStringLiteral("\t") : QString());
        text += u'\n';
    }
    return text;
}

std::unique_ptr<ExcelExporterWorkbook> Workbook(const QAbstractItemModel &model, const ExportOptions &options)
{
    auto workbook = NewExportWorkbook(options.lotteryName, options.moment);
    const auto sheet = workbook->Sheet(1);
    const int columns = model.columnCount();
    const int rows = model.rowCount();
    const int first = options.rowNumbers ? 2 : 1;
    for (int k = 1; k <= columns + first - 1; ++k)
        sheet->Column(k)->Width = kColumnWidth;
    if (options.headerRow) {
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        if (options.rowNumbers)
            SetExportCell(*row, 1, QStringLiteral("#"), false);
        for (int c = 0; c < columns; ++c)
            SetExportCell(*row, first + c, heading(model, c), false);
        sheet->AppendRow(row);
    }
    const std::shared_ptr<ExcelExporterStyle> shade = ShadingStyle(options.shading);
    for (int i = 1; i <= rows; ++i) {
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        if (options.rowNumbers)
            SetExportCell(*row, 1, QString::number(i), true);
        for (int c = 0; c < columns; ++c) {
            const QString text = cellText(model, i - 1, c);
            const std::optional<QString> number = numberText(text);
            SetExportCell(*row, first + c, number.value_or(text), number.has_value());
        }
        if (shade && i % 2 == 1)
            for (int column = 1; column <= columns + first - 1; ++column)
                row->Cell(column)->setStyle(shade);
        sheet->AppendRow(row);
    }
    return workbook;
}

} // namespace SqlResultOutput
