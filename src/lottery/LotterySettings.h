#pragma once

#include "core/LotteryRow.h"

#include <QString>

#include <optional>

// On the shared connection (without one, NilObjectException for the caller's Trap).
// The part of a lottery's LOTTERIES row that the Edit Lottery Settings window shows, and the
// one change it writes back. The window reads the row into its controls and gathers what the
// user could see and change into a SettingsChange; everything else stays as stored.
namespace LotterySettings {

// The row as the window shows it: drawTime in four characters ("930" reads as "0930").
using Stored = LotteryRow;

// The row of the lottery named exactly `name`, checked as every reader checks it (LotteryRow::Find);
// `message` says why there is none.
LotteryRow::Found Load(const QString &name);

// The type's caption ("Lottery Type: Standard Lotto"), or nothing outside 0 to 16.
std::optional<QString> TypeCaption(int type);

// The drawing-days mask of seven day ticks, Sunday first.
int DaysMask(const bool (&ticked)[7]);

// What the window writes. A bound or the drawing time left empty is kept as stored: the user
// neither saw it (its pop-up cannot show it, or the lottery's type has no such pool) nor
// chose another.
struct Change
{
    QString oldName;
    QString table; // the row loaded; the change applies to it only while it still has oldName
    QString newName; // as typed
    std::optional<int> minPool;
    std::optional<int> maxPool;
    std::optional<int> minBonus1;
    std::optional<int> maxBonus1;
    std::optional<int> minBonus2;
    std::optional<int> maxBonus2;
    int days = 0;
    std::optional<QString> drawTime;
    QString url;
};

// The typed name as stored: blanks at both ends and double quotes removed. An apostrophe
// stays ("Joe's Lotto"), since names reach SQL only as bound values.
QString CleanName(const QString &typed);

struct Outcome
{
    enum Kind { Applied, Refused, Failed };
    Kind kind = Failed;
    QString message; // the refusal, the database's error, or the success message
    bool beep = false;
};

// Checks the change and writes it in one statement. Refused, with nothing written: a member
// of a virtual lottery, an empty name, a name another lottery has (letter case aside), a
// name with characters lottery names may not hold, no drawing day, a number pool smaller
// than the main numbers drawn. Failed: the statement or its commit failed (rolled back, the
// row as it was), or the row is gone or was renamed meanwhile.
Outcome Apply(const Change &change);

} // namespace LotterySettings
