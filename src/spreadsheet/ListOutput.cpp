#include "spreadsheet/ListOutput.h"

#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"
#include "spreadsheet/PlainDecimal.h"

#include <QRegularExpression>

#include <algorithm>

QString ListText(const ListSource &source)
{
    QString text;
    const auto line = [&](const auto &field) {
        for (int c = 0; c < source.columns; ++c) {
            if (c > 0)
                text += u'\t';
            text += field(c);
        }
        text += u'\n';
    };
    line(source.heading);
    for (int r = 0; r < source.rows; ++r)
        line([&](int c) { return source.cell(r, c); });
    return text;
}

std::unique_ptr<ExcelExporterWorkbook> ListWorkbook(const ListSource &source, const ExportOptions &options)
{
    auto workbook = NewExportWorkbook(options.lotteryName, options.moment);
    const auto sheet = workbook->Sheet(1);
    const int first = options.rowNumbers ? 2 : 1;
    const int last = source.columns + first - 1;
    if (source.columnWidth > 0)
        for (int k = 1; k <= last; ++k)
            sheet->Column(k)->Width = source.columnWidth;
    if (options.headerRow) {
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        if (options.rowNumbers)
            SetExportCell(*row, 1, QStringLiteral("#"), false);
        for (int c = 0; c < source.columns; ++c) {
            SetExportCell(*row, first + c, source.heading(c), false);
            if (source.boldHeadings)
                row->Cell(first + c)->Style()->FontBold = true;
        }
        sheet->AppendRow(row);
    }
    // The rows are made one at a time as the sheet is written, from a copy of the source: its
    // cells are read while the workbook is saved.
    const std::shared_ptr<ExcelExporterStyle> shade = ShadingStyle(options.shading);
    ExcelExporterSheet::RowStream rows;
    rows.count = source.rows;
    for (int shaded = 0; shaded <= (shade ? 1 : 0); ++shaded) {
        auto sample = std::make_shared<ExcelExporterRow>();
        for (int column = 1; column <= last; ++column)
            if (shaded)
                sample->Cell(column)->setStyle(shade);
            else
                sample->Cell(column);
        rows.samples.append(sample);
    }
    rows.next = [source, rowNumbers = options.rowNumbers, first, last, shade,
                 i = 0]() mutable -> std::shared_ptr<ExcelExporterRow> {
        if (i >= source.rows)
            return nullptr;
        ++i;
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        if (rowNumbers)
            SetExportCell(*row, 1, QString::number(i), true);
        for (int c = 0; c < source.columns; ++c) {
            const QString text = source.cell(i - 1, c);
            const std::optional<QString> number =
                !source.numeric || source.numeric(c) ? source.number(i - 1, c, text) : std::nullopt;
            SetExportCell(*row, first + c, number.value_or(text), number.has_value());
        }
        if (shade && i % 2 == 1)
            for (int column = 1; column <= last; ++column)
                row->Cell(column)->setStyle(shade);
        return row;
    };
    sheet->StreamRows(std::move(rows));
    return workbook;
}

std::optional<QString> PlainNumberText(const QString &text)
{
    if (std::optional<QString> shortest = PlainDecimal::Shortest(text))
        return shortest;
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    return QString::number(text.toDouble(), 'g', 15);
}
