#include "playslips/PlayslipWizardLottery.h"

#include "core/GlobalModule.h"
#include "platform/Database.h"

bool WizardLottery::isBonus() const
{
    return lotteryType == 1 || lotteryType == 2 || lotteryType == 5;
}

bool WizardLottery::isPick() const
{
    switch (lotteryType) {
    case 3: case 4: case 10: case 11: case 12: case 13: case 15: case 16:
        return true;
    default:
        return false;
    }
}

namespace PlayslipWizardLottery {

std::optional<WizardLottery> lookup(const QString &lotteryName)
{
    Database *db = GlobalModule::db();
    if (!db)
        return std::nullopt;
    const auto rs = db->SQLSelect(QStringLiteral("SELECT LOTID, LOTTERYTYPE, NUMBERSPLAYED, MINPOOLNUMBER, MAXPOOLNUMBER, "
                                                 "MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1 FROM LOTTERIES "
                                                 "WHERE LOTTERYNAME = ?"),
                                  {lotteryName});
    if (!rs || rs->atEnd())
        return std::nullopt;
    WizardLottery lottery;
    lottery.name = lotteryName;
    lottery.lotId = rs->Text(QStringLiteral("LOTID"));
    lottery.lotteryType = rs->Int(QStringLiteral("LOTTERYTYPE"));
    lottery.numbersPlayed = rs->Int(QStringLiteral("NUMBERSPLAYED"));
    lottery.minPool = rs->Int(QStringLiteral("MINPOOLNUMBER"));
    lottery.maxPool = rs->Int(QStringLiteral("MAXPOOLNUMBER"));
    lottery.minBonusPool1 = rs->Int(QStringLiteral("MINBONUSPOOLNUMBER1"));
    lottery.maxBonusPool1 = rs->Int(QStringLiteral("MAXBONUSPOOLNUMBER1"));
    return lottery;
}

} // namespace PlayslipWizardLottery
