#pragma once

#include <QString>
#include <QStringList>

// The lines of the winning-number checker as the user gives them (typed, pasted, loaded or
// filled in from the drawings) turned into the plain form the matchers read: the numbers of
// the line as decimal digit runs, leading zeros kept, joined by "-".
namespace CheckLines {

// The first `limit` numbers of `line`. Every run of other characters between two numbers is
// one separator and whatever stands before the first number falls away, so dates after a
// drawing and set-text marks such as " BB:" vanish; the first "b1" and "b2" (any case) are
// bonus marks, not numbers. A line without digits gives the empty text.
QString FixNumbers(const QString &line, int limit);

inline QString FixNumbersDrawn(const QString &line, int numbersDrawn)
{
    return FixNumbers(line, numbersDrawn);
}
inline QString FixNumbersPlayed(const QString &line, int numbersPlayed)
{
    return FixNumbers(line, numbersPlayed);
}

// The lines of a text area that the check takes, in order: `text` cut at CR LF, CR or LF. A
// line is taken when it is longer than `count` characters (room for `count` numbers and their
// separators) or when it is complete all the same: it holds `count` digits in a digit game
// ("307" for Pick 3, "7" for Pick 1) or `count` numbers in a lotto game. Empty lines and
// lines too short to hold a set are left out.
QStringList KeptLines(const QString &text, int count, bool digitGame);

} // namespace CheckLines
