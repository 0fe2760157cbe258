// The summary list's cell reader: any text as a cell of a statistic column. The direct reader
// must give what the locale's own reader gives, for the English and a decimal-comma locale,
// and a column of such cells must summarise without failing.

#include "FuzzInput.h"

#include "analysis/ColumnSummary.h"

#include <cmath>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = FuzzInput::parts(data, size, 4);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    static const QLocale german(QLocale::German, QLocale::Germany);
    for (const QLocale &locale : {english, german}) {
        const CellReader read(locale);
        std::vector<double> column;
        for (const QString &cell : parts) {
            const double direct = read(cell);
            const double general = ColumnSummary::CellNumber(cell, locale);
            if (direct != general && !(std::isnan(direct) && std::isnan(general)))
                __builtin_trap();
            column.push_back(direct);
        }
        ColumnSummary::Row(QStringLiteral("Sum"), column, locale);
    }
    return 0;
}
