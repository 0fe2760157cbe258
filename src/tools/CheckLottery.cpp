/*
 * Loads what the checker needs of one lottery and stores its settings. Load finds the row by the
 * lottery's name and has the drawing table examined before it returns anything, while
 * StoreSettings finds the row by table name and ends the transaction itself.
 */
#include "tools/CheckLottery.h"

#include "core/LotteryRow.h"
#include "core/Schema.h"
#include "platform/Database.h"

std::optional<CheckLottery> CheckLottery::Load(Database &db, const QString &name, QString *error)
{
    const auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, name);
    if (!found)
        return refuse(found.message(name));
    CheckLottery lottery;
    lottery.table = found.row.table;
    lottery.numbersDrawn = found.row.numbersDrawn;
    lottery.numbersPlayed = found.row.numbersPlayed;
    lottery.lotteryType = found.row.lotteryType;
    lottery.settings = found.row.checkSettings;
    // The drawings are read from the table: a view in its place is not.
    if (const QString problem = Schema::DrawingTableReadProblem(db, lottery.table); !problem.isEmpty())
        return refuse(QStringLiteral("The lottery \"%1\" cannot be used: its drawing table \"%2\" is not one "
                                     "the program made (%3).")
                          .arg(name, lottery.table, problem));
    return lottery;
}

bool CheckLottery::StoreSettings(Database &db, const QString &table, qint32 value)
{
    // Tested from left to right, so the commit is tried only once the statement has run and
    // changed a row.
    if (!db.SQLExecute(QStringLiteral("update LOTTERIES set CHECKNUMBERS = ? where LOTTERYTABLE = ?"),
                       {value, table}) ||
        db.Changes() == 0 || !db.Commit()) {
        // Takes back everything not yet committed on this connection, a caller's earlier changes
        // included.
        db.Rollback();
        return false;
    }
    return true;
}
