/*
 * Sorts lotteries by numeric type code and copies a looked-up row into the struct the wizard works
 * with.
 */
#include "playslips/PlayslipWizardLottery.h"

#include "core/LotteryLookup.h"

bool WizardLottery::isBonus() const
{
    return lotteryType == 1 || lotteryType == 2 || lotteryType == 5;
}

// Shares no code with isBonus, so no lottery is both; types such as 0 or 6 are neither.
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

std::optional<WizardLottery> lookup(const QString &lotteryName, QString *refusal)
{
    const LotteryRow::Found found = GlobalModule::FindLottery(lotteryName);
    // `refusal` is written only on this path and must point at a string; a success leaves its text
    // alone.
    if (!found) {
        *refusal = found.message(lotteryName);
        return std::nullopt;
    }
    WizardLottery lottery;
    lottery.name = lotteryName;
    lottery.lotId = found.row.lotId;
    lottery.lotteryType = found.row.lotteryType;
    lottery.numbersPlayed = found.row.numbersPlayed;
    lottery.minPool = found.row.minPool;
    lottery.maxPool = found.row.maxPool;
    lottery.minBonusPool1 = found.row.minBonus1;
    lottery.maxBonusPool1 = found.row.maxBonus1;
    return lottery;
}

} // namespace PlayslipWizardLottery
