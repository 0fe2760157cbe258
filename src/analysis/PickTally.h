#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Database;

// How often each digit combination of a digit game has been drawn, in exact digit order, and
// when it was last drawn.
struct PickTally
{
    int digits = 0;
    QVector<int> counts;   // by combination, 0 … 10^digits - 1
    QStringList lastDates; // DRAWDATE as stored, "-" for a combination never drawn
    int total = 0;         // drawings counted
    int refused = 0;       // drawings left out: a digit missing or not 0 to 9

    // The digits of a game by its lottery type: 1 (type 16), 2 (15), 3 (3), 4 (4), 5 (10); 0
    // for any other type.
    static int DigitsOf(int lotteryType);
    // "Pick 6", "Pick 7" or "Pick 8" for the types 11, 12 and 13, which the tally does not
    // take (a million combinations and more); empty for any other type.
    static QString RefusedGame(int lotteryType);

    // Reads every drawing of `table` once (in any order: the latest date wins) and counts it.
    // Nothing, with the reason in `error`, when the table name is not valid or the drawings
    // cannot be read.
    static std::optional<PickTally> Count(Database &db, const QString &table, int digits, QString *error);

    // The list rows: combination zero-padded to the digits, tally, last date.
    QVector<QStringList> rows() const;
};
