/*
 * Formats header labels, dates, shading colours and numbers for spreadsheet cells. The functions
 * are independent of one another and hold no state; only GetExcelDate() depends on a setting, the
 * chosen date style. Each does its work inside Trap() under its own code.
 */
#include "core/CellHelpers.h"

#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "platform/NumberFormat.h"

#include <QStringList>

#include <array>

namespace GlobalModule {

namespace {

// Day 0 of the spreadsheet's 1900 date system, 1899-12-30, as a day number.
constexpr int kSpreadsheetEpoch = 2415019;

// The number of labels matters as much as their text: GetHeaderString() takes it off the column
// count to find how many N labels remain.
QStringList specialLabels(int lotteryType)
{
    switch (lotteryType) {
    case 1:
        return {QStringLiteral("B1")};
    case 2:
    case 5:
        return {QStringLiteral("B1"), QStringLiteral("B2")};
    case 7:
        return {QStringLiteral("E1")};
    case 8:
        return {QStringLiteral("E1"), QStringLiteral("E2")};
    case 9:
        return {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")};
    case 14:
        return {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"),
                QStringLiteral("E4")};
    default:
        return {};
    }
}

// Must list the same types that get "E" labels in specialLabels(), or mode 1 would miss one.
bool hasExtraNumbers(int lotteryType)
{
    return lotteryType == 7 || lotteryType == 8 || lotteryType == 9 || lotteryType == 14;
}

} // namespace

// Seven columns of type 2 give N1 to N5, then B1 and B2.
QString GetHeaderString(int count, int lotteryType, int mode)
{
    return Trap("3B7", [&] {
        // Type 0 has no special labels, so seven columns of type 7 in mode 1 give N1 to N7 instead
        // of N1 to N6 and E1.
        const int type = (mode == 1 && hasExtraNumbers(lotteryType)) ? 0 : lotteryType;
        const QStringList special = specialLabels(type);
        QStringList labels;
        for (int i = 1; i <= count - special.size(); ++i)
            labels << QStringLiteral("N%1").arg(i);
        labels << special;
        return labels.join(u'\t');
    });
}

QString GetExcelDate(const QString &date)
{
    return Trap("3B6", [&] {
        const SQLDateParts p = ReadSQLDate(date);
        // Plain integers are not padded: 9 March 2024 in style 0 is "3/9/2024".
        const auto slashed = [](int a, int b, int c) {
            return QStringLiteral("%1/%2/%3").arg(a).arg(b).arg(c);
        };
        switch (settings.ExcelDateStyle) {
        case 0:
            return slashed(p.month, p.day, p.year);
        case 1:
            return slashed(p.month, p.year, p.day);
        case 2:
            return slashed(p.day, p.month, p.year);
        case 3:
            return slashed(p.day, p.year, p.month);
        case 4:
            return slashed(p.year, p.day, p.month);
        case 5:
            return slashed(p.year, p.month, p.day);
        case 6:
            return DateToDateString(p.month, p.day, p.year);
        case 7:
            // For 2024-03-09 the day number 2460379 less 2415019 gives 45360, the serial a
            // spreadsheet shows as that day.
            return QString::number(CalculateJulianDate(p.year, p.month, p.day) - kSpreadsheetEpoch);
        default:
            return QString();
        }
    });
}

// The shades equal those of the same names in GetColor(), but the indexes differ: "Gold" is 0 here
// and 11 in ColorNames().
QColor GetExcelColor(int index)
{
    static constexpr std::array<QRgb, 11> kPalette{
        0xFFD700, // Gold
        0xADD8E6, // Light Blue
        0xD3D3D3, // Light Gray
        0xE0B0FF, // Mauve
        0x98F898, // Pale Green
        0xFFE5B4, // Peach
        0xCCCCFF, // Periwinkle
        0xFFBBFF, // Plum
        0xC6E2FF, // Slate Gray
        0xD8BFD8, // Thistle
        0xFFFF00, // Yellow
    };
    return Trap(
        "3B5",
        [&] {
            // Tested before the cast below, which would turn a negative index into a huge one.
            if (index < 0 || index >= int(kPalette.size()))
                return QColor(Qt::black);
            // This constructor ignores the alpha bits, so the palette can leave them out and still
            // give opaque colours.
            return QColor(kPalette[std::size_t(index)]);
        },
        QColor(Qt::black));
}

QString PStr(const QString &text)
{
    return Trap("3B9", [&] {
        // At most 15 significant digits without trailing zeros: "2.50" gives "2.5". From 1e15
        // upwards the 'g' format switches to an exponent.
        return QString::number(Val(text), 'g', 15);
    });
}

} // namespace GlobalModule
