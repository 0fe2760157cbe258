#pragma once

#include "analysis/CellNumbers.h"
#include "analysis/CellReader.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <span>

// The summary of one statistic column of the per-drawing list over all its rows: the row of
// the summary list. Each statistic keeps the program's long-standing arithmetic, which users
// compare with earlier printouts: single-precision totals, "High" searched from -1, the
// "Std Dev" of all values but the last, N + 1 as the divisor of the population figures, and
// the mean taken from the total as shown (rounded to three decimals).
namespace ColumnSummary {

// The fourteen row names of the summary list, "Sum" to "Variance (Standard Population
// Deviation)", in the order of the statistic columns they summarise.
QStringList RowNames();
// The fifteen headings of the summary list.
QStringList Headings();

// Each returns the statistic as its cell text; a statistic that needs more values than there
// are is the empty text (the total of no values is .000, the highest -1.000, the odd count 0).
QString CalculateSum(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcHigh(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcLow(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcOdd(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcMedian(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcHarmMean(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcTruncMean(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcWinMean(std::span<const double> values, const QLocale &locale = QLocale());
QString CalculateSD(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcVarSD(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcPopSD(std::span<const double> values, const QLocale &locale = QLocale());
QString CalcPopVarSD(std::span<const double> values, const QLocale &locale = QLocale());

// A cell of a statistic column read as a number in the user's locale; empty or no number is 0.
double CellNumber(const QString &text, const QLocale &locale = QLocale());

// The fifteen cells of one summary row: `name`, then the statistics of `values`, each holding
// the number it shows. Range and arithmetic mean are taken from the texts of the total, high
// and low cells as written.
CellRow Row(const QString &name, std::span<const double> values, const QLocale &locale = QLocale());

} // namespace ColumnSummary
