/*
 * Turns the texts of the entry form's boxes into the messages the user sees when a drawing breaks
 * its lottery's rules. The three checks first cut the boxes to those the lottery uses and read the
 * last ones as bonus balls, as BonusBoxes counts them. They share no state and none calls another,
 * so a caller may run them in any order. The remaining functions return fixed wording, one with a
 * date filled in.
 */
#include "main/DrawingValidation.h"

#include "core/LotteryLists.h"
#include "main/DrawingEntry.h"
#include "main/Game.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace DrawingValidation {

namespace {

const QChar dq = u'"';

int valueOf(const QString &box)
{
    return SaturatedInt(Val(box));
}

// With what "a number", text "57", side "higher", limit "highest" and bound 49 this gives: You
// entered a number ("57") that is higher than the highest number allowed ("49").
QString rangeMessage(const QString &what, const QString &text, const QString &side, const QString &limit,
                     int bound)
{
    return QStringLiteral("You entered ") + what + QStringLiteral(" (") + dq + text + dq +
           QStringLiteral(") that is ") + side + QStringLiteral(" than the ") + limit +
           QStringLiteral(" number allowed (") + dq + QString::number(bound) + dq + QStringLiteral(").");
}

QString lowMain(const QString &text, int bound)
{
    return rangeMessage(QStringLiteral("a number"), text, QStringLiteral("lower"), QStringLiteral("lowest"),
                        bound);
}

QString highMain(const QString &text, int bound)
{
    return rangeMessage(QStringLiteral("a number"), text, QStringLiteral("higher"), QStringLiteral("highest"),
                        bound);
}

// Both bounds of one bonus pool, the upper one first.
void checkBonus(QStringList &messages, const QString &text, int lowest, int highest)
{
    const QString what = QStringLiteral("a bonus ball number");
    if (valueOf(text) > highest)
        messages << rangeMessage(what, text, QStringLiteral("higher"), QStringLiteral("highest"), highest);
    if (valueOf(text) < lowest)
        messages << rangeMessage(what, text, QStringLiteral("lower"), QStringLiteral("lowest"), lowest);
}

// The boxes of the drawing, as many as the form holds for the lottery.
QStringList inUse(const Game &game, const QStringList &boxes)
{
    // The result can be shorter than the lottery's own count when fewer boxes are passed, so
    // callers go by its size and not by the game's.
    return boxes.mid(0, std::min(DrawingEntry::BoxesInUse(game), int(boxes.size())));
}

} // namespace

int BonusBoxes(int lotteryType)
{
    // The callers count these boxes back from the end of the drawing, so a type that gains a bonus
    // ball here also needs its pool check in RangeMessages.
    switch (lotteryType) {
    case 1:
        return 1;
    case 2:
    case 5:
        return 2;
    default:
        return 0;
    }
}

QStringList RangeMessages(const Game &game, const QStringList &boxes)
{
    const QStringList drawing = inUse(game, boxes);
    const int n = int(drawing.size());
    // Negative when there are fewer boxes than bonus balls; the two loops below then do not run.
    const int mains = n - BonusBoxes(game.GameType);
    QStringList messages;
    // Each bound has its own pass that stops at its first hit, so the low message leads even if a
    // high number stands in an earlier box. With a pool of 1 to 49 and boxes 57, 0, 60 the
    // messages name 0 as too low, then 57 as too high; 60 goes unmentioned until 57 is corrected.
    for (int k = 0; k < mains; ++k) {
        if (valueOf(drawing.at(k)) < game.GameMinNumber) {
            messages << lowMain(drawing.at(k), game.GameMinNumber);
            break;
        }
    }
    for (int k = 0; k < mains; ++k) {
        if (valueOf(drawing.at(k)) > game.GameMaxNumber) {
            messages << highMain(drawing.at(k), game.GameMaxNumber);
            break;
        }
    }
    const auto &low = game.GameMinBonusNumber;
    const auto &high = game.GameMaxBonusNumber;
    // The tests on n keep the indexes counted from the end inside the list.
    if (game.GameType == 1 && n >= 1)
        checkBonus(messages, drawing.at(n - 1), low[1], high[1]);
    // Type 2 has a separate pool for each bonus ball, in box order; type 5 below checks both balls
    // against pool 1.
    if (game.GameType == 2 && n >= 2) {
        checkBonus(messages, drawing.at(n - 2), low[1], high[1]);
        checkBonus(messages, drawing.at(n - 1), low[2], high[2]);
    }
    if (game.GameType == 5 && n >= 2) {
        checkBonus(messages, drawing.at(n - 2), low[1], high[1]);
        checkBonus(messages, drawing.at(n - 1), low[1], high[1]);
    }
    return messages;
}

QStringList BonusBallMessages(const Game &game, const QStringList &boxes)
{
    const QStringList drawing = inUse(game, boxes);
    const int n = int(drawing.size());
    // Values are compared, not texts, so "7" and "07" count as the same ball.
    if (game.GameType == 5 && n >= 2 && valueOf(drawing.at(n - 2)) == valueOf(drawing.at(n - 1)))
        return {QStringLiteral("This lottery requires the two bonus balls to be different.")};
    return {};
}

QStringList DuplicateMessages(const Game &game, const QStringList &boxes)
{
    if (GlobalModule::IsDigitGame(game.GameType)) // digits may repeat
        return {};
    const QStringList drawing = inUse(game, boxes);
    const int mains = std::max(int(drawing.size()) - BonusBoxes(game.GameType), 0);
    QList<int> values;
    for (int k = 0; k < mains; ++k)
        values << valueOf(drawing.at(k));
    // A sorted copy brings equal values side by side, while `values` keeps the box order that the
    // lookup of the text below relies on.
    QList<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    QStringList messages;
    // Boxes 07, 12, 7, 7 sort to 7, 7, 7, 12: two neighbours are equal, so two messages come out,
    // both quoting "07", the first box with that value.
    for (int i = 1; i < sorted.size(); ++i) {
        if (sorted.at(i) != sorted.at(i - 1))
            continue;
        // Named as the first box that holds the value shows it.
        const QString &text = drawing.at(values.indexOf(sorted.at(i)));
        messages << QStringLiteral("You entered numbers with duplicate values (") + text +
                        QStringLiteral(").");
    }
    return messages;
}

QString DateMissingMessage()
{
    return QStringLiteral("You need to select the date for this drawing from the Calendar.");
}

QString FutureDateQuestion(const QString &longDate)
{
    return QStringLiteral(
               "The drawing date, %1, lies after today.\n\nStore this drawing under that date all the "
               "same?")
        .arg(longDate);
}

QString VirtualEntryRefusal()
{
    return QStringLiteral("You cannot enter drawings directly into a virtual lottery.\n\n"
                          "You need to enter drawings into the individual members of this virtual lottery.");
}

QString VirtualDeleteRefusal()
{
    return QStringLiteral("You cannot delete drawings directly from a virtual lottery.\n\n"
                          "You need to delete drawings from the individual members of this virtual lottery.");
}

QString EditLotteryQuestion()
{
    return QStringLiteral(
        "If the number you entered is valid, then the lottery must have changed its parameters.\n\n"
        "Would you like to launch the Edit Lottery Settings function to edit this lottery's "
        "settings?");
}

} // namespace DrawingValidation
