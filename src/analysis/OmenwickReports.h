#pragma once

#include "analysis/GapPasses.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct DrawingHistory;

// The Omenwick reports over the drawings since a start date. A run holds, newest drawing
// first, the numbers of one kind (main or bonus) of each drawing in ascending order; every
// report counts from that one run.
struct OmenwickRun
{
    int positions = 0;   // numbers per drawing
    QVector<int> values; // drawing by drawing, newest first; a missing number is -1
    QStringList dates;   // DRAWDATE of each drawing, newest first

    int count() const { return int(dates.size()); }
    int value(int drawing, int position) const { return values.at(drawing * positions + position); }

    // The drawings of `history` dated on or after `startDate` ("YYYY-MM-DD", compared as
    // text), newest first, with the numbers of columns `firstColumn` … `firstColumn` +
    // `positions` - 1 sorted ascending.
    static OmenwickRun Load(const DrawingHistory &history, const QString &startDate, int firstColumn,
                            int positions);
};

// A report: its rows for the list, and the message to show when it found nothing.
struct OmenwickReport
{
    QVector<QStringList> rows;
    QString message;
};

namespace OmenwickReports {

// The numbers the window's reports count in a mode and the drawing columns they look in: the
// main pool in the main columns, or bonus pool 1 in every bonus column (of a two-pool lottery
// too, whose second ball then counts against the first pool). Every report of the mode reads
// this one pass, so the prediction counts the incidences the frequency report counts.
GapPass Pass(const VistrelSource::Lottery &lottery, bool bonus);

enum class NumberOrder { Frequency, MostCommon, LeastCommon, MostOverdue };

// One row per number of the pool `minNumber` … `maxNumber`: number, count, age (the place of
// its newest drawing, 1 for the newest of the run; 0 when the run does not hold it). In number
// order; by count, highest or lowest first; or most overdue first: the numbers the run never
// drew, then by falling age. Equal keys keep number order.
OmenwickReport Numbers(const OmenwickRun &run, int minNumber, int maxNumber, NumberOrder order);

// Groups of numbers that stand next to each other in the sorted drawings: neighbour pairs
// (`size` 2) or triplets (3) of the pool, or with `consecutive` only runs n, n+1(, n+2).
// Rows of group text ("3-12") and count, the most frequent first; ties in group order.
OmenwickReport Groups(const OmenwickRun &run, int minNumber, int maxNumber, int size, bool consecutive);

// The splits of even and odd numbers (0 counts as even): one row per count of even numbers
// from 0 to the run's positions, with the odd count and the number of drawings so split.
OmenwickReport OddsVersusEvens(const OmenwickRun &run);

} // namespace OmenwickReports
