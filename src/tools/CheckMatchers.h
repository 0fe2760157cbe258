#pragma once

#include <QString>
#include <QStringView>

// What one check compares by: the chosen lottery's shape and the user's settings.
struct CheckRules
{
    int lotteryType = 0;
    int numbersDrawn = 0;  // numbers per drawing, bonus and extra numbers included
    int numbersPlayed = 0; // numbers per played line
    int minimum = 0;       // lotto games: the least main count reported (0 when none is chosen)
    unsigned betKinds = 0; // digit games: bit i set when bet kind i (0 "Straight" ... 9 "Last 3") is ticked
};

// The matchers of the winning-number checker. Each takes one normalised drawn line, one
// normalised played line and the played line's number among the kept lines (from 1), and
// gives the empty text (nothing to report) or one report line ending with a line end.
namespace CheckMatchers {

// Lotto, keno and the extra-number games: the count of common numbers.
QString CheckStdLottery(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber);
// One bonus ball, last in both lines.
QString CheckBon1Lottery(const CheckRules &rules, const QString &drawn, const QString &played,
                         int lineNumber);
// Two bonus balls, last in both lines, compared position by position.
QString CheckBon2Lottery(const CheckRules &rules, const QString &drawn, const QString &played,
                         int lineNumber);
// The digit games: each ticked bet kind that the played digits win.
QString CheckPick34(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber);

// True when `played` holds exactly the characters of `drawn`, each as often, in any order;
// an empty `drawn` wins nothing.
bool IsBoxed(QStringView drawn, QStringView played);

// The matcher of the rules' lottery type; the empty text for a type the checker does not know.
QString Check(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber);

} // namespace CheckMatchers
