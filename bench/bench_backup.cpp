// Backup and Restore of a database of 50 lotteries with 5,000 drawings each (250,101 lines),
// next to the sqlite3 shell's ".dump" of the same database and its reading of that dump back
// (".read" into an empty database), measured side by side in one run. The goal is within
// twice the shell's time for each. And a 100,000-row SELECT shown in the SQL Interface's list,
// from Execute until every row is in the list and the window has painted: the goal is within
// one second. And the peak memory of a restore of 2,000,081 lines (40 lotteries of 50,000
// drawings): the goal is 64 MB.
#include "BenchLotteries.h"
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "core/GlobalModule.h"
#include "core/Schema.h"
#include "database/DatabaseReload.h"
#include "database/ui/frmSQL.h"
#include "platform/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int kLotteries = BenchSmoke::Size(50, 3);
const int kDrawings = BenchSmoke::Size(5000, 100);
// What an Export has to report: one for the LOTTERIES table, two for each lottery (its row and its
// drawing table) and one for each drawing. The quick run's 3 lotteries of 100 drawings give 1 + 6
// + 300 = 307.
const int kLines = 1 + 2 * kLotteries + kLotteries * kDrawings;

// The temporary folder and the files that the cases share. dir comes first because the paths below
// are initialised from it, in the order of declaration.
struct Fixture
{
    QTemporaryDir dir;
    QString database = dir.filePath(QStringLiteral("bench.rsd"));
    QString backup = dir.filePath(QStringLiteral("bench.sql"));
    QString dump = dir.filePath(QStringLiteral("shell.sql"));

    Fixture()
    {
        Database db;
        db.Connect(database);
        FillBenchLotteries(db, kLotteries, kDrawings);
        DatabaseReload::Export(db, backup);
    }
};

// Built on the first call and kept until the program ends, so the cases share one database and one
// dump, whichever of them runs first.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Empty when no sqlite3 is on the PATH; the two shell cases then skip instead of failing to start
// a process.
QString shell()
{
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

void BM_Backup(benchmark::State &state)
{
    Database db;
    db.Connect(fixture().database);
    const QString out = fixture().dir.filePath(QStringLiteral("out.sql"));
    for (auto _ : state) {
        const DatabaseReload::Outcome outcome = DatabaseReload::Export(db, out);
        // With a count other than kLines the export did not write the expected data, and its time
        // would not compare with the shell's.
        if (outcome.lines != kLines)
            state.SkipWithError(qPrintable(outcome.error));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ShellDump(benchmark::State &state)
{
    if (shell().isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(fixture().dump);
        process.start(shell(), {fixture().database, QStringLiteral(".dump")});
        // -1 waits without a limit; the default would give up after 30 seconds.
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            state.SkipWithError("the shell's dump failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// A copy of the benchmark database to restore into, so every round replaces the same data.
QString freshCopy()
{
    const QString path = fixture().dir.filePath(QStringLiteral("work.rsd"));
    // QFile::copy does not overwrite, so the old file goes first. A -wal or -shm file left from
    // the last round belongs to the old database, and SQLite could apply it to the new copy.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    QFile::copy(fixture().database, path);
    return path;
}

void BM_Restore(benchmark::State &state)
{
    for (auto _ : state) {
        // Copying and opening the database stay off the clock. db is local to the round, so it is
        // gone before the next freshCopy() replaces its file.
        state.PauseTiming();
        Database db;
        db.Connect(freshCopy());
        state.ResumeTiming();
        const DatabaseReload::Outcome outcome = DatabaseReload::Restore(db, fixture().backup);
        if (outcome.lines != kLines)
            state.SkipWithError(qPrintable(outcome.error));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// A backup of 40 lotteries of 50,000 drawings, written once.
struct LargeBackup
{
    static constexpr int kLargeLotteries = 40;
    QTemporaryDir dir;
    const int drawings = BenchSmoke::Size(50000, 100);
    QString database = dir.filePath(QStringLiteral("large.rsd"));
    QString backup = dir.filePath(QStringLiteral("large.sql"));
    int lines = 0;

    LargeBackup()
    {
        Database db;
        db.Connect(database);
        FillBenchLotteries(db, kLargeLotteries, drawings);
        // The count is kept for the case to check: 1 + 80 + 40 * 50,000 = 2,000,081, or 4,081 in
        // the quick run.
        lines = DatabaseReload::Export(db, backup).lines;
    }
};

void BM_RestorePeakMemory(benchmark::State &state)
{
    static LargeBackup large;
    if (large.lines != 1 + 2 * LargeBackup::kLargeLotteries + LargeBackup::kLargeLotteries * large.drawings) {
        state.SkipWithError("the large backup could not be written");
        return;
    }
    // Made after the large backup, so that the memory used in writing it does not count towards
    // the peak.
    const CasePeakMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        Database db;
        db.Connect(large.database);
        state.ResumeTiming();
        const DatabaseReload::Outcome outcome = DatabaseReload::Restore(db, large.backup);
        if (outcome.lines != large.lines)
            state.SkipWithError(qPrintable(outcome.error));
    }
    state.SetItemsProcessed(state.iterations() * large.lines);
    memory.report(state);
}

void BM_ShellRead(benchmark::State &state)
{
    if (shell().isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    // The dump is there already if BM_ShellDump has run; with a filter that leaves that case out,
    // it is made here, before the clock starts.
    if (!QFile::exists(fixture().dump)) {
        QProcess dump;
        dump.setStandardOutputFile(fixture().dump);
        dump.start(shell(), {fixture().database, QStringLiteral(".dump")});
        dump.waitForFinished(-1);
    }
    const QString path = fixture().dir.filePath(QStringLiteral("shell.rsd"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        QProcess process;
        // The dot command is one argument; the quotes inside it keep a path with spaces together.
        process.start(shell(), {path, QStringLiteral(".read '%1'").arg(fixture().dump)});
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            state.SkipWithError("the shell's read failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_SqlWindowSelect100k(benchmark::State &state)
{
    const int rows = BenchSmoke::Size(100000, 1000);
    QTemporaryDir dir;
    auto db = std::make_unique<Database>();
    db->Connect(dir.filePath(QStringLiteral("window.rsd")));
    db->SQLExecute(
        QStringLiteral("create table BIG (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer, "
                       "N3 integer, N4 integer, N5 integer, N6 integer)"));
    auto insert =
        Statement::Prepare(*db, QStringLiteral("insert into BIG values (?, '0900', ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < rows; ++i) {
        // The key is padded to six digits, 42 as "D000042", and so differs for each row.
        insert->Bind(1, QStringLiteral("D%1").arg(i, 6, 10, QLatin1Char('0')));
        for (int k = 0; k < 6; ++k)
            insert->Bind(k + 2, 1 + (i + k * 7) % 49);
        insert->Next();
        insert->Reset();
    }
    // Lets the statement go while its database is still at hand; insert->Reset() above readies it
    // for the next row instead.
    insert.reset();
    db->Commit();
    GlobalModule::setDb(std::move(db));
    frmSQL window;
    window.show();
    QCoreApplication::processEvents();
    auto *box = window.findChild<QComboBox *>(QStringLiteral("comSQLStatement"));
    auto *execute = window.findChild<QPushButton *>(QStringLiteral("btnExecute"));
    for (auto _ : state) {
        box->setEditText(QStringLiteral("select * from BIG"));
        execute->click();
        // Sleeps until an event arrives instead of spinning; the pass after the loop handles what
        // is still queued, and repaint() paints before the round ends.
        while (window.isRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        window.repaint();
    }
    // Takes the database back out of the module before dir removes the folder that holds its file.
    GlobalModule::setDb(nullptr);
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

// Wall-clock time, as the shell works in a child process whose processor time would not show in
// this one's.
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSmoke::Seconds(2.0));
BENCHMARK(BM_ShellDump)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSmoke::Seconds(2.0));
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSmoke::Seconds(2.0));
// One round only, so that the peak is that of a single restore.
BENCHMARK(BM_RestorePeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ShellRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSmoke::Seconds(2.0));
BENCHMARK(BM_SqlWindowSelect100k)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(BenchSmoke::Seconds(2.0));

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
