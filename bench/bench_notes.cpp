// How long the Notes page takes to load a large note: 20 MB of lines, which go in a slice of
// lines at a time with the event loop turning (the total is the wait for the last line; the
// window answers between slices, and the longest slice is reported as "longest_slice_ms"),
// and one line of a megabyte without a blank, which goes in as one piece; and a note of 200 MB,
// past the size the page asks about first: kept in its file ("show" 0), or shown all the same.
// And how long a paste of 40 MB of lines holds the window ("longest_gap_ms", the time the event
// loop did not turn) and takes in all: it goes in a slice at a time, as a note loads.
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "EventLoopGap.h"
#include "WidgetBenchmarkMain.h"
#include "main/Game.h"
#include "main/ui/NotesPage.h"
#include "platform/Locations.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QByteArray note(qsizetype megabytes, bool oneLine)
{
    if (oneLine)
        return "Joe's page:\n" + QByteArray(megabytes * 1024 * 1024, 'x') + "\n";
    const QByteArray line = "Drawn on Friday: 03-17-22-38-41-45, and the week before 05-09-12-30-33-47.\n";
    return line.repeated(megabytes * 1024 * 1024 / line.size());
}

Game joesLotto()
{
    Game lottery;
    lottery.GameName = QStringLiteral("Joe's Lotto");
    lottery.GameTable = QStringLiteral("L001");
    return lottery;
}

void showPage(NotesPage &page)
{
    page.resize(750, 520);
    page.show();
}

void BM_LoadLargeNote(benchmark::State &state)
{
    TempEnvironment env;
    ScopedPrompter prompter;
    const QString path = QDir(Locations::dataFolder()).filePath(QStringLiteral("Notes/L001.txt"));
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(note(state.range(0), state.range(1) != 0)) < 0)
        state.SkipWithError("the note file could not be written");
    file.close();
    NotesPage page;
    showPage(page);
    const Game lottery = joesLotto();
    qint64 longestSlice = 0;
    const CasePeakMemory memory;
    for (auto _ : state) {
        QElapsedTimer slice;
        slice.start();
        if (state.range(2) != 0)
            prompter->queueAnswer(Answer::Action);
        page.setGame(lottery);
        longestSlice = std::max(longestSlice, slice.elapsed());
        while (page.isLoadingNote()) {
            slice.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longestSlice = std::max(longestSlice, slice.elapsed());
        }
        page.txtNotes->viewport()->repaint();
        state.PauseTiming();
        page.clearGame();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_slice_ms"] = double(longestSlice);
    memory.report(state);
}
BENCHMARK(BM_LoadLargeNote)
    ->ArgNames({"MB", "oneLine", "show"})
    ->Args({20, 0, 0})
    ->Args({1, 1, 0})
    ->Args({200, 0, 0})
    ->Args({200, 0, 1})
    ->Iterations(BenchSmoke::Iterations(2))
    ->Unit(benchmark::kMillisecond);

void BM_PasteLargeNote(benchmark::State &state)
{
    TempEnvironment env;
    ScopedPrompter prompter;
    NotesPage page;
    showPage(page);
    page.setGame(joesLotto());
    const QByteArray text = note(BenchSmoke::Size<qsizetype>(state.range(0), 1), false);
    QApplication::clipboard()->setText(QString::fromUtf8(text));
    qint64 longestGap = 0;
    for (auto _ : state) {
        QElapsedTimer gap;
        gap.start();
        page.txtNotes->setFocus();
        page.txtNotes->paste(); // what Ctrl+V and the menu's Paste do
        longestGap = std::max(longestGap, LongestGapWhile([&] { return page.isPasting(); }, gap));
        page.txtNotes->viewport()->repaint();
        if (page.txtNotes->document()->isEmpty() || !page.btnSaveNotes->isEnabled())
            state.SkipWithError("the paste did not go in");
        state.PauseTiming();
        page.txtNotes->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = double(longestGap);
}
BENCHMARK(BM_PasteLargeNote)
    ->ArgNames({"MB"})
    ->Args({40})
    ->Iterations(BenchSmoke::Iterations(2))
    ->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN()
