// Import of a version 7 database of 20 lotteries with 5,000 drawings each (100,000 drawings)
// into an empty database, each lottery one transaction, as the Import v7 Database window runs
// it on its worker. The goal is within two seconds.
#include "BenchSmoke.h"
#include "CoreBenchmarkMain.h"
#include "core/Schema.h"
#include "database/OldDatabaseImport.h"
#include "platform/Database.h"
#include "platform/Worker.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int kLotteries = BenchSmoke::Size(20, 3);
const int kDrawings = BenchSmoke::Size(5000, 100);

// Members initialise in order of declaration, so the directory must stay above the path that is
// made from it. The directory and the file in it go when the object is destroyed.
struct OldFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("QV7_DATABASE.rsd"));

    OldFile()
    {
        Database db;
        db.Connect(path);
        db.SQLExecute(Schema::createLotteries());
        for (int l = 0; l < kLotteries; ++l) {
            // The number is padded to three digits, so lottery 7 gets L007, which serves as both
            // its table name and its LOTID.
            const QString table = QStringLiteral("L%1").arg(l, 3, 10, QLatin1Char('0'));
            db.SQLExecute(
                QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, "
                               "LOTTERYTYPE, DRAWINGDAYS, DRAWTIME, MINPOOLNUMBER, MAXPOOLNUMBER, "
                               "MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1, MINBONUSPOOLNUMBER2, "
                               "MAXBONUSPOOLNUMBER2, FIELDSIZE, NUMBERSDRAWN, NUMBERSPLAYED, UPDATED, "
                               "CHECKNUMBERS, FLAG1, FLAG2, FLAG3) "
                               "values (?, ?, ?, 'L', 0, 127, '2100', 1, 49, 0, 0, 0, 0, 2, 6, 6, 0, "
                               "0, 0, 0, 0)"),
                {table, table, QStringLiteral("Lottery %1").arg(l)});
            Schema::createDrawingTable(db, table, 6);
            // A table name cannot be a bound parameter, so it goes into the text, and each lottery
            // prepares one statement that its drawings reuse after a reset.
            auto insert = Statement::Prepare(
                db, QStringLiteral("insert into %1 values (?, '2100', ?, ?, ?, ?, ?, ?)").arg(table));
            for (int i = 0; i < kDrawings; ++i) {
                // Consecutive days from 1 January 1990 give each drawing of a lottery a date of
                // its own.
                insert->Bind(1, QDate(1990, 1, 1).addDays(i).toString(Qt::ISODate));
                // Parameter 1 is the date and the draw time is a literal, so the numbers take
                // parameters 2 to 7. The first drawing of lottery 0 gets 1, 12, 23, 34, 45 and 7;
                // the steps of 11 keep the six distinct modulo 49.
                for (int k = 0; k < 6; ++k)
                    insert->Bind(k + 2, 1 + (i * 7 + k * 11 + l) % 49);
                insert->Next();
                insert->Reset();
            }
        }
        db.Commit();
        db.Close();
    }
};

void BM_ImportV7(benchmark::State &state)
{
    // Static, because the benchmark library may call this function several times while it settles
    // the iteration count; the old file is then built only once.
    static OldFile old;
    const QString target = old.dir.filePath(QStringLiteral("QV8_DATABASE.rsd"));
    for (auto _ : state) {
        state.PauseTiming();
        // SQLite's side files go with the database, since a write-ahead log left behind could be
        // taken for part of the new file.
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(target + QLatin1String(suffix));
        Database db;
        db.Connect(target);
        db.SQLExecute(Schema::createLotteries());
        db.Commit();
        StopToken stop;
        state.ResumeTiming();
        const OldDatabaseImport::Outcome outcome = OldDatabaseImport::Run(db, old.path, {}, stop);
        // A lottery that did not come over would shorten the work and flatter the time, so the
        // count is checked too; without a refusal the general error gives the reason.
        if (outcome.added != kLotteries || !outcome.refusals.isEmpty()) {
            const QString why =
                outcome.refusals.isEmpty() ? outcome.error : outcome.refusals.constFirst().reason;
            state.SkipWithError(qPrintable(QStringLiteral("not every lottery came over: ") + why));
        }
    }
    // Items are drawings, 100,000 an iteration at the full sizes.
    state.SetItemsProcessed(state.iterations() * kLotteries * kDrawings);
}

} // namespace

BENCHMARK(BM_ImportV7)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSmoke::Seconds(2.0));

QV_CORE_BENCHMARK_MAIN()
