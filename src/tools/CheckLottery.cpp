#include "tools/CheckLottery.h"

#include "core/Schema.h"
#include "platform/Database.h"

std::optional<CheckLottery> CheckLottery::Load(Database &db, const QString &name)
{
    const auto rs =
        db.SQLSelect(QStringLiteral("select LOTTERYTABLE, NUMBERSDRAWN, NUMBERSPLAYED, LOTTERYTYPE, "
                                    "CHECKNUMBERS from LOTTERIES where LOTTERYNAME = ?"),
                     {name});
    if (!rs || db.Error() || rs->atEnd())
        return std::nullopt;
    CheckLottery lottery;
    lottery.table = rs->Text(QStringLiteral("LOTTERYTABLE"));
    lottery.numbersDrawn = rs->Int(QStringLiteral("NUMBERSDRAWN"));
    lottery.numbersPlayed = rs->Int(QStringLiteral("NUMBERSPLAYED"));
    lottery.lotteryType = rs->Int(QStringLiteral("LOTTERYTYPE"));
    lottery.settings = rs->Field(QStringLiteral("CHECKNUMBERS")).toLongLong();
    // The drawings are read from the table: a view in its place is not.
    if (!Schema::DrawingTableProblem(db, lottery.table).isEmpty())
        return std::nullopt;
    return lottery;
}

bool CheckLottery::StoreSettings(Database &db, const QString &table, qint32 value)
{
    if (!db.SQLExecute(QStringLiteral("update LOTTERIES set CHECKNUMBERS = ? where LOTTERYTABLE = ?"),
                       {value, table}) ||
        db.Changes() == 0 || !db.Commit()) {
        db.Rollback();
        return false;
    }
    return true;
}
