// How long exporting a long drawing history takes, from the database to the file: 100,000
// drawings of a six-number lottery read, formatted and saved, as a delimited text file, a
// comma-separated file and SQL statements. The goal is under one second for each.
#include "core/Schema.h"
#include "platform/Database.h"
#include "transfer/export/DrawingExport.h"
#include "transfer/export/SqlExport.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kDrawings = 100000;

// A database of one drawing table, "L000", with kDrawings drawings on consecutive days.
struct History
{
    QTemporaryDir dir;
    Database db;
    DrawingExport::Lottery lottery;

    History()
    {
        lottery.name = QStringLiteral("Bench Lotto");
        lottery.TabName = QStringLiteral("L000");
        lottery.PoolSize = 6;
        lottery.FieldSize = 2;
        db.Connect(dir.filePath(QStringLiteral("bench.rsd")));
        Schema::createDrawingTable(db, lottery.TabName, lottery.PoolSize);
        const QString insert = QStringLiteral(
            "insert into L000 (DRAWDATE, DRAWTIME, N1, N2, N3, N4, N5, N6) values (?, ?, ?, ?, ?, ?, ?, ?)");
        const QDate first(1750, 1, 1);
        for (int i = 0; i < kDrawings; ++i) {
            QVariantList values = {first.addDays(i).toString(Qt::ISODate), QStringLiteral("2100")};
            for (int k = 1; k <= 6; ++k)
                values << 1 + (i * 7 + k * 11) % 49;
            db.SQLExecute(insert, values);
        }
        db.Commit();
    }
};

History &history()
{
    static History h;
    return h;
}

void report(benchmark::State &state, const DrawingExport::Result &result)
{
    if (!result.ok || result.lines != kDrawings)
        state.SkipWithError(result.error.isEmpty() ? "wrong line count" : qPrintable(result.error));
}

// The reading alone, which every export shares.
void BM_ReadDrawings(benchmark::State &state)
{
    History &h = history();
    QString error;
    for (auto _ : state) {
        const auto rows = DrawingExport::DrawingRows::open(h.db, h.lottery, &error);
        int count = 0;
        while (rows && rows->next()) {
            benchmark::DoNotOptimize(rows->text(0));
            benchmark::DoNotOptimize(rows->integer(7));
            ++count;
        }
        if (count != kDrawings)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kDrawings);
}
BENCHMARK(BM_ReadDrawings)->Unit(benchmark::kMillisecond);

// Form 0 the delimited text, 1 the comma-separated file, 2 SQL statements with column names
// and drawing times.
void BM_Export(benchmark::State &state)
{
    History &h = history();
    const int form = int(state.range(0));
    DrawingExport::TextOptions text;
    if (form == 1) {
        text.layout.dateNumberSeparator = text.layout.numberSeparator = QStringLiteral(",");
        text.numbersAsIntegers = true;
    }
    SqlExport::Options sql;
    sql.tableName = h.lottery.TabName;
    sql.includeColumnNames = true;
    sql.includeDrawTime = true;
    const QString path = h.dir.filePath(QStringLiteral("bench.out"));
    for (auto _ : state)
        report(state, form == 2 ? SqlExport::ExportSql(h.db, h.lottery, sql, path)
                                : DrawingExport::ExportText(h.db, h.lottery, text, path));
    state.SetItemsProcessed(state.iterations() * kDrawings);
}
BENCHMARK(BM_Export)->ArgName("form")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
