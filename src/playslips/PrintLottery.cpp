#include "playslips/PrintLottery.h"

#include "platform/Database.h"
#include "playslips/PlayslipFile.h"
#include "playslips/PlayslipWizardLottery.h"
#include "playslips/SlipPrintDefinition.h"

#include <QFileInfo>

#include <algorithm>

using SlipPrintLayout::Game;

std::optional<Game> PrintLottery::game() const
{
    WizardLottery kind;
    kind.lotteryType = type;
    if (kind.isPick())
        return Game::Pick;
    if (kind.isBonus())
        return Game::Bonus;
    switch (type) {
    case 0: case 6: case 7: case 8: case 9: case 14:
        return Game::Standard;
    default:
        return std::nullopt;
    }
}

std::optional<SlipPrintLayout::SetRules> PrintLottery::rules(const SlipPrintDefinition &slip) const
{
    const std::optional<Game> kind = game();
    if (!kind)
        return std::nullopt;
    SlipPrintLayout::SetRules rules;
    rules.game = *kind;
    rules.minPool = minPool;
    rules.maxPool = maxPool;
    rules.minBonus = minBonus;
    rules.maxBonus = maxBonus;
    rules.bonusCount = type == 1 ? 1 : 2;
    rules.positions = numbersPlayed;
    rules.useOverrides = slip.useOverrides;
    rules.overrides = slip.overrides;
    return rules;
}

namespace PrintLotteries {

QString realLotId(Database &db, const QString &lotId)
{
    if (!lotId.startsWith(QLatin1Char('V')))
        return lotId;
    const auto members =
        db.SQLSelect(QStringLiteral("select LOTID from LOTTERIES where VIRTUALMEMBER = ?"), {lotId});
    if (!members)
        return lotId;
    QStringList ids;
    for (; !members->atEnd(); members->MoveNext())
        ids << members->Text(QStringLiteral("LOTID"));
    // A definition the user made wins over every one that came with the program.
    for (const auto place : {&PlayslipFiles::userPath, &PlayslipFiles::applicationPath}) {
        const auto found = std::find_if(ids.cbegin(), ids.cend(), [&](const QString &id) {
            const QString path = place(id);
            return !path.isEmpty() && QFileInfo(path).isFile();
        });
        if (found != ids.cend())
            return *found;
    }
    return lotId;
}

bool read(Database &db, const QString &lotId, PrintLottery &lottery, QString &error)
{
    lottery = {};
    if (lotId.trimmed().isEmpty()) {
        error = QStringLiteral("The print queue names no lottery, so nothing can be printed. "
                               "Please queue the numbers again.");
        return false;
    }
    const auto row = db.SQLSelect(
        QStringLiteral("select LOTTERYNAME, LOTTERYTYPE, MINPOOLNUMBER, MAXPOOLNUMBER, MINBONUSPOOLNUMBER1, "
                       "MAXBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER2, NUMBERSPLAYED, NUDGE from LOTTERIES where LOTID = ?"),
        {lotId});
    if (!row) {
        error = QStringLiteral("The lottery \"%1\" could not be read: %2").arg(lotId, db.ErrorMessage());
        return false;
    }
    if (row->atEnd()) {
        error = QStringLiteral("The lottery \"%1\" of the print queue cannot be found; it may have been renamed "
                               "or deleted since its numbers were queued. Please queue the numbers again.")
                    .arg(lotId);
        return false;
    }
    lottery.lotId = lotId;
    lottery.name = row->Text(QStringLiteral("LOTTERYNAME"));
    lottery.type = row->Int(QStringLiteral("LOTTERYTYPE"));
    lottery.minPool = row->Int(QStringLiteral("MINPOOLNUMBER"));
    lottery.maxPool = row->Int(QStringLiteral("MAXPOOLNUMBER"));
    lottery.minBonus = row->Int(QStringLiteral("MINBONUSPOOLNUMBER1"));
    lottery.maxBonus =
        std::max(row->Int(QStringLiteral("MAXBONUSPOOLNUMBER1")), row->Int(QStringLiteral("MAXBONUSPOOLNUMBER2")));
    lottery.numbersPlayed = row->Int(QStringLiteral("NUMBERSPLAYED"));
    lottery.nudge = row->Text(QStringLiteral("NUDGE"));
    return true;
}

} // namespace PrintLotteries
