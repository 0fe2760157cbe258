// How long the Vistrel window's outputs take for a long history: the line chart of 20,000
// drawings drawn into the chart picture (goal: under 50 ms), and the data display of 20,000
// rows exported as a workbook, built and saved (goal: within two seconds).
#include "WidgetBenchmarkMain.h"
#include "analysis/AnalysisOutput.h"
#include "analysis/ChartData.h"
#include "analysis/VistrelCharts.h"
#include "spreadsheet/ExcelExporterWorkbook.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

constexpr int kDrawings = 20000;

// A 6/49 history: date, six numbers and fifteen statistics per drawing, as the data display
// shows them.
AnalysisTable dataDisplay()
{
    AnalysisTable table;
    table.headings << QStringLiteral("Date ");
    for (int n = 1; n <= 6; ++n)
        table.headings << QStringLiteral("N%1").arg(n);
    for (const char *h :
         {"Sum", "High", "Low", "Range", "Odd", "Median", "Arith Mean", "Harm Mean", "Trunc Mean", "Win Mean",
          "Std Dev", "Var (SD)", "Pop (SD)", "Var (Pop SD)", "Geo Mean"})
        table.headings << QString::fromLatin1(h);
    const QDate first(1960, 1, 2);
    for (int i = 0; i < kDrawings; ++i) {
        // Three days apart, 20,000 dates run from 1960 into 2124; the year keeps four digits,
        // which the chart labels' fixed offsets rely on.
        QStringList row{first.addDays(i * 3).toString(Qt::ISODate)};
        int sum = 0;
        for (int n = 0; n < 6; ++n) {
            // Row 0 gives 1, 12, 23, 34, 45 and 7. The multiples of 11 leave different remainders
            // by 49, so the six numbers of a row are distinct, though not sorted. The pattern
            // repeats every seven rows.
            const int number = 1 + (i * 7 + n * 11) % 49;
            sum += number;
            row << QString::number(number);
        }
        // Only the sum follows the row's numbers; High, Low, Range, Odd and Median are the same
        // text in every row.
        row << QString::number(sum) << QStringLiteral("44") << QStringLiteral("3") << QStringLiteral("41")
            << QStringLiteral("3") << QStringLiteral("24.5");
        // Fills the nine columns from Arith Mean to Geo Mean with the mean plus 0 to 8: row 0,
        // with a sum of 122, gives 20.333 to 28.333.
        for (int s = 0; s < 9; ++s)
            row << QString::number(sum / 6.0 + s, 'f', 3);
        table.rows << row;
    }
    return table;
}

AnalysisTable summaryOf(const AnalysisTable &data)
{
    AnalysisTable summary;
    // Fixed figures for a 6/49 sum: 279 is 44 to 49 added up, 21 is 1 to 6, and 150 is six times
    // the average number 25. The empty cells keep the others in their columns.
    summary.rows << QStringList{QStringLiteral("Sum"),
                                QString(),
                                QStringLiteral("279.000"),
                                QStringLiteral("21.000"),
                                QString(),
                                QString(),
                                QString(),
                                QStringLiteral("150.000"),
                                QString(),
                                QString(),
                                QString(),
                                QStringLiteral("32.500")};
    Q_UNUSED(data);
    return summary;
}

void BM_LineChartOfDrawings(benchmark::State &state)
{
    const AnalysisTable data = dataDisplay();
    const AnalysisTable summary = summaryOf(data);
    const auto label = [](const QString &date) {
        // Cuts an ISO date by position: "1960-01-02" becomes "01/02/60".
        return date.mid(5, 2) + u'/' + date.mid(8, 2) + u'/' + date.mid(2, 2);
    };
    // Column 7, counted from zero, is Sum, after the date and the six numbers. The chart data is
    // made before the loop, so only the drawing is timed.
    const LineChartData chart =
        ChartData::LineChart(QStringLiteral("Lotto 6/49"), QStringLiteral("Sum"), 7, data, summary, label);
    const ChartLook look;
    for (auto _ : state) {
        const QImage picture = LineChartPicture(QSize(486, 198), chart, look);
        // Uses the picture's pixels, so that the compiler cannot drop the drawing as unused work.
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kDrawings);
}
BENCHMARK(BM_LineChartOfDrawings)->Unit(benchmark::kMillisecond);

// From the list's rows to the picture: the chart's data is gathered anew at each drawing.
void BM_LineChartWithItsData(benchmark::State &state)
{
    const AnalysisTable data = dataDisplay();
    const AnalysisTable summary = summaryOf(data);
    const auto label = [](const QString &date) {
        return date.mid(5, 2) + u'/' + date.mid(8, 2) + u'/' + date.mid(2, 2);
    };
    const ChartLook look;
    for (auto _ : state) {
        // Gathered inside the loop, unlike in BM_LineChartOfDrawings; the difference between the
        // two times is the cost of gathering.
        const LineChartData chart = ChartData::LineChart(QStringLiteral("Lotto 6/49"), QStringLiteral("Sum"),
                                                         7, data, summary, label);
        const QImage picture = LineChartPicture(QSize(486, 198), chart, look);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kDrawings);
}
BENCHMARK(BM_LineChartWithItsData)->Unit(benchmark::kMillisecond);

void BM_ExportDataDisplay(benchmark::State &state)
{
    const AnalysisTable data = dataDisplay();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lotto Data Display.xls"));
    ExportOptions options;
    options.lotteryName = QStringLiteral("Lotto 6/49");
    options.moment = QDateTime::currentDateTime();
    for (auto _ : state) {
        // Building the workbook is timed together with its save; the table itself is made once,
        // before the loop. Every pass saves to the same path in the temporary directory, which is
        // removed when `dir` goes out of scope.
        const auto workbook = AnalysisOutput::Workbook(data, options);
        if (!workbook->Save(path))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kDrawings);
}
BENCHMARK(BM_ExportDataDisplay)->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN()
