#pragma once

#include <QString>
#include <QStringList>

struct Game;

// The checks of a drawing typed into the entry form before it is stored. Each returns the
// messages it finds, in the order the user sees them; no message means the check passed.
// A box's value is its text read as a number ("07" and "7" are both 7); messages quote the
// text as typed.
namespace DrawingValidation {

// Trailing boxes that hold bonus balls: left out of the main-pool and duplicate checks.
int BonusBoxes(int lotteryType);

// Every number against its pool: the first main number below the main pool, the first
// above it, then the bonus balls against their bonus pools.
QStringList RangeMessages(const Game &game, const QStringList &boxes);

// A lottery of type 5 draws both bonus balls from one pool: they must differ.
QStringList BonusBallMessages(const Game &game, const QStringList &boxes);

// One message for each further occurrence of a value among the numbers that must differ,
// smallest value first.
QStringList DuplicateMessages(const Game &game, const QStringList &boxes);

QString DateMissingMessage();
// Asked before a drawing dated after today is stored; `longDate` is the date in words.
QString FutureDateQuestion(const QString &longDate);
QString VirtualEntryRefusal();
QString VirtualDeleteRefusal();
// The question that follows failed range messages: the lottery's rules may have changed.
QString EditLotteryQuestion();

} // namespace DrawingValidation
