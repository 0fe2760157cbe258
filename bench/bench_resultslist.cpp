// How long the main window's results list takes to take over a large run: 100,000
// suggestions handed to the list's model in one step, with the list view of the "Projection
// Results" page laying them out and painting its first screen; and the most the count list
// lets a user ask for, 999,999. The model alone is not measured: it takes the run's list
// over without copying it, so the time lies in the view's answer to the new rows.
#include "WidgetBenchmarkMain.h"
#include "main/SuggestionListModel.h"
#include "main/ui/ResultsPage.h"

#include <QListView>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QStringList suggestions(int count)
{
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1-%2-%3-%4-%5-%6")
                    .arg(1 + i % 44, 2, 10, QLatin1Char('0'))
                    .arg(2 + i % 45, 2, 10, QLatin1Char('0'))
                    .arg(3 + i % 46, 2, 10, QLatin1Char('0'))
                    .arg(4 + i % 47, 2, 10, QLatin1Char('0'))
                    .arg(5 + i % 48, 2, 10, QLatin1Char('0'))
                    .arg(6 + i % 43, 2, 10, QLatin1Char('0'));
    return list;
}

void BM_FillResultsList(benchmark::State &state)
{
    const QStringList list = suggestions(int(state.range(0)));
    ResultsPage page;
    page.resize(750, 520);
    page.show();
    for (auto _ : state) {
        page.suggestionModel->setSuggestions(list);
        page.listSuggestions->doItemsLayout();
        page.listSuggestions->viewport()->repaint();
        state.PauseTiming();
        page.clearSuggestions();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillResultsList)->Arg(100000)->Arg(999999)->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN()
