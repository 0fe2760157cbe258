// How long a large spreadsheet export takes and how much memory it needs: a long drawing
// history of a keno-sized lottery is 20,000 rows of 37 cells, built in memory and saved in
// one piece; a list of more rows than a worksheet holds is made as it is written. Each case's own peak
// resident size is reported as a counter.
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"
#include "spreadsheet/ListOutput.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 20000;
constexpr int kColumns = 37;

// Row number, date, time and 34 numbers per row; odd rows shaded. With `sharedShade` the
// shaded cells share one style object (as the drawings export does), otherwise each cell's
// own style is changed (as a tool that formats cell by cell does).
std::unique_ptr<ExcelExporterWorkbook> buildWorkbook(bool sharedShade)
{
    auto workbook = std::make_unique<ExcelExporterWorkbook>();
    workbook->Author = QStringLiteral("Quorvane v8");
    const auto sheet = workbook->Sheet(1);
    sheet->Name = QStringLiteral("Bench");
    for (int c = 1; c <= kColumns; ++c)
        sheet->Column(c)->Width = 50;
    auto shade = std::make_shared<ExcelExporterStyle>(0);
    shade->HasBackColor = true;
    shade->BackColor = QColor(0x98, 0xF8, 0x98);
    for (int r = 1; r <= kRows; ++r) {
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        for (int c = 1; c <= kColumns; ++c) {
            const auto cell = row->Cell(c);
            if (c == 2) {
                cell->Text = QStringLiteral("%1/%2/%3").arg(1 + r % 12).arg(1 + r % 28).arg(1960 + r / 365);
            } else {
                cell->Text = QString::number(c == 1 ? r : c == 3 ? 2000 : 1 + (r * c) % 80);
                cell->DataType = QStringLiteral("Number");
            }
            if (r % 2 == 1) {
                if (sharedShade) {
                    cell->setStyle(shade);
                } else {
                    cell->Style()->HasBackColor = true;
                    cell->Style()->BackColor = shade->BackColor;
                }
            }
        }
        sheet->AppendRow(row);
    }
    return workbook;
}

void BM_BuildAndSaveSpreadsheet(benchmark::State &state)
{
    const CasePeakMemory memory;
    const bool sharedShade = state.range(0) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xls"));
    for (auto _ : state) {
        const auto workbook = buildWorkbook(sharedShade);
        if (!workbook->Save(path))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    memory.report(state);
}
BENCHMARK(BM_BuildAndSaveSpreadsheet)->ArgName("sharedShade")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The save alone, of a workbook built once.
void BM_SaveSpreadsheet(benchmark::State &state)
{
    const CasePeakMemory memory;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.xls"));
    const auto workbook = buildWorkbook(true);
    for (auto _ : state)
        if (!workbook->Save(path))
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    memory.report(state);
}
BENCHMARK(BM_SaveSpreadsheet)->Unit(benchmark::kMillisecond);

// A list longer than one worksheet holds (the SQL window's 1,100,000 rows of three cells),
// made row by row as it is written and going on in a second worksheet: the time of the save
// and its memory, which stays that of a few rows.
void BM_SaveListPastOneWorksheet(benchmark::State &state)
{
    const CasePeakMemory memory;
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xls"));
    ListSource source;
    source.rows = rows;
    source.columns = 3;
    source.heading = [](int column) { return QStringLiteral("C%1").arg(column); };
    source.cell = [](int row, int column) {
        return column == 2 ? QStringLiteral("drawn on a Friday")
                           : QString::number(qint64(row + 1) * (column + 1));
    };
    source.number = [](int, int, const QString &text) { return PlainNumberText(text); };
    ExportOptions options;
    options.lotteryName = QStringLiteral("Bench");
    int worksheets = 0;
    for (auto _ : state) {
        const auto workbook = ListWorkbook(source, options);
        if (!workbook->Save(path))
            state.SkipWithError("save failed");
        worksheets = workbook->WorksheetsWritten();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["worksheets"] = worksheets;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    memory.report(state);
}
BENCHMARK(BM_SaveListPastOneWorksheet)
    ->Arg(BenchSmoke::Size(1100000, 2000))
    ->Iterations(BenchSmoke::Iterations(3))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
