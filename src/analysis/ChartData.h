#pragma once

#include "analysis/AnalysisOutput.h"
#include "analysis/VistrelCharts.h"

#include <functional>

// The charts' data as the Vistrel window's lists hold it.
namespace ChartData {

// The line chart of the statistic in column `column` of the per-drawing list `drawings`
// (sorted oldest first). Each drawing is labelled with `dateLabel` of its date (column 0) and
// plots the whole part of the number its cell begins with. The scale comes from the row of
// the summary list labelled `caption`: its High, Low, Arith Mean and Std Dev cells (columns
// 2, 3, 7 and 11); all 0 when no row carries the label.
LineChartData LineChart(const QString &lotteryName, const QString &caption, int column,
                        const AnalysisTable &drawings, const AnalysisTable &summary,
                        const std::function<QString(const QString &)> &dateLabel);

// The bar chart of the frequency list `frequencies` (sorted by number; column 0 the number,
// column 1 its count) for a pool of `bars` numbers.
BarChartData BarChart(const QString &lotteryName, const QString &caption, int bars,
                      const AnalysisTable &frequencies);

} // namespace ChartData
