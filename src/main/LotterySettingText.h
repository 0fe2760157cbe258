#pragma once

#include <QString>

class Database;

// A settings text of one lottery that a small window of the main window edits: read by the
// lottery's name, written back by its LOTID, values always bound.
namespace LotterySettingText {

enum class Column { REJ, ASSERTCALC };

struct Entry
{
    bool found = false; // a LOTTERIES row carries the name
    QString lotId;
    QString text; // empty when never written
};

// The LOTID and the column's text of the first row called `lotteryName`.
Entry Load(Database &db, Column column, const QString &lotteryName);

// Writes `text` into the column of the row `lotId` and commits. On a database error nothing
// is committed, *error tells why and the result is false. A `lotId` that names no row changes
// nothing.
bool Store(Database &db, Column column, const QString &lotId, const QString &text, QString *error);

} // namespace LotterySettingText
