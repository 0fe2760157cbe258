#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Database;

// The data padder's logic: made-up drawings on a lottery's drawing days, walking back from an
// end date, and their posting into the lottery's drawing table. A row is "YYYY-MM-DD", a tab
// and the drawing's number-set text.
namespace DataPadder {

// The most drawings one fill makes: more than the deepest run of any lottery asks for.
constexpr int MaxDrawings = 100000;

// True when `daysMask` (bit 0 Sunday to bit 6 Saturday) has the weekday of `date`.
bool IsDrawingDay(const QDate &date, int daysMask);
// The latest drawing day on or before `date`; none when the mask has no weekday.
std::optional<QDate> LatestDrawingDay(const QDate &date, int daysMask);
// Where a fill of `table` ends by default: the latest drawing day before the table's oldest
// drawing, or on or before `today` when it holds none. None when the mask has no weekday.
std::optional<QDate> DefaultEndDate(Database &db, const QString &table, const QDate &today, int daysMask);

struct Fill
{
    QStringList rows; // oldest first
    QString message;  // why nothing was made, or empty
};
// `count` rows on the drawing days of `daysMask`, the newest on or before `end`, each with a
// drawing from `generate`. A count below 1 or above MaxDrawings, an end that is not a day from
// the year 1 to 9999, a mask without a weekday and a walk that would leave the calendar give
// the message instead.
Fill MakeRows(const QDate &end, int count, int daysMask, const std::function<QString()> &generate);

// The numbers of a drawing text in order, joined by tabs: every run of digits is one number,
// kept as written; the bonus labels' digits are not numbers ("04-11 B1:07 B2:02" gives
// "04\t11\t07\t02").
QString FixString(const QString &text);
// The values one row stores, in column order: date, `drawTime`, then the numbers as written.
QStringList ResultsToSQL(const QString &row, const QString &drawTime);

// A filled list and the lottery it was made for; it is posted to that lottery only.
struct PaddedList
{
    QString lotteryName;
    QString table;
    QString drawTime;
    int numbersDrawn = 0;
    QStringList rows;
};

struct PostResult
{
    bool stored = false;
    // When nothing was stored: why, with every refused row named.
    QString message;
};
// Stores every row of `list` in its lottery's drawing table as one change, or none of them: a
// lottery that is gone or changed, a row that does not begin with a day and a tab, a row the
// table refuses (a date already stored) or a failed commit leaves the table as it was, and the
// message says why.
PostResult Post(Database &db, const PaddedList &list);

} // namespace DataPadder
