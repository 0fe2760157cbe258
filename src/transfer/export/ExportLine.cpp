/*
 * Builds a text line by appending to the caller's string: the date, a separator, the numbers with
 * separators between them, then the line end. The Append functions do the work and the Format
 * functions wrap them around a fresh string, so both give the same characters. The sample line
 * takes the same path with its line end switched off, then has its tabs and line end put in as
 * visible markers. The weekday test stands apart: formatting cuts a stored date by position
 * without checking it, while the test accepts only a real calendar date.
 */
#include "transfer/export/ExportLine.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace ExportLine {

QStringList DateOrderLabels()
{
    return {QStringLiteral("Month Day Year"), QStringLiteral("Month Year Day"),
            QStringLiteral("Day Month Year"), QStringLiteral("Day Year Month"),
            QStringLiteral("Year Day Month"), QStringLiteral("Year Month Day")};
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

namespace {

// Characters `pos` to `pos + n - 1` of `text`, as far as it reaches.
QStringView part(QStringView text, qsizetype pos, qsizetype n)
{
    if (pos >= text.size())
        return {};
    // sliced() needs a range that lies within the text, so the length is cut to what is left:
    // "1999-8" from 5 for 2 gives "8".
    return text.sliced(pos, std::min(n, text.size() - pos));
}

} // namespace

void AppendDate(QString &out, const Layout &layout, QStringView storedDate)
{
    QStringView year = part(storedDate, 0, 4);
    QStringView month = part(storedDate, 5, 2);
    QStringView day = part(storedDate, 8, 2);
    if (!layout.fourDigitYears && year.size() > 2)
        year = year.last(2);
    // These own the digits that month and day point into below, so they must live until the parts
    // are appended. toInt() gives 0 for text that is no number, so an empty month comes out as
    // "0".
    QString shortMonth, shortDay;
    if (!layout.twoDigitDate) {
        shortMonth = QString::number(month.toInt());
        shortDay = QString::number(day.toInt());
        month = shortMonth;
        day = shortDay;
    }
    // Each row holds indexes into `parts` (0 year, 1 month, 2 day). Order 3 is {2, 0, 1}, so
    // 1999-08-02 becomes 02/1999/08 under the default layout settings.
    static constexpr int kOrders[6][3] = {{1, 2, 0}, {1, 0, 2}, {2, 1, 0}, {2, 0, 1}, {0, 2, 1}, {0, 1, 2}};
    if (layout.dateOrder < 0 || layout.dateOrder > 5)
        return;
    const QStringView parts[3] = {year, month, day};
    const int *order = kOrders[layout.dateOrder];
    out += parts[order[0]];
    out += layout.dateSeparator;
    out += parts[order[1]];
    out += layout.dateSeparator;
    out += parts[order[2]];
}

QString FormatDate(const Layout &layout, const QString &storedDate)
{
    QString date;
    AppendDate(date, layout, storedDate);
    return date;
}

void AppendNumber(QString &out, const Layout &layout, QStringView number)
{
    // Padding only: a number of three digits is written whole, never cut to two.
    if (layout.twoDigitNumbers)
        for (qsizetype i = number.size(); i < 2; ++i)
            out += u'0';
    out += number;
}

QString FormatNumber(const Layout &layout, const QString &number)
{
    QString text;
    AppendNumber(text, layout, number);
    return text;
}

void AppendLine(QString &out, const Layout &layout, QStringView storedDate,
                std::span<const QStringView> numbers)
{
    AppendDate(out, layout, storedDate);
    out += layout.dateNumberSeparator;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            out += layout.numberSeparator;
        AppendNumber(out, layout, numbers[i]);
    }
    out += LineEndText(layout.lineEnd);
}

QString FormatLine(const Layout &layout, const QString &storedDate, const QStringList &numbers)
{
    std::vector<QStringView> views(numbers.cbegin(), numbers.cend());
    QString line;
    AppendLine(line, layout, storedDate, views);
    return line;
}

QString PreviewLine(const Layout &layout, int poolSize)
{
    QStringList numbers;
    for (int i = 1; i <= poolSize; ++i)
        numbers << QString::number(i);
    Layout shown = layout;
    // -1 is no line end, so the line stops after its last number and the marker can follow as
    // text. The copy leaves the caller's layout as it was.
    shown.lineEnd = -1;
    QString line = FormatLine(shown, QStringLiteral("1999-08-02"), numbers);
    line.replace(u'\t', QStringLiteral("[tab]"));
    return line + LineEndMarker(layout.lineEnd);
}

bool DayOK(const Weekdays &days, QStringView storedDate)
{
    if (storedDate.size() < 10 || storedDate[4] != u'-' || storedDate[7] != u'-')
        return false;
    bool ok[3] = {};
    const QDate date(storedDate.sliced(0, 4).toInt(&ok[0]), storedDate.sliced(5, 2).toInt(&ok[1]),
                     storedDate.sliced(8, 2).toInt(&ok[2]));
    if (!ok[0] || !ok[1] || !ok[2] || !date.isValid())
        return false;
    // Sunday becomes 7 % 7 = 0, the first index of Weekdays; Monday, 2 August 1999, gives 1.
    return days[size_t(date.dayOfWeek() % 7)]; // Qt counts Monday 1 to Sunday 7
}

} // namespace ExportLine
