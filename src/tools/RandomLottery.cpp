/*
 * Looks a lottery up by name and copies from its row what the random utilities need, the pool
 * limits going into the rules for making sets. The set size stays open until Rules is called.
 */
#include "tools/RandomLottery.h"

#include "core/Dates.h"
#include "core/LotteryRow.h"

std::optional<RandomLottery> RandomLottery::Load(Database &db, const QString &name, QString *refusal)
{
    const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, name);
    if (!found) {
        if (refusal)
            *refusal = found.message(name);
        return std::nullopt;
    }
    const LotteryRow &row = found.row;
    RandomLottery lottery;
    lottery.name = row.name;
    lottery.table = row.table;
    lottery.drawTime = GlobalModule::FourDigitTime(row.drawTime);
    lottery.drawingDays = row.drawingDays;
    lottery.numbersDrawn = row.numbersDrawn;
    lottery.numbersPlayed = row.numbersPlayed;
    RandomSetRules &rules = lottery.rules;
    rules.LotteryType = row.lotteryType;
    rules.MinPool = row.minPool;
    rules.MaxPool = row.maxPool;
    rules.MinBonPool1 = row.minBonus1;
    rules.MaxBonPool1 = row.maxBonus1;
    rules.MinBonPool2 = row.minBonus2;
    rules.MaxBonPool2 = row.maxBonus2;
    rules.TableName = lottery.table;
    return lottery;
}

RandomSetRules RandomLottery::Rules(int setSize) const
{
    // The size is set on a copy, so one loaded lottery can give rules for the drawn and the played
    // size in turn.
    RandomSetRules result = rules;
    result.NumDrwn = setSize;
    return result;
}
