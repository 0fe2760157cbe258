#include "playslips/PlayslipImportTarget.h"

#include "core/GlobalModule.h"
#include "platform/Database.h"
#include "playslips/PlayslipFile.h"


namespace PlayslipImportTarget {

std::optional<PlayslipTargetLottery> lookup(const QString &lotteryName)
{
    Database *db = GlobalModule::db();
    if (!db)
        return std::nullopt;
    const auto rs = db->SQLSelect(QStringLiteral("SELECT LOTID, MAXPOOLNUMBER, MAXBONUSPOOLNUMBER1 "
                                                 "FROM LOTTERIES WHERE LOTTERYNAME = ?"),
                                  {lotteryName});
    if (!rs || rs->atEnd())
        return std::nullopt;
    PlayslipTargetLottery lottery;
    lottery.name = lotteryName;
    lottery.lotId = rs->Text(QStringLiteral("LOTID"));
    lottery.maxPool = rs->Int(QStringLiteral("MAXPOOLNUMBER"));
    lottery.maxBonusPool1 = rs->Int(QStringLiteral("MAXBONUSPOOLNUMBER1"));
    return lottery;
}

bool save(const QString &lotId, const QByteArray &contents, QString *error)
{
    const QString path = PlayslipFiles::userPath(lotId);
    if (path.isEmpty()) {
        *error = QStringLiteral("\"%1\" cannot name a playslip definition file.").arg(lotId);
        return false;
    }
    return PlayslipFiles::writeChecked(path, contents, *error);
}

} // namespace PlayslipImportTarget
