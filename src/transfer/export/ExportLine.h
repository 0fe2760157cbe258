#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <span>

// The layout of one line of a text export: the drawing's date in a chosen order and form,
// then its numbers, with chosen separators and line end. The delimited, comma-separated and
// tab-separated exports and the lottery extractor all write their lines, and show their
// sample line, through this one formatter.
namespace ExportLine {

// Orders of the date parts, by the index of the "Date Format" pop-up menu.
enum DateOrder {
    MonthDayYear = 0,
    MonthYearDay = 1,
    DayMonthYear = 2,
    DayYearMonth = 3,
    YearDayMonth = 4,
    YearMonthDay = 5
};

// Line ends, by the index of the line-end pop-up menu.
enum LineEnd { LF = 0, CR = 1, CRLF = 2 };

struct Layout
{
    int dateOrder = MonthDayYear; // any other value gives an empty date
    bool fourDigitYears = true;   // else the year's last two digits
    bool twoDigitDate = true;     // else month and day without a leading zero
    QString dateSeparator = QStringLiteral("/");
    QString dateNumberSeparator = QStringLiteral("\t");
    QString numberSeparator = QStringLiteral("-");
    // A leading zero for numbers of one digit; numbers of more digits stay whole.
    bool twoDigitNumbers = true;
    int lineEnd = LF; // any other value ends the line with nothing
};

// The date names of the "Date Format" pop-up menu, in index order.
QStringList DateOrderLabels();

// The characters of line end `index`; empty outside 0 to 2.
QString LineEndText(int index);
// The line end as the sample line shows it: "[LF]", "[CR]" or "[CR][LF]".
QString LineEndMarker(int index);

// The date part of a line, from the first ten characters of a stored date "YYYY-MM-DD"
// (anything after them, such as a virtual lottery's drawing time, is left out).
QString FormatDate(const Layout &layout, const QString &storedDate);

// One number as the layout writes it.
QString FormatNumber(const Layout &layout, const QString &number);

// A whole line, its line end included.
QString FormatLine(const Layout &layout, const QString &storedDate, const QStringList &numbers);
// The same, appended to `out`; the Append forms serve long exports without a copy a line.
void AppendLine(QString &out, const Layout &layout, QStringView storedDate,
                std::span<const QStringView> numbers);
void AppendDate(QString &out, const Layout &layout, QStringView storedDate);
void AppendNumber(QString &out, const Layout &layout, QStringView number);

// The sample line of the layout for a drawing of `poolSize` numbers (1, 2, 3 …) on 2 August
// 1999, with every TAB shown as "[tab]" and the line end as its marker.
QString PreviewLine(const Layout &layout, int poolSize);

// Weekdays ticked for the lottery extractor: index 0 Sunday to 6 Saturday.
using Weekdays = std::array<bool, 7>;

// Whether the weekday of a stored date "YYYY-MM-DD" is ticked. A date that names no day of
// the calendar is never ticked.
bool DayOK(const Weekdays &days, QStringView storedDate);

} // namespace ExportLine
