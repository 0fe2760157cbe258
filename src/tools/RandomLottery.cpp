#include "tools/RandomLottery.h"

#include "core/Dates.h"
#include "platform/Database.h"

std::optional<RandomLottery> RandomLottery::Load(Database &db, const QString &name)
{
    const auto rs = db.SQLSelect(
        QStringLiteral(
            "select LOTTERYNAME, LOTTERYTABLE, LOTTERYTYPE, DRAWTIME, DRAWINGDAYS, MINPOOLNUMBER, "
            "MAXPOOLNUMBER, MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1, MINBONUSPOOLNUMBER2, "
            "MAXBONUSPOOLNUMBER2, NUMBERSDRAWN, NUMBERSPLAYED from LOTTERIES where LOTTERYNAME = ?"),
        {name});
    if (!rs || rs->atEnd())
        return std::nullopt;
    RandomLottery lottery;
    lottery.name = rs->Text(QStringLiteral("LOTTERYNAME"));
    lottery.table = rs->Text(QStringLiteral("LOTTERYTABLE"));
    lottery.drawTime = GlobalModule::FourDigitTime(rs->Text(QStringLiteral("DRAWTIME")));
    lottery.drawingDays = rs->Int(QStringLiteral("DRAWINGDAYS"));
    lottery.numbersDrawn = rs->Int(QStringLiteral("NUMBERSDRAWN"));
    lottery.numbersPlayed = rs->Int(QStringLiteral("NUMBERSPLAYED"));
    RandomSetRules &rules = lottery.rules;
    rules.LotteryType = rs->Int(QStringLiteral("LOTTERYTYPE"));
    rules.MinPool = rs->Int(QStringLiteral("MINPOOLNUMBER"));
    rules.MaxPool = rs->Int(QStringLiteral("MAXPOOLNUMBER"));
    rules.MinBonPool1 = rs->Int(QStringLiteral("MINBONUSPOOLNUMBER1"));
    rules.MaxBonPool1 = rs->Int(QStringLiteral("MAXBONUSPOOLNUMBER1"));
    rules.MinBonPool2 = rs->Int(QStringLiteral("MINBONUSPOOLNUMBER2"));
    rules.MaxBonPool2 = rs->Int(QStringLiteral("MAXBONUSPOOLNUMBER2"));
    rules.TableName = lottery.table;
    return lottery;
}

RandomSetRules RandomLottery::Rules(int setSize) const
{
    RandomSetRules result = rules;
    result.NumDrwn = setSize;
    return result;
}
