// How long the Data Source Editor takes to open a saved web page of a few megabytes, from the
// Load button to the input shown: a page that is one line (shown cut, kept whole) and one of
// lines of ordinary length (shown whole, with the spelling check over it).
#include "WidgetBenchmarkMain.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "transfer/ui/utilities/frmDataSourceEditor.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

QByteArray page(qsizetype bytes, bool oneLine)
{
    const QByteArray cell = "<td class=\"ball\">17</td><td class=\"date\">2026-12-19</td>";
    QByteArray row = "<tr>" + cell.repeated(3) + "</tr>";
    if (!oneLine)
        row += '\n';
    return "<!DOCTYPE html>\n<html><body><table>" + row.repeated(bytes / row.size()) +
           "</table></body></html>\n";
}

void BM_OpenWebPage(benchmark::State &state)
{
    TempEnvironment env;
    ScopedPrompter prompter;
    const QString path =
        env.makeFile(QStringLiteral("page.html"), page(state.range(0) * 1024 * 1024, state.range(1) != 0));
    frmDataSourceEditor window;
    window.show();
    auto *load = window.findChild<QPushButton *>(QStringLiteral("btnOpen"));
    auto *input = window.findChild<QPlainTextEdit *>(QStringLiteral("txtInput"));
    for (auto _ : state) {
        prompter->queueFile(path);
        load->click();
        input->viewport()->repaint();
        QCoreApplication::processEvents(); // the spelling check runs from the event loop
        state.PauseTiming();
        input->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWebPage)
    ->ArgNames({"MB", "oneLine"})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN()
