/*
 * Offers the whole hours of a day as list rows, finds the row for a stored time, looks a lottery
 * up by name and rewrites its drawing time. Change does all its checks before its first write,
 * then runs two updates closed by one commit, and a failure in either takes both back. It tests
 * the new time against HourRows, so the list shown and the values accepted cannot drift apart.
 */
#include "database/DrawTimeChange.h"

#include "core/Dates.h"
#include "core/LotteryRow.h"
#include "core/Schema.h"
#include "platform/Database.h"

#include <algorithm>

namespace DrawTimeChange {

QStringList HourRows()
{
    QStringList rows;
    for (int hour = 0; hour < 24; ++hour) {
        // Hours 0 and 12 need their own words because hour % 12 is 0 for both; 13 gives 1 and so
        // "1300 (1:00 pm)".
        QString reading;
        if (hour == 0)
            reading = QStringLiteral("12 midnight");
        else if (hour == 12)
            reading = QStringLiteral("12 noon");
        else
            reading = QStringLiteral("%1:00 %2").arg(hour % 12).arg(hour < 12 ? u"am" : u"pm");
        rows << QStringLiteral("%1 (%2)").arg(GlobalModule::PadDigits(hour * 100, 4), reading);
    }
    return rows;
}

int HourRowFor(const QString &drawTime)
{
    bool ok = false;
    const int hour = GlobalModule::FourDigitTime(drawTime).left(2).toInt(&ok);
    // The hour serves as the row index because HourRows has one row per hour, starting at 0.
    return ok && hour >= 0 && hour < 24 ? hour : 0;
}

std::optional<Lottery> Find(Database &db, const QString &name, QString *refusal)
{
    const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, name);
    if (!found) {
        *refusal = found.message(name);
        return std::nullopt;
    }
    return Lottery{found.row.table, GlobalModule::FourDigitTime(found.row.drawTime)};
}

QString Change(Database &db, const QString &table, const QString &hhmm)
{
    // A table name cannot be a bound value, so it enters the SQL as quoted text; an empty result
    // means the name was refused.
    const QString drawings = Database::QuoteMainTable(table);
    if (drawings.isEmpty())
        return Database::TableNameError(table);
    // Only the hours the time list offers are stored, as their four digits.
    const QStringList hours = HourRows();
    // "0730" equals no row's first four characters and is refused here.
    if (std::none_of(hours.cbegin(), hours.cend(), [&](const QString &row) { return row.left(4) == hhmm; }))
        return QStringLiteral(
                   "The drawing time \"%1\" is not a whole hour from 0000 to 2300; nothing was changed.")
            .arg(hhmm.left(16));
    // Every drawing is written: CHECKs, triggers or indices on expressions would run at each.
    const LotteryRow::Found lottery = LotteryRow::Find(db, LotteryRow::Key::Table, table);
    if (lottery.outcome == LotteryRow::Found::Missing)
        return QStringLiteral("The lottery no longer exists.");
    if (!lottery)
        return lottery.message(table);
    if (const QString problem = Schema::DrawingTableProblem(db, table, lottery.row.numbersDrawn);
        !problem.isEmpty())
        return QStringLiteral("Its drawing table \"%1\" is not one the program made (%2).")
            .arg(table, problem);
    if (!db.SQLExecute(QStringLiteral("update LOTTERIES set DRAWTIME = ? where LOTTERYTABLE = ?"),
                       {hhmm, table}))
        return db.RollbackAfterFailure();
    // SQLite counts matched rows even when the value stays the same, so 0 means that the row is
    // gone, not that the time was already set.
    if (db.Changes() == 0) {
        db.Rollback();
        return QStringLiteral("The lottery no longer exists.");
    }
    // The commit is reached only if this update succeeds. A drawing table without rows is no
    // error.
    if (!db.SQLExecute(QStringLiteral("update ") + drawings + QStringLiteral(" set DRAWTIME = ?"), {hhmm}) ||
        !db.Commit())
        return db.RollbackAfterFailure();
    return {};
}

} // namespace DrawTimeChange
