// The Number cells of the list workbooks: any text as a cell of the SQL window's result (the
// plain form) and of the laboratory's grid (the form it shows, under the C and a decimal-comma
// locale). A Number is written in a form the workbook keeps as a Number, and holds the value
// its text shows.

#include "FuzzInput.h"

#include "platform/NumberFormat.h"
#include "spreadsheet/ExcelExporterCell.h"
#include "spreadsheet/ListOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::parts(data, size, 1).at(0);
    const auto check = [&](const std::optional<QString> &number, const std::optional<double> &shown) {
        if (!number)
            return;
        if (!ExcelExporterCell::IsPlainNumber(*number) || !shown || PlainNumber(*number) != shown)
            __builtin_trap();
    };
    check(PlainNumberText(text), PlainNumber(text));
    static const QLocale c = QLocale::c();
    static const QLocale german(QLocale::German, QLocale::Germany);
    for (const QLocale &locale : {c, german})
        check(ShownNumberText(text, locale), PlainNumber(PlainFromUserText(text, locale)));
    return 0;
}
