#pragma once

#include <QList>
#include <QString>

class Database;
class PageLayer;
struct RunParameters;
struct SuggestionContext;

// The printed record of the projection parameters and filter switches as they stand on the
// "Projection Parameters" page: the lottery's name, "Projection Parameters for the drawing
// on <date>:", the scope, then the depth and one group per heading ("Analysis Engine",
// "Filters: Assertion", "Filters: Rejection", "Filters: Limitation") with the captions of
// the switches that are on, the lottery's calculation ranges under "Calculations" and its own
// rejection list after "User Defined". A sheet longer than the page goes on over further
// pages rather than running off the bottom; every copy starts on a new page.
namespace ParameterSheet {

struct Line
{
    QString text;
    int indent = 0;       // 0 headings, 20 entries, 40 calculation ranges
    bool heading = false; // drawn bold
};

struct Sheet
{
    QString title;    // the lottery's name, 18 points
    QString subtitle; // 14 points
    QString scope;    // the first 11-point line
    QList<Line> lines;
};

// The lottery's stored ASSERTCALC and REJ texts, each read only when its switch is on.
struct LotteryFilters
{
    QString assertCalc;
    QString rejectors;
};

// Reads what `parameters` needs of the LOTTERIES row whose LOTID is `lotteryId` (bound). A
// lottery without a row has neither text. Throws NilObjectException when the query fails.
LotteryFilters ReadFilters(Database &db, const QString &lotteryId, const RunParameters &parameters);

// The range lines of an ASSERTCALC text: for each bit 0 to 10 of its first field, the
// statistic's name, ": from ", its lower and " to " its upper bound as stored.
QList<Line> CalculationLines(const QString &assertCalc);

Sheet Build(const SuggestionContext &context, const RunParameters &parameters, const LotteryFilters &filters);

// Draws the sheet once per copy the print dialog asked for.
void Print(PageLayer &page, const Sheet &sheet);

} // namespace ParameterSheet
