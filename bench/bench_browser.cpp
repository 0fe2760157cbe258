// The Database Browser over a WHEELS table of many rows: opening it (the three tables read
// for their first records) and the search as the user types a word and deletes it again, one
// search per edit, each off the window thread and ending the one before. For 1,000,000 rows,
// the longest time the window's event loop did not turn ("longest_gap_ms") and the peak
// memory; for 10,000 rows, the time from one keystroke to its record shown.
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "EventLoopGap.h"
#include "WidgetBenchmarkMain.h"

#include "database/ui/frmDataBrowser.h"
#include "database/ui/frmSearch.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

bool addWheels(Database &db, qint64 count)
{
    return db.SQLExecute(
               QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                   "INSERT INTO wheels (wheelname, wheeldesc, numbersdrawn, numbersperwheel, numberoftickets, "
                   "numbersmatch, wheellocation) SELECT printf('Wheel %07d', i), "
                   "printf('%d numbers, %d tickets', 10 + i % 30, i % 97), 3 + i % 4, 10 + i % 30, i % 97, 3, "
                   "printf('Wheels/w%d.txt', i) FROM n"),
               {count}) &&
           db.Commit();
}

frmSearch *openSearch(frmDataBrowser &browser)
{
    browser.tabMain->setCurrentIndex(2);
    browser.bevSearch[2]->click();
    frmSearch *search = browser.search;
    search->popField->setCurrentText(QStringLiteral("WHEELDESC"));
    search->popOrder->setCurrentText(QStringLiteral("WHEELNAME"));
    return search;
}

void BM_SearchKeystrokeOverWheels(benchmark::State &state)
{
    TempEnvironment env;
    FixtureDatabase fx;
    if (!addWheels(fx.db(), state.range(0)))
        state.SkipWithError("the wheels could not be made");
    frmDataBrowser browser;
    browser.setAttribute(Qt::WA_DeleteOnClose, false);
    browser.show();
    frmSearch *search = openSearch(browser);
    // The user types "tickets" and deletes it again: one search per edit.
    const QString word = QStringLiteral("tickets");
    qsizetype length = 0;
    int step = 1;
    for (auto _ : state) {
        length += step;
        if (length == word.size() || length == 0)
            step = -step;
        search->txtSearchTerm->setText(word.left(length));
        while (browser.isSearching())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchKeystrokeOverWheels)->Arg(BenchSmoke::Size(10000, 100))->Unit(benchmark::kMillisecond);

// range(1): 0 opening the browser, 1 then typing seven keys of a term, each searching.
void BM_BrowserAtScale(benchmark::State &state)
{
    TempEnvironment env;
    FixtureDatabase fx;
    if (!addWheels(fx.db(), state.range(0)))
        state.SkipWithError("the wheels could not be made");
    const CasePeakMemory memory;
    qint64 longestGap = 0;
    for (auto _ : state) {
        QElapsedTimer gap;
        gap.start();
        frmDataBrowser browser;
        browser.setAttribute(Qt::WA_DeleteOnClose, false);
        browser.show();
        longestGap = std::max(longestGap, gap.elapsed());
        if (state.range(1) == 0)
            continue;
        frmSearch *search = openSearch(browser);
        for (const QChar key : QStringLiteral("tickets")) {
            gap.restart();
            search->txtSearchTerm->setText(search->txtSearchTerm->text() + key);
            longestGap = std::max(longestGap, gap.elapsed());
        }
        longestGap = std::max(longestGap, LongestGapWhile([&] { return browser.isSearching(); }, gap));
    }
    state.counters["longest_gap_ms"] = double(longestGap);
    memory.report(state);
}
BENCHMARK(BM_BrowserAtScale)
    ->ArgNames({"rows", "search"})
    ->Args({BenchSmoke::Size(1000000, 100), 0})
    ->Args({BenchSmoke::Size(1000000, 100), 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN();
