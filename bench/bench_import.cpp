// How long importing a long CSV file of drawings takes, next to the sqlite3 shell's own
// ".import" of the same file: 100,000 lines "YYYY-MM-DD,n1,…,n6", read, checked and stored
// in a drawing table. The goal is within three times the shell's time.
//
// The shell's ".import" fills a table column by column from the file, so it imports into a
// table of the file's shape (the drawing table's DRAWDATE key and N1 to N6, without
// DRAWTIME, which the file does not hold); the program's import fills the drawing table
// itself, DRAWTIME included, and checks every date and number on the way.
#include "core/Schema.h"
#include "platform/Database.h"
#include "transfer/import/DrawingImporter.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 100000;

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

void BM_ImportCsv(benchmark::State &state)
{
    QTemporaryDir dir;
    Database db;
    db.Connect(dir.filePath(QStringLiteral("bench.rsd")));
    ImportTarget target;
    target.name = QStringLiteral("Bench Lotto");
    target.table = QStringLiteral("L000");
    target.drawTime = QStringLiteral("2100");
    target.numbersDrawn = 6;
    target.minPool = 1;
    target.maxPool = 49;
    ImportSettings settings;
    settings.delimited = {5, QStringLiteral("-"), QStringLiteral(","), QStringLiteral(",")};
    for (auto _ : state) {
        state.PauseTiming();
        db.SQLExecute(QStringLiteral("drop table if exists L000"));
        Schema::createDrawingTable(db, target.table, target.numbersDrawn);
        db.Commit();
        QFile file(csv().path);
        file.open(QIODevice::ReadOnly);
        state.ResumeTiming();
        DrawingImporter importer(db, target);
        const ImportOutcome outcome = importer.run(file, settings);
        if (outcome.stored != kLines)
            state.SkipWithError("not every line was stored");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_SqliteShellImport(benchmark::State &state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shell.rsd"));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Database db;
            db.Connect(path);
            db.SQLExecute(QStringLiteral("drop table if exists L000"));
            db.SQLExecute(QStringLiteral("create table L000 (DRAWDATE text primary key, N1 integer, N2 integer, "
                                         "N3 integer, N4 integer, N5 integer, N6 integer)"));
            db.Commit();
        }
        state.ResumeTiming();
        QProcess process;
        process.start(shell, {path, QStringLiteral(".import --csv %1 L000").arg(csv().path)});
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            state.SkipWithError(process.readAllStandardError().constData());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SqliteShellImport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
