// The drawing-date check over 100,000 drawings (20 lotteries with 5,000 drawings each, one
// date in ten invalid): the check alone, and the Check Dates window from Start until its
// report holds every entry and the closing message is shown. The goal is within one second.
#include "BenchLotteries.h"
#include "BenchSmoke.h"
#include "WidgetBenchmarkMain.h"
#include "core/GlobalModule.h"
#include "database/DateCheck.h"
#include "database/ui/frmCheckDatabase.h"
#include "platform/Database.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const int kLotteries = BenchSmoke::Size(20, 3);
const int kDrawings = BenchSmoke::Size(5000, 100);
const int kAll = kLotteries * kDrawings;
const QString kToday = QStringLiteral("2030-01-01");

struct Fixture
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.rsd"));

    Fixture()
    {
        Database db;
        db.Connect(path);
        // Every tenth drawing carries a day its month does not have.
        FillBenchLotteries(db, kLotteries, kDrawings, [](int i) {
            return i % 10 == 9 ? QStringLiteral("%1-02-30").arg(1000 + i) : DailyDrawingDate(i);
        });
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_DateCheck100k(benchmark::State &state)
{
    Database db;
    db.Connect(fixture().path);
    qsizetype reportSize = 0;
    for (auto _ : state) {
        DateCheckRun run(db, kToday);
        const QString report = run.RunAll();
        reportSize = report.size();
        if (run.Errors() != kAll / 10)
            state.SkipWithError("wrong number of invalid dates");
    }
    benchmark::DoNotOptimize(reportSize);
    state.SetItemsProcessed(state.iterations() * kAll);
}

void BM_CheckDatesWindow100k(benchmark::State &state)
{
    auto db = std::make_unique<Database>();
    db->Connect(fixture().path);
    GlobalModule::setDb(std::move(db));
    ScopedPrompter prompter;
    frmCheckDatabase window;
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.btnStart->click();
        while (window.isChecking())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window.repaint();
    }
    if (window.txtResults->blockCount() < kAll / 10)
        state.SkipWithError("the report is not whole");
    GlobalModule::setDb(nullptr);
    state.SetItemsProcessed(state.iterations() * kAll);
}

} // namespace

BENCHMARK(BM_DateCheck100k)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSmoke::Seconds(2.0));
BENCHMARK(BM_CheckDatesWindow100k)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(BenchSmoke::Seconds(2.0));

QV_WIDGET_BENCHMARK_MAIN()
