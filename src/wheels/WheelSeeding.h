#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Database;

// Putting the user's own numbers into a wheel. A wheel row is a ticket of k pool positions
// joined by "-"; the seed text is the pool, v seeds joined by "-", each one whole number of a
// pool (0 to 999, in digits, blanks around it aside), no two of them the same number. Filling
// replaces every position i by seed i as typed, without the blanks around it.
namespace WheelSeeding {

// The largest pool a fill takes.
inline constexpr int MaxSeeds = 99;

// The number of "-"-separated fields of `seedText`, empty fields included ("1-2-3-" holds
// four). An empty text holds no seed at all: 0.
int SeedCount(const QString &seedText);

// "Please enter 10 dash-delimited seeds in the box. You entered 9."
QString SeedCountMessage(int v, int entered);

struct FillResult
{
    QStringList rows;  // one filled ticket per wheel row, in order
    QString refusal;   // why nothing was filled; empty when the fill went through
    bool ok() const { return refusal.isEmpty(); }
};

// Fills every wheel row with the seeds: field j of a row (its leading number, fraction
// dropped) names the seed put in place j of the ticket. Places 1 to k are written, joined by
// "-"; fields after the k-th are ignored. A row of fewer than k fields, a position outside 1 to
// v or named twice, a pool above MaxSeeds, a seed that is no whole number ("", "+8", "8.0", "x") or two seeds
// of one value ("8" and "08") refuse the whole fill with a message, so no half-filled or
// unplayable result is ever shown.
FillResult FillWheel(const QStringList &wheelRows, const QString &seedText, int k, int v);

// The wheel file name inside a wheel list row: what follows the first "[", less its last
// character ("… [6-10-10-3-3.dat]" gives "6-10-10-3-3.dat"). Empty without a "[".
QString GetWheelFileName(const QString &rowText);

// A wheel list row made fit to start a file name: ":", "/", "\" and ";" become blanks.
QString FixWheelName(const QString &rowText);

// The ticket size a size filter row names ("6 size wheels" gives 6): its text up to the
// first blank, read as a whole number.
int FilterSize(const QString &filterText);

// The lines of a wheel file as the Wheel page lists them: each with its TABs as "-".
QStringList WheelRows(const QStringList &fileLines);

// The Wheel page's rows as the lines of a wheel file: every "-" becomes a TAB.
QStringList WheelFileLines(const QStringList &rows);

// A wheel's parameters and location as its WHEELS row holds them, found by file name (bound).
struct WheelRow
{
    int k = 0; // numbersdrawn
    int v = 0; // numbersperwheel
    int b = 0; // numberoftickets
    int t = 0; // numbersmatch
    int m = 0; // ifnumbersdrawn
    QString location; // "PROG" or "DOCS"
};
std::optional<WheelRow> ReadWheelRow(Database &db, const QString &name);

} // namespace WheelSeeding
