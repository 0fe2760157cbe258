#pragma once

#include "core/VirtualLottery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
struct Game;

// One stored drawing as the history shows it: its day and its numbers N1 to Nk.
struct StoredDrawing
{
    QString date; // "YYYY-MM-DD": the first ten characters of DRAWDATE
    QList<int> numbers;
};

// The drawing table of the chosen lottery on the shared connection. The table name comes
// from the lottery's row and reaches SQL only checked and quoted; every value is bound. A
// failure comes back as the text to show the user, never as success.
namespace DrawingStore {

// Every drawing, newest first. A virtual lottery's table is first filled anew from its members
// when it is not current (GlobalModule::RefreshVLTable), the reason told when that fails.
// A row whose DRAWDATE is no real "YYYY-MM-DD" day (an edit by hand, a foreign import) is
// left out, its text added to `leftOut`: taken for the newest drawing it would put the next
// drawing, and the next entry, on a day that does not exist.
std::optional<QList<StoredDrawing>> Load(const Game &game, QString *error, QStringList *leftOut = nullptr);
// The same on another connection (a worker's own), a refill reporting through `progress`.
std::optional<QList<StoredDrawing>> Load(Database &db, const Game &game, QString *error, QStringList *leftOut,
                                         const GlobalModule::RefillProgress &progress = {});
// The message that names the DRAWDATE texts Load left out.
QString LeftOutMessage(const QString &lotteryName, const QStringList &leftOut);

// Stores `numbers` as the drawing of `date` in one change: a drawing of that day is replaced,
// and when the new one cannot be written the old one stays.
bool Replace(const Game &game, const QString &date, const QList<int> &numbers, QString *error);

// Removes the drawing of `date`. A virtual lottery's drawings belong to its members: they
// cannot be removed here (its table is filled anew from them whenever they changed).
bool Remove(const Game &game, const QString &date, QString *error);

} // namespace DrawingStore
