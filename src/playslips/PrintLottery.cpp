/*
 * Gathers what printing a lottery's slips needs to know about it. realLotId picks the member whose
 * definition file is used, read fills a PrintLottery from the LOTTERIES row, and rules joins that
 * with a slip definition. game decides first: for a type code it does not know, rules gives
 * nothing either.
 */
#include "playslips/PrintLottery.h"

#include "core/LotteryRow.h"
#include "platform/Database.h"
#include "playslips/PlayslipFile.h"
#include "playslips/PlayslipWizardLottery.h"
#include "playslips/SlipPrintDefinition.h"

#include <QFileInfo>

#include <algorithm>

using SlipPrintLayout::Game;

std::optional<Game> PrintLottery::game() const
{
    // Only the type is filled in, which is all isPick and isBonus look at; the wizard and printing
    // thus share one list of codes.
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
    // Bonus types 2 and 5 get 2, but so do the games without bonus numbers, so the count alone
    // does not mark a bonus game.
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
    // A failed query ends like a lottery without members: the virtual id itself goes back.
    if (!members)
        return lotId;
    QStringList ids;
    for (; !members->atEnd(); members->MoveNext())
        ids << members->Text(QStringLiteral("LOTID"));
    // A definition the user made wins over every one that came with the program.
    for (const auto place : {&PlayslipFiles::userPath, &PlayslipFiles::applicationPath}) {
        // The places form the outer loop. If A has only a program file and B a user file, B is
        // chosen even when A comes first in `ids`.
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
    // Cleared first, so a refused read leaves no values of an earlier lottery behind.
    lottery = {};
    if (lotId.trimmed().isEmpty()) {
        error = QStringLiteral("The print queue names no lottery, so nothing can be printed. "
                               "Please queue the numbers again.");
        return false;
    }
    const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Id, lotId);
    if (found.outcome == LotteryRow::Found::Failed) {
        error = QStringLiteral("The lottery \"%1\" could not be read: %2").arg(lotId, found.problem);
        return false;
    }
    if (found.outcome == LotteryRow::Found::Missing) {
        error = QStringLiteral("The lottery \"%1\" of the print queue cannot be found; it may have been renamed "
                               "or deleted since its numbers were queued. Please queue the numbers again.")
                    .arg(lotId);
        return false;
    }
    // Catches results that are neither Failed nor Missing yet still give no usable row.
    if (!found) {
        error = found.message(lotId);
        return false;
    }
    const LotteryRow &row = found.row;
    lottery.lotId = lotId;
    lottery.name = row.name;
    lottery.type = row.lotteryType;
    lottery.minPool = row.minPool;
    lottery.maxPool = row.maxPool;
    lottery.minBonus = row.minBonus1;
    // Bonus pools ending at 10 and 25 give 25, while the lower bound above comes from the first
    // pool alone.
    lottery.maxBonus = std::max(row.maxBonus1, row.maxBonus2);
    lottery.numbersPlayed = row.numbersPlayed;
    lottery.nudge = row.nudge;
    return true;
}

} // namespace PrintLotteries
