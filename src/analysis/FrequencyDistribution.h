#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

// The frequency page's figures: how often each pool number was drawn in the analysed columns,
// the summary of those counts and the share of the drawings on each weekday.
namespace FrequencyDistribution {

// Adds the numbers of one drawing's analysed columns to `counts`, whose entry i counts the
// number `firstNumber` + i; numbers outside the pool are not counted.
void Tally(std::span<const int> numbers, int firstNumber, QList<int> &counts);

// The rows of the frequency list: number, count and the count's share of all counted numbers
// in "#.0" (.0 when nothing was counted).
QList<QStringList> Rows(int firstNumber, const QList<int> &counts);

// The fourteen parameter names of the summary list, "Sum" to "Variance (Standard Population
// Deviation)".
QStringList SummaryNames();
// Their values for `counts`, in the same order. Statistics that need more counts than there
// are (a pool of fewer than three numbers for the truncated mean) are the empty text.
QStringList SummaryValues(QList<int> counts);

// The weekday names, Sunday first.
QStringList DayNames();
// How many of the drawing dates ("YYYY-MM-DD") fall on each weekday, Sunday first. A date
// that is no calendar date is not counted.
QList<int> WeekdayTally(std::span<const QString> dates);
// Each weekday's share of all counted drawings in "#.0%" (.0% when there are none).
QStringList WeekdayShares(const QList<int> &tally);

} // namespace FrequencyDistribution
