/*
 * Finds the lottery that imported settings are meant for and stores finished file contents under
 * its id, which the caller passes from the lookup result to save.
 */
#include "playslips/PlayslipImportTarget.h"

#include "core/LotteryLookup.h"
#include "playslips/PlayslipFile.h"

namespace PlayslipImportTarget {

std::optional<PlayslipTargetLottery> lookup(const QString &lotteryName, QString *refusal)
{
    // The refusal pointer is written without a test, so it must not be null.
    const LotteryRow::Found found = GlobalModule::FindLottery(lotteryName);
    if (!found) {
        *refusal = found.message(lotteryName);
        return std::nullopt;
    }
    PlayslipTargetLottery lottery;
    lottery.name = lotteryName;
    lottery.lotId = found.row.lotId;
    lottery.maxPool = found.row.maxPool;
    lottery.maxBonusPool1 = found.row.maxBonus1;
    return lottery;
}

bool save(const QString &lotId, const QByteArray &contents, QString *error)
{
    const QString path = PlayslipFiles::userPath(lotId);
    if (path.isEmpty()) {
        *error = QStringLiteral("\"%1\" cannot name a playslip definition file.").arg(lotId);
        return false;
    }
    // The bytes go out as given, unparsed; writeChecked compares the stored file with them.
    return PlayslipFiles::writeChecked(path, contents, *error);
}

} // namespace PlayslipImportTarget
