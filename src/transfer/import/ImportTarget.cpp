#include "transfer/import/ImportTarget.h"

#include "core/Dates.h"
#include "platform/Database.h"
#include "transfer/DrawingLimits.h"

std::optional<ImportTarget> ImportTarget::load(Database &db, const QString &name, QString *error)
{
    const auto rs = db.SQLSelect(QStringLiteral("select * from LOTTERIES where LOTTERYNAME = ?"), {name});
    if (!rs || rs->atEnd()) {
        *error = rs ? QStringLiteral("The lottery \"%1\" was not found.").arg(name) : db.ErrorMessage();
        return std::nullopt;
    }
    ImportTarget t;
    t.name = name;
    t.table = rs->Text(QStringLiteral("LOTTERYTABLE"));
    t.drawTime = GlobalModule::FourDigitTime(rs->Text(QStringLiteral("DRAWTIME")));
    t.numbersDrawn = rs->Int(QStringLiteral("NUMBERSDRAWN"));
    t.fieldSize = rs->Int(QStringLiteral("FIELDSIZE"));
    t.lotteryType = rs->Int(QStringLiteral("LOTTERYTYPE"));
    t.minPool = rs->Int(QStringLiteral("MINPOOLNUMBER"));
    t.maxPool = rs->Int(QStringLiteral("MAXPOOLNUMBER"));
    t.minBonus1 = rs->Int(QStringLiteral("MINBONUSPOOLNUMBER1"));
    t.maxBonus1 = rs->Int(QStringLiteral("MAXBONUSPOOLNUMBER1"));
    t.minBonus2 = rs->Int(QStringLiteral("MINBONUSPOOLNUMBER2"));
    t.maxBonus2 = rs->Int(QStringLiteral("MAXBONUSPOOLNUMBER2"));
    if (!Database::IsValidTableName(t.table)) {
        *error = Database::TableNameError(t.table);
        return std::nullopt;
    }
    if (!DrawingLimits::fits(t.numbersDrawn)) {
        *error = DrawingLimits::tooManyNumbersMessage(name, t.numbersDrawn);
        return std::nullopt;
    }
    return t;
}

LotteryPools ImportTarget::pools() const
{
    return {lotteryType, numbersDrawn, minPool, maxPool, minBonus1, maxBonus1, minBonus2, maxBonus2};
}

std::pair<int, int> ImportTarget::poolOf(int index) const
{
    return pools().poolOf(index);
}

int ImportTarget::bonusNumbers() const
{
    return pools().bonusNumbers();
}
