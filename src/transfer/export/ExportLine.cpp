#include "transfer/export/ExportLine.h"

#include <QDate>

namespace ExportLine {

QStringList DateOrderLabels()
{
    return {QStringLiteral("Month Day Year"), QStringLiteral("Month Year Day"), QStringLiteral("Day Month Year"),
            QStringLiteral("Day Year Month"), QStringLiteral("Year Day Month"), QStringLiteral("Year Month Day")};
}

QString LineEndText(int index)
{
    switch (index) {
    case LF:
        return QStringLiteral("\n");
    case CR:
        return QStringLiteral("\r");
    case CRLF:
        return QStringLiteral("\r\n");
    default:
        return {};
    }
}

QString LineEndMarker(int index)
{
    switch (index) {
    case LF:
        return QStringLiteral("[LF]");
    case CR:
        return QStringLiteral("[CR]");
    case CRLF:
        return QStringLiteral("[CR][LF]");
    default:
        return {};
    }
}

QString FormatDate(const Layout &layout, const QString &storedDate)
{
    QString year = storedDate.mid(0, 4);
    QString month = storedDate.mid(5, 2);
    QString day = storedDate.mid(8, 2);
    if (!layout.fourDigitYears)
        year = year.right(2);
    if (!layout.twoDigitDate) {
        month = QString::number(month.toInt());
        day = QString::number(day.toInt());
    }
    const QString &s = layout.dateSeparator;
    switch (layout.dateOrder) {
    case MonthDayYear:
        return month + s + day + s + year;
    case MonthYearDay:
        return month + s + year + s + day;
    case DayMonthYear:
        return day + s + month + s + year;
    case DayYearMonth:
        return day + s + year + s + month;
    case YearDayMonth:
        return year + s + day + s + month;
    case YearMonthDay:
        return year + s + month + s + day;
    default:
        return {};
    }
}

QString FormatNumber(const Layout &layout, const QString &number)
{
    // Padding only: a number of three digits is written whole, never cut to two.
    return layout.twoDigitNumbers ? number.rightJustified(2, u'0') : number;
}

QString FormatLine(const Layout &layout, const QString &storedDate, const QStringList &numbers)
{
    QString line = FormatDate(layout, storedDate);
    line += layout.dateNumberSeparator;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            line += layout.numberSeparator;
        line += FormatNumber(layout, numbers.at(i));
    }
    line += LineEndText(layout.lineEnd);
    return line;
}

QString PreviewLine(const Layout &layout, int poolSize)
{
    QStringList numbers;
    for (int i = 1; i <= poolSize; ++i)
        numbers << QString::number(i);
    Layout shown = layout;
    shown.lineEnd = -1;
    QString line = FormatLine(shown, QStringLiteral("1999-08-02"), numbers);
    line.replace(u'\t', QStringLiteral("[tab]"));
    return line + LineEndMarker(layout.lineEnd);
}

bool DayOK(const Weekdays &days, const QString &storedDate)
{
    const QDate date = QDate::fromString(storedDate.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return false;
    return days[size_t(date.dayOfWeek() % 7)]; // Qt counts Monday 1 to Sunday 7
}

} // namespace ExportLine
