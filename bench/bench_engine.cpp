// How long a suggestion run takes: a 6/49 lottery with 5,000 drawings, every filter that
// can hold together with the others on and the deepest analysis; and the candidate matrix of
// a 20-of-80 keno game over seven pools, the largest the engine builds.
#include "core/GlobalModule.h"
#include "core/Schema.h"
#include "engine/CandidateMatrix.h"
#include "engine/SuggestionEngine.h"
#include "platform/Database.h"
#include "platform/Random.h"
#include "platform/Worker.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// A 6/49 lottery "L649" with `drawings` daily drawings of random numbers.
bool createLottery(const QString &path, int drawings)
{
    Database db;
    if (!db.Connect(path) || !db.SQLExecute(Schema::createLotteries()) ||
        !Schema::createDrawingTable(db, QStringLiteral("L649"), 6))
        return false;
    db.SQLExecute(
        QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, LOTTERYTYPE, "
                       "MINPOOLNUMBER, MAXPOOLNUMBER, NUMBERSDRAWN, NUMBERSPLAYED, REJ) "
                       "values ('L649', 'L649', '6/49', 'L', 0, 1, 49, 6, 6, '7,13')"));
    std::mt19937 generator(649);
    std::vector<int> pool(49);
    std::iota(pool.begin(), pool.end(), 1);
    for (int d = 0; d < drawings; ++d) {
        std::shuffle(pool.begin(), pool.end(), generator);
        std::vector<int> numbers(pool.begin(), pool.begin() + 6);
        std::sort(numbers.begin(), numbers.end());
        QVariantList values = {QDate(1990, 1, 1).addDays(d).toString(Qt::ISODate)};
        for (const int n : numbers)
            values << n;
        db.SQLExecute(QStringLiteral("insert into L649 values (?, '2100', ?, ?, ?, ?, ?, ?)"), values);
    }
    return db.Commit();
}

// Every filter that can hold together with the others: all rejection and limitation
// filters, and the assertions but "adjacent 2" and "repeat 1", which demand what the
// rejections of consecutive numbers and of repeats from the prior drawing refuse (with them
// every try is refused and the run times nothing but refusals). A run that does not yield
// every suggestion it is asked for fails the benchmark.
void BM_FullRunAllFilters(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.rsd"));
    if (!createLottery(path, int(state.range(0)))) {
        state.SkipWithError("no database");
        return;
    }
    GlobalModule::settings.Logging = 0;
    RunParameters p;
    p.databasePath = path;
    p.GameTable = QStringLiteral("L649");
    p.ScopeStart = QDate(1990, 1, 1);
    p.NumberOfRequestedSuggestions = 25;
    p.RequestedSuggestions = QStringLiteral("25");
    p.SliderDepth = 255;
    p.AnalysisType = 1; // deep pattern recognition
    p.chkFilters.fill(true);
    p.chkLimiters.fill(true);
    p.chkAssertion.fill(true);
    p.chkAssertion[0] = false; // adjacent 2
    p.chkAssertion[1] = false; // repeat 1
    StopToken stop;
    Random random(1);
    qsizetype fewest = p.NumberOfRequestedSuggestions;
    for (auto _ : state) {
        SuggestionEngine engine(p, stop, random);
        RunResult result;
        engine.Event_Run(result);
        fewest = std::min(fewest, result.SUGGESTION_LIST.size());
        benchmark::DoNotOptimize(result.ANALYSIS_CONTENTS.size());
    }
    state.counters["suggestions"] = double(fewest);
    if (fewest < p.NumberOfRequestedSuggestions)
        state.SkipWithError("the run yielded fewer suggestions than it was asked for");
}
BENCHMARK(BM_FullRunAllFilters)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_KenoCandidateMatrix(benchmark::State &state)
{
    for (auto _ : state) {
        CandidateMatrix matrix;
        matrix.BuildCandidateArray(7, 20);
        benchmark::DoNotOptimize(matrix.size());
    }
}
BENCHMARK(BM_KenoCandidateMatrix)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
