#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What an import of older playslip settings needs of the current lottery it writes for.
struct PlayslipTargetLottery
{
    QString name;  // as the lottery picker shows it
    QString lotId; // names the definition file
    int maxPool = 0;
    int maxBonusPool1 = 0;
};

namespace PlayslipImportTarget {

// The LOTTERIES row of this LOTTERYNAME (the name bound, never spliced: names may hold an
// apostrophe); none, with the reason for the user in `refusal`, when there is no connection,
// the query fails, it finds no row or the row holds values no lottery can have (LotteryRow::Find).
std::optional<PlayslipTargetLottery> lookup(const QString &lotteryName, QString *refusal);

// Writes `contents` as the lottery's definition in the user's "Playslip Files", replacing a
// file of that name only once the new one is whole. False, with *error, for a LOTID that is
// no valid file name or a write that fails.
bool save(const QString &lotId, const QByteArray &contents, QString *error);

} // namespace PlayslipImportTarget
