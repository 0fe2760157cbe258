#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Database;

// Setting the drawing time of one lottery everywhere it is stored: its LOTTERIES row and
// every row of its drawing table. Whole hours only, "0000" to "2300".
namespace DrawTimeChange {

// The 24 rows of the time list: "0000 (12 midnight)", "0100 (1:00 am)", … "2300 (11:00 pm)".
// The first four characters of a row are the value stored.
QStringList HourRows();
// The row of the hour in the first two characters of `drawTime` read in four digits ("1945"
// gives 19, "700" 7); 0 for an empty or non-numeric time, or an hour past 23.
int HourRowFor(const QString &drawTime);

struct Lottery
{
    QString table;    // LOTTERYTABLE, also the drawing table's name
    QString drawTime; // in its four digits ("0700" for a "700" stored as a number)
};
// The lottery named `name`, found by a bound value; nothing, with the reason for the user in
// `refusal`, when no row has that name or it holds values no lottery can have (LotteryRow::Find).
std::optional<Lottery> Find(Database &db, const QString &name, QString *refusal);

// Writes `hhmm` into the lottery's LOTTERIES row and into every drawing of `table`, as one
// transaction: either both change or neither does. Empty on success, else why it failed; a
// `hhmm` that is not the four digits of a row of HourRows, and a drawing table that is not of
// the form the program gives the lottery's (Schema::DrawingTableProblem), are refused and
// change nothing.
QString Change(Database &db, const QString &table, const QString &hhmm);

} // namespace DrawTimeChange
