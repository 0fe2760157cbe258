#pragma once

#include "main/Game.h"

#include <optional>

class Database;

// The chosen lottery as the main window keeps it: its LOTTERIES row and the kind that follows
// from its type.
namespace GameLoader {

// The row whose LOTTERYNAME is `name`, with its kind derived (DeriveKind) and its drawing time
// in four digits; nothing when no row has that name, or, told to the user, when the row holds
// values no lottery can have or its drawing table is no real table of the program's columns
// (Schema::DrawingTableReadProblem). The name reaches SQL only as a bound
// value, so it may hold any character. A query that cannot run throws NilObjectException.
std::optional<Game> LoadGame(Database &db, const QString &name);

// GameIsVL from the table type; IsPick, IsKeno and GameMinDwgsReqd from the type and pools:
// the drawings one depth level of the analysis needs, 20 more than the type's base.
void DeriveKind(Game &game);

// Whether two loads of a lottery describe the same game: every LOTTERIES value that shapes the
// pages and the suggestions is equal (the saved parameters may differ).
bool SameRules(const Game &a, const Game &b);

// Whether the assertion, rejection and limitation filters serve lotteries of `gameType`, and
// whether the limitation deviation does. Digit games (and codes no kind knows) have none.
bool FiltersAvailable(int gameType);
bool DeviationAvailable(int gameType);

} // namespace GameLoader
