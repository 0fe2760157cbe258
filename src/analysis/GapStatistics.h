#pragma once

#include "analysis/CellNumbers.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

struct DrawingHistory;

// The gaps between the drawings in which a number occurs, counted in drawings, and by which
// later drawing (and date) the number should be drawn again: the last incidence plus the average
// gap plus one, two and three standard deviations. Drawings are numbered from 1, the oldest, in DRAWDATE order.
namespace GapStatistics {

// True when the number text is one of the "-"-separated fields of the set text (or the whole
// text when it has no "-"). Texts compare exactly: "07-17" does not hold "7".
bool IsaMember(QStringView set, QStringView number);

// The date of drawing `target`, when drawing `start` took place on the date at the head of
// `startDateText` ("YYYY-MM-DD", a virtual lottery's time after it is ignored): one drawing on
// every day of the weekday mask `drawingDays` (bit 0 Sunday … bit 6 Saturday). A target not
// beyond the start, or a mask without any drawing day, gives the start date itself; a start
// text that holds no date gives nothing.
std::optional<QDate> CalcDrawingDate(int drawingDays, int start, const QString &startDateText, int target);

// For every number from `minNumber` to `maxNumber` (element i for minNumber + i), in one pass
// over the drawings: the drawing numbers (from 1) whose columns `first` to `last` hold it, a
// drawing that holds it twice counted once. The same drawings IsaMember finds in the
// drawings' number texts.
QVector<QVector<int>> IncidencesOf(const DrawingHistory &history, int minNumber, int maxNumber, int first,
                                   int last);

// The figures of one number. With fewer than two incidences there is no interval, and so no
// average, deviation or projection.
struct Figures
{
    int incidences = 0;
    int last = 0;         // drawing number of the latest incidence, 0 when none
    QString lastDateText; // its DRAWDATE as stored
    bool hasIntervals = false;
    float average = 0;                // of the intervals, in single precision
    float deviation = 0;              // population deviation of the intervals, in single precision
    std::array<qint64, 3> drawings{}; // last + average + k deviations, rounded, k = 1, 2, 3
    std::array<QDate, 3> dates{};     // their dates; invalid when they cannot be worked out
};
Figures Compute(const QStringList &dates, const QVector<int> &incidences, int drawingDays);

// The seven fields of the gap record: incidences; last incidence "YYYY-MM-DD"; average and
// deviation in the picture "##,###.000"; the three projected dates "YYYY-MM-DD". Fields that
// cannot be worked out are empty. The cells hold the numbers they show.
CellRow RecordCells(const Figures &figures);
// The texts of RecordCells.
QStringList RecordFields(const Figures &figures);
// The record as one text, the fields joined by TAB.
QString Record(const Figures &figures);

} // namespace GapStatistics
