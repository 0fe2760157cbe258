#include "main/GameLoader.h"

#include "core/Dates.h"
#include "core/LotteryLists.h"
#include "core/LotteryRow.h"
#include "core/RuntimeErrors.h"
#include "core/Schema.h"
#include "platform/Database.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace GameLoader {

namespace {

// The digit games are the types up to 16 that are not lotto games.
// ceil(pool ÷ drawn); a row without numbers drawn needs no drawings for it.
int poolPerDrawing(const Game &game)
{
    return game.GameNumbersDrawn > 0
               ? int(std::ceil(double(game.GameMaxNumber) / double(game.GameNumbersDrawn)))
               : 0;
}

// The drawings per depth level by the type, before the 20 every lottery adds.
int baseDrawingsPerLevel(const Game &game)
{
    switch (game.GameType) {
    case 0:
    case 7:
    case 8:
    case 9:
    case 14:
        return poolPerDrawing(game) * 2;
    case 1:
    case 5:
        return game.GameMaxBonusNumber[1] * 2;
    case 2:
        return std::max(game.GameMaxBonusNumber[1], game.GameMaxBonusNumber[2]) * 2;
    case 6:
        return poolPerDrawing(game);
    default:
        return GlobalModule::IsDigitGame(game.GameType) ? 20 : 0;
    }
}

} // namespace

std::optional<Game> LoadGame(Database &db, const QString &name)
{
    // A row that no lottery can have (edited by hand or by a script, or from an old or foreign
    // database) is refused here, before its values reach any pool or depth arithmetic.
    const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, name);
    if (found.outcome == LotteryRow::Found::Failed)
        throw NilObjectException(found.problem.toStdString());
    if (found.outcome == LotteryRow::Found::Missing)
        return std::nullopt;
    if (!found) {
        Prompt::message(found.message(name));
        return std::nullopt;
    }
    const LotteryRow &row = found.row;
    // Only a real table of the program's columns is read as the drawings: a view or a computed
    // column could run any query each time the lottery is loaded. A drawing added or deleted
    // asks for the program's exact form (DrawingStore).
    const QString tableProblem = Schema::DrawingTableReadProblem(db, row.table, row.numbersDrawn);
    if (!tableProblem.isEmpty()) {
        Prompt::message(
            QStringLiteral("The lottery \"%1\" cannot be used: its drawing table \"%2\" is not one "
                           "the program made (%3).")
                .arg(name, row.table, tableProblem));
        return std::nullopt;
    }
    Game game;
    game.GameID = row.lotId;
    game.GameDays = row.drawingDays;
    game.GameTime = GlobalModule::FourDigitTime(row.drawTime);
    game.GameName = row.name;
    game.GameTable = row.table;
    game.GameTableType = row.tableType;
    game.GameType = row.lotteryType;
    game.GameMinNumber = row.minPool;
    game.GameMaxNumber = row.maxPool;
    game.GameMinBonusNumber[1] = row.minBonus1;
    game.GameMaxBonusNumber[1] = row.maxBonus1;
    game.GameMinBonusNumber[2] = row.minBonus2;
    game.GameMaxBonusNumber[2] = row.maxBonus2;
    game.GameNumbersDrawn = row.numbersDrawn;
    game.GameNumbersPlayed = row.numbersPlayed;
    game.GameParameters = row.parameters;
    DeriveKind(game);
    return game;
}

void DeriveKind(Game &game)
{
    game.GameIsVL = game.GameTableType == QLatin1String("V");
    game.IsPick = GlobalModule::IsDigitGame(game.GameType);
    game.IsKeno = game.GameType == 6;
    game.GameMinDwgsReqd = baseDrawingsPerLevel(game) + 20;
}

bool SameRules(const Game &a, const Game &b)
{
    const auto rules = [](const Game &g) {
        return std::tie(g.GameID, g.GameName, g.GameTable, g.GameTableType, g.GameType, g.GameDays,
                        g.GameTime, g.GameMinNumber, g.GameMaxNumber, g.GameMinBonusNumber,
                        g.GameMaxBonusNumber, g.GameNumbersDrawn, g.GameNumbersPlayed);
    };
    return rules(a) == rules(b);
}

bool FiltersAvailable(int gameType)
{
    return GlobalModule::IsLotto(gameType);
}

bool DeviationAvailable(int gameType)
{
    return FiltersAvailable(gameType) && gameType != 14;
}

} // namespace GameLoader
