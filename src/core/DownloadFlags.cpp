/*
 * Turns the name of a drawing table into an index of DataMap and reads or sets the flag there,
 * turning away names without a usable number before the map is touched.
 */
#include "core/DownloadFlags.h"

#include "core/GlobalModule.h"

namespace GlobalModule {

int TableNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 3)
        return -1;
    int number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // "123" builds up as 1, 12, 123; the three-digit limit above caps the result at 999.
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

namespace {

// The table number of a drawing table's name; -1 when it has none.
int flagNumber(const QString &table)
{
    return TableNumber(QStringView(table).mid(1));
}

} // namespace

bool IsFlagged(const QString &table)
{
    const int number = flagNumber(table);
    return number >= 0 && DataMap[std::size_t(number)];
}

void FlagLottery(const QString &table)
{
    const int number = flagNumber(table);
    if (number >= 0)
        DataMap[std::size_t(number)] = true;
}

} // namespace GlobalModule
