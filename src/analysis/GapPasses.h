#pragma once

#include "analysis/VistrelSource.h"

#include <QString>
#include <QVector>

// One pool of a lottery as the gap analysis walks it: its numbers and the drawing columns in
// which they are looked for. A lottery's passes, in order, are its main numbers, then its
// bonus numbers (and, for two separate bonus pools, the second pool), or for a digit game its
// ball positions.
struct GapPass
{
    QString choice;   // the text that offers the pass: "Main numbers", "Ball position #: 2", …
    QString rowType;  // the report's "Type" cell: "Number", "Bonus number", "Ball 2...", …
    QString itemText; // what a single-number choice shows before the number: "", "Bonus number: ", …
    int minNumber = 0;
    int maxNumber = 0;
    int firstColumn = 1;
    int lastColumn = 1;
    // What the full report's status line says while it works on the pass: `passStatus` once
    // as the pass begins ("Analyzing ball #2"), `numberStatus` for each number, its "%1" the
    // number ("Analyzing Number %1..."). Either may be empty.
    QString passStatus;
    QString numberStatus;
    // What the Gaussian predictor's status line says for each number, its "%1" the number
    // ("Analyzing number %1"); empty for a ball position.
    QString predictorStatus;
};

// The passes of `lottery`:
//   digit games: one per ball position p, the digits in column p alone;
//   other lotteries: the main numbers in the main columns; then for type 1 bonus pool 1 in
//   the bonus column; for type 5 (two balls from one pool) bonus pool 1 in both bonus columns;
//   for type 2 (two pools) bonus pool 1 in the first bonus column and bonus pool 2 in the
//   second. The extra numbers of types 7, 8, 9 and 14 count as main numbers.
QVector<GapPass> GapPasses(const VistrelSource::Lottery &lottery);

// Bonus balls per drawing: 1 for type 1, 2 for types 2 and 5, else 0.
int BonusCount(int lotteryType);
// The leading drawing columns that hold main numbers: all but the bonus balls, so the extra
// numbers of types 7, 8, 9 and 14 and every number of a keno drawing count as main numbers.
int MainCount(const VistrelSource::Lottery &lottery);
