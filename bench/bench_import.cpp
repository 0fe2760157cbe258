// How long importing a long CSV file of drawings takes, next to the sqlite3 shell's own
// ".import" of the same file, pass for pass: 100,000 lines "YYYY-MM-DD,n1,…,n6", read,
// checked and stored in a drawing table. The goal is within three times the shell's time.
//
// The shell's ".import" fills a table column by column from the file, so it imports into a
// table of the file's shape (the drawing table's DRAWDATE key and N1 to N6, without
// DRAWTIME, which the file does not hold); the program's import fills the drawing table
// itself, DRAWTIME included, and checks every date and number on the way.
//
// BM_RefusedLinesPeakMemory imports a file of 1,000,000 lines none of which is stored: each
// has a number that is not a whole number (0), or each is a drawing stored already (1). Its
// memory must stay flat in the file's length; the goal is at most 64 MB of growth.
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "core/Schema.h"
#include "platform/Database.h"
#include "transfer/import/DrawingImporter.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int kLines = BenchSmoke::Size(100000, 1000);

struct CsvFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("drawings.csv"));

    CsvFile()
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QDate first(1750, 1, 1);
        QByteArray text;
        for (int i = 0; i < kLines; ++i) {
            text += first.addDays(i).toString(Qt::ISODate).toLatin1();
            for (int k = 1; k <= 6; ++k)
                text += ',' + QByteArray::number(1 + (i * 7 + k * 11) % 49);
            text += '\n';
        }
        file.write(text);
    }
};

CsvFile &csv()
{
    static CsvFile f;
    return f;
}

// The shell's table: the file's shape, the drawing table's key.
void createShellTable(const QString &path)
{
    Database db;
    db.Connect(path);
    db.SQLExecute(QStringLiteral("drop table if exists L000"));
    db.SQLExecute(QStringLiteral("create table L000 (DRAWDATE text primary key, N1 integer, N2 integer, "
                                 "N3 integer, N4 integer, N5 integer, N6 integer)"));
    db.Commit();
}

ImportTarget benchTarget()
{
    ImportTarget target;
    target.name = QStringLiteral("Bench Lotto");
    target.table = QStringLiteral("L000");
    target.drawTime = QStringLiteral("2100");
    target.numbersDrawn = 6;
    target.minPool = 1;
    target.maxPool = 49;
    return target;
}

double secondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Each iteration imports the file with the program and then with the shell, so that both
// passes meet the same machine load and a busy spell cannot favour one of them. The time
// shown is the program's; the counters give the shell's and the ratio between them.
void BM_ImportCsvBesideShell(benchmark::State &state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    QTemporaryDir dir;
    Database db;
    db.Connect(dir.filePath(QStringLiteral("bench.rsd")));
    const QString shellPath = dir.filePath(QStringLiteral("shell.rsd"));
    const ImportTarget target = benchTarget();
    ImportSettings settings;
    settings.delimited = {5, QStringLiteral("-"), QStringLiteral(","), QStringLiteral(",")};
    double programSeconds = 0;
    double shellSeconds = 0;
    for (auto _ : state) {
        db.SQLExecute(QStringLiteral("drop table if exists L000"));
        Schema::createDrawingTable(db, target.table, target.numbersDrawn);
        db.Commit();
        QFile file(csv().path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the file cannot be read");
            break;
        }
        QElapsedTimer timer;
        timer.start();
        DrawingImporter importer(db, target);
        const ImportOutcome outcome = importer.run(file, settings);
        const double program = secondsSince(timer);
        if (outcome.stored != kLines) {
            state.SkipWithError("not every line was stored");
            break;
        }

        createShellTable(shellPath);
        QProcess process;
        timer.start();
        process.start(shell, {shellPath, QStringLiteral(".import --csv %1 L000").arg(csv().path)});
        process.waitForFinished(-1);
        const double shellPass = secondsSince(timer);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError(process.readAllStandardError().constData());
            break;
        }
        state.SetIterationTime(program);
        programSeconds += program;
        shellSeconds += shellPass;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    if (shellSeconds > 0) {
        state.counters["sqlite3_ms"] =
            benchmark::Counter(shellSeconds * 1000, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = programSeconds / shellSeconds;
    }
}

void BM_RefusedLinesPeakMemory(benchmark::State &state)
{
    const bool alreadyStored = state.range(0) == 1;
    const int lines = BenchSmoke::Size(1000000, 2000);
    constexpr int kStored = 1000; // the drawings stored before, whose dates the second file repeats
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("refused.csv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the file cannot be written");
            return;
        }
        const QDate first(1990, 1, 1);
        QByteArray text;
        for (int i = 0; i < lines; ++i) {
            text += first.addDays(alreadyStored ? i % kStored : i).toString(Qt::ISODate).toLatin1();
            text += alreadyStored ? ",1,2,3,4,5,6\n" : ",1,2,3.5,4,5,6\n";
            if (text.size() > (1 << 20)) {
                file.write(text);
                text.clear();
            }
        }
        file.write(text);
    }
    Database db;
    db.Connect(dir.filePath(QStringLiteral("bench.rsd")));
    const ImportTarget target = benchTarget();
    ImportSettings settings;
    settings.delimited = {5, QStringLiteral("-"), QStringLiteral(","), QStringLiteral(",")};
    const auto fill = [&] {
        db.SQLExecute(QStringLiteral("drop table if exists L000"));
        Schema::createDrawingTable(db, target.table, target.numbersDrawn);
        for (int i = 0; alreadyStored && i < kStored; ++i)
            db.SQLExecute(QStringLiteral("insert into L000 values (?, '2100', 1, 2, 3, 4, 5, 6)"),
                          {QDate(1990, 1, 1).addDays(i).toString(Qt::ISODate)});
        db.Commit();
    };
    fill();
    const CasePeakMemory memory;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the file cannot be read");
            break;
        }
        DrawingImporter importer(db, target);
        const ImportOutcome outcome = importer.run(file, settings);
        if (outcome.notStored() != lines || outcome.stored != 0) {
            state.SkipWithError("a line was stored, or not counted");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
    memory.report(state);
}

} // namespace

BENCHMARK(BM_RefusedLinesPeakMemory)
    ->ArgName("already_stored")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_ImportCsvBesideShell)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(BenchSmoke::Seconds(4.0));
BENCHMARK_MAIN();
