#pragma once

#include <QStringList>

class Database;

// The lottery names that pickers and choosers offer, read from LOTTERIES on the shared
// connection by the one reader (LotteryRow::ReadAll) and sorted by name (upper and lower case
// alike): the lotteries of the kinds and games asked for, and every row the reader refuses,
// which the command it is chosen for refuses in turn with the reader's reason. Built-in
// lotteries count at most 64: the first 64 the database returns. LOTTERIES that cannot be read,
// or no connection, throws NilObjectException for the caller's Trap.
namespace GlobalModule {

// The most built-in lotteries that any list shows (and the setup wizard allows).
constexpr int MaxBuiltInLotteries = 64;
// Row 0 of every lottery list: no lottery chosen.
inline QString LotteryPlaceholder() { return QStringLiteral("(Select lottery from this list)"); }

// True for the lotto-type codes 0, 1, 2, 5, 6, 7, 8, 9 and 14 (standard, bonus-ball, keno and
// extra-number games); false for the digit games and any other code.
bool IsLotto(int lotteryType);
// True for the digit ("pick") games 3, 4, 10, 11, 12, 13, 15 and 16.
bool IsDigitGame(int lotteryType);

enum class LotteryGames { All, Lotto, Digit };

// Names of the lotteries of the given kinds and games. The 64 cap applies to the built-in
// rows read, before the game test.
QStringList LotteryNames(bool builtInAndHandDefined, bool virtuals, LotteryGames games);

QStringList SelLotteryNames();    // built-in and hand-defined lotteries
QStringList SelAllLotteryNames(); // the same and virtual lotteries
QStringList SelLottoNames();      // built-in and hand-defined lotteries of the lotto types
// The main window's chooser: every lottery (at most 64 built-in ones), damaged ones included.
QStringList MainWindowLotteryNames();
// The names of the rows of LOTTERIES in the table's order; empty without a database or when
// LOTTERIES cannot be read. A statement or a script run after which they differ added, removed
// or renamed a lottery, and the main window lists its lotteries afresh.
QStringList StoredLotteryNames(Database *db);

// The lottery chooser's modes: 1 lotto-type lotteries that are not virtual, 2 digit games
// that are not virtual, 3 all lotteries that are not virtual, 4 virtual lotteries, 5
// lotto-type lotteries including virtual ones, 6 digit games including virtual ones, 7 all
// lotteries. Any other mode lists nothing.
QStringList ChooserLotteryNames(int mode);

} // namespace GlobalModule
