// The SQL window over a result of 1,000,000 rows (a drawing table's nine columns): the query
// itself, then Save and Export of what it shows. Each case gives the longest time the window's
// event loop did not turn ("longest_gap_ms") and its peak memory.
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "DailyHistory.h"
#include "EventLoopGap.h"
#include "WidgetBenchmarkMain.h"

#include "database/ui/frmSQL.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {


// range(0): the rows; range(1): 0 the query alone, 1 then Save, 2 then Export.
void BM_SqlWindow(benchmark::State &state)
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    if (!fx.isValid() || !AddDailyHistory(fx, QStringLiteral("Bench Lotto"), state.range(0))) {
        state.SkipWithError("the table could not be made");
        return;
    }
    frmSQL window;
    window.show();
    auto *statement = window.findChild<QComboBox *>(QStringLiteral("comSQLStatement"));
    auto *execute = window.findChild<QPushButton *>(QStringLiteral("btnExecute"));
    const char *output = state.range(1) == 1 ? "btnSave" : "btnExport";
    const CasePeakMemory memory;
    qint64 longestGap = 0;
    for (auto _ : state) {
        statement->setEditText(QStringLiteral("SELECT * FROM L000 ORDER BY drawdate DESC"));
        QElapsedTimer gap;
        gap.start();
        execute->click();
        longestGap = std::max(longestGap, LongestGapWhile([&] { return window.isRunning(); }, gap));
        if (state.range(1) == 0)
            continue;
        prompter->queueFile(QDir(env.root()).filePath(QStringLiteral("out")));
        gap.restart();
        window.findChild<QPushButton *>(QString::fromLatin1(output))->click();
        longestGap = std::max(longestGap, LongestGapWhile([&] { return window.isSaving(); }, gap));
    }
    if (!prompter->messages().filter(QStringLiteral("error")).isEmpty())
        state.SkipWithError("a statement failed");
    state.counters["longest_gap_ms"] = double(longestGap);
    memory.report(state);
}
BENCHMARK(BM_SqlWindow)
    ->ArgNames({"rows", "output"})
    ->Args({BenchSmoke::Size(1000000, 200), 0})
    ->Args({BenchSmoke::Size(1000000, 200), 1})
    ->Args({BenchSmoke::Size(1000000, 200), 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN()
