#include "spreadsheet/ListOutput.h"

#include "platform/NumberFormat.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"
#include "spreadsheet/PlainDecimal.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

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
        sheet->RepeatedHeadRows = 1;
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

namespace {

// A spreadsheet keeps a number to 15 significant digits: a longer one it would change.
constexpr qsizetype kSpreadsheetDigits = 15;

// The digits of a plain number's mantissa from its first significant digit to its last
// ("0.0250" has 2, "1000" has 1).
qsizetype significantDigits(QStringView mantissa)
{
    qsizetype first = -1, last = -1, position = 0;
    for (const QChar c : mantissa) {
        if (c < u'0' || c > u'9')
            continue;
        if (c != u'0') {
            if (first < 0)
                first = position;
            last = position;
        }
        ++position;
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

std::optional<QString> PlainNumberText(const QString &text)
{
    if (std::optional<QString> shortest = PlainDecimal::Shortest(text))
        return shortest;
    static const QRegularExpression plain(
        QStringLiteral("^([-+]?(?:\\d+\\.?\\d*|\\.\\d+))([eE][-+]?\\d+)?$"));
    const QRegularExpressionMatch match = plain.match(text);
    if (!match.hasMatch() || significantDigits(match.capturedView(1)) > kSpreadsheetDigits)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Past the range of a double, or so small that it would lose digits or become 0: no
    // number the spreadsheet could hold as written.
    if (!ok || !std::isfinite(value) || (value != 0 && std::fpclassify(value) != FP_NORMAL) ||
        (value == 0 && significantDigits(match.capturedView(1)) > 0))
        return std::nullopt;
    if (value == 0)
        return QStringLiteral("0");
    // An exponent form stays one ("1.0e+20" is 1e+20), a plain form stays plain.
    return QString::number(value, match.hasCaptured(2) ? 'g' : 'f', QLocale::FloatingPointShortest);
}

std::optional<QString> ShownNumberText(const QString &text, const QLocale &locale)
{
    const QString plain = PlainFromUserText(text, locale);
    // A text that the user's form reads as one number and the plain form as another ("1.234"
    // under de_DE) is neither for sure: it stays the text it is.
    if (plain != text)
        if (const std::optional<double> asPlain = PlainNumber(text); asPlain && asPlain != PlainNumber(plain))
            return std::nullopt;
    return PlainNumberText(plain);
}
