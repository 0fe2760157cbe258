#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class PageLayer;

// The drawing history printout: one line per drawing of a date range, its date in a chosen
// form and its numbers joined by "-", under a heading with the lottery's name; later pages
// carry the moment of printing and their page number at their foot.
namespace HistoryPrintout {

enum class DateForm { Long, Short, Abbreviated, Sql };

// The date as the form writes it ("1999-08-02" for Sql; the others follow the locale).
QString FormatDate(const QDate &date, DateForm form);
// Where the numbers of a line start, in points: far enough right for the form's dates.
double NumberColumn(DateForm form);

struct Line
{
    QString date;
    QString numbers;
};

struct Request
{
    QString table;        // the lottery's drawing table
    int numbersDrawn = 0; // its number columns N1 to Nk
    QDate start;
    QDate end;
    bool descending = false;
    DateForm form = DateForm::Abbreviated;
};

// The drawings of the range (both days included, compared on the day of DRAWDATE), in date
// order, from the shared connection. Nothing, with `error` saying why, when the table's
// name is not valid, it cannot be read, or it has fewer number columns than asked for.
std::optional<QList<Line>> Read(const Request &request, QString *error);

// Draws `copies` copies of the report on the started page layer. Each copy begins on a page
// of its own with the heading, and counts its pages from 1; a line that would reach the
// stamp at the foot goes to the next page first, so no page is left with the stamp alone.
void Print(PageLayer &page, const QString &lottery, const QList<Line> &lines, double numberColumn,
           const QDateTime &stamp, int copies);

} // namespace HistoryPrintout
