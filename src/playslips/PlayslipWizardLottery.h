#pragma once

#include <QString>

#include <optional>

// What the playslip wizard needs of the lottery it describes: the id that names the
// definition file, the kind of game and the pools whose marks the slip carries.
struct WizardLottery
{
    QString name;
    QString lotId;
    int lotteryType = 0;
    int numbersPlayed = 0;
    int minPool = 0;
    int maxPool = 0;
    int minBonusPool1 = 0;
    int maxBonusPool1 = 0;

    // Lottery types 1, 2 and 5 draw bonus numbers.
    bool isBonus() const;
    // Digit games: types 3, 4, 10, 11, 12, 13, 15 and 16.
    bool isPick() const;
};

namespace PlayslipWizardLottery {

// The LOTTERIES row of this LOTTERYNAME (bound, so names with an apostrophe are found); none,
// with the reason for the user in `refusal`, when there is no connection, the query fails, no
// row has that name or the row holds values no lottery can have (LotteryRow::Find).
std::optional<WizardLottery> lookup(const QString &lotteryName, QString *refusal);

} // namespace PlayslipWizardLottery
