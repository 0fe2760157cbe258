/*
 * Turns the analysis lists into the data of a line or a bar chart. The line chart takes its points
 * from the drawings and its scale from one summary row, found by the caption. Cells are read by
 * position, so both depend on the column order of the lists.
 */
#include "analysis/ChartData.h"

#include "platform/NumberFormat.h"

namespace ChartData {

namespace {

// A summary cell ("1,234.500") as a number; 0 when it is none.
float summaryValue(const QStringList &row, int column)
{
    return float(CDbl(row.value(column)));
}

QString chartTitle(const QString &lotteryName, const QString &caption)
{
    return lotteryName + QStringLiteral(": ") + caption;
}

} // namespace

LineChartData LineChart(const QString &lotteryName, const QString &caption, int column,
                        const AnalysisTable &drawings, const AnalysisTable &summary,
                        const std::function<QString(const QString &)> &dateLabel)
{
    LineChartData data;
    data.title = chartTitle(lotteryName, caption);
    data.labels.reserve(drawings.rows.size());
    data.values.reserve(drawings.rows.size());
    for (qsizetype row = 0; row < drawings.rows.size(); ++row) {
        data.labels.append(dateLabel(drawings.rows.cell(row, 0)));
        // One label and one value are added per drawing, which keeps the two lists in step.
        data.values.append(SaturatedInt(Val(drawings.rows.cell(row, column))));
    }
    // Only the first 14 summary rows are searched, so a caption further down leaves the scale
    // unset by this loop.
    const int searched = std::min<int>(14, int(summary.rows.size()));
    for (int r = 0; r < searched; ++r) {
        const QStringList row = summary.rows.texts(r);
        if (row.value(0).compare(caption, Qt::CaseInsensitive) != 0)
            continue;
        // A row too short for a column yields an empty text here, not a failed access.
        data.high = summaryValue(row, 2);
        data.low = summaryValue(row, 3);
        data.mean = summaryValue(row, 7);
        data.sd = summaryValue(row, 11);
        // The first row that matches wins; later ones with the same label are ignored.
        break;
    }
    return data;
}

BarChartData BarChart(const QString &lotteryName, const QString &caption, int bars,
                      const AnalysisTable &frequencies)
{
    BarChartData data;
    data.title = chartTitle(lotteryName, caption);
    data.bars = bars;
    for (qsizetype row = 0; row < frequencies.rows.size(); ++row) {
        data.numbers.append(frequencies.rows.cell(row, 0));
        data.counts.append(frequencies.rows.cell(row, 1));
    }
    return data;
}

} // namespace ChartData
