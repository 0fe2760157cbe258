// The program's own SQL beside a plain SQLite connection on the same file: LIKE and GLOB over
// a drawing table of 200,000 drawings (the prefix GLOB on the date key can use the key's
// index), and the browser's "contains" search over 200,000 wheels. Each query runs through the
// program's connection (Database, as the windows, the SQL window's worker and the browser use
// it), through the program's connection after a script's run on it has ended, and through a
// bare sqlite3 connection; compare each case's time with its "plain" row.
#include "BenchSmoke.h"
#include "CoreBenchmarkMain.h"

#include "core/GlobalModule.h"
#include "database/BrowserSearch.h"
#include "platform/Database.h"
#include "scripting/HeadlessHost.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptRun.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <memory>

namespace {

const int kRows = BenchSmoke::Size(200000, 2000);

struct Query
{
    const char *name;
    QString sql;
    QVariantList values;
};

const std::vector<Query> &queries()
{
    static const std::vector<Query> list = [] {
        BrowserSearch::Choice choice;
        choice.table = QStringLiteral("WHEELS");
        choice.field = QStringLiteral("WHEELDESC");
        choice.filter = BrowserSearch::Contains;
        choice.term = QStringLiteral("7 tickets");
        choice.sortField = QStringLiteral("WHEELNAME");
        const BrowserSearch::Statements browser = *BrowserSearch::BuildSQL(choice);
        return std::vector<Query>{
            {"LIKE over the drawings",
             QStringLiteral("select count(*) from L001 where DRAWDATE like '%-12-2%'"), {}},
            {"GLOB prefix on the date key",
             QStringLiteral("select count(*) from L001 where DRAWDATE glob '2020-01*'"), {}},
            {"browser search, contains", browser.search.sql, browser.search.values},
        };
    }();
    return list;
}

// One private database with the drawings and the wheels, for every case.
FixtureDatabase &fixture()
{
    static FixtureDatabase *fx = [] {
        auto *made = new FixtureDatabase;
        FixtureDatabase::Lottery lotto(QStringLiteral("Lotto"), QStringLiteral("L001"));
        made->addLottery(lotto);
        Database &db = made->db();
        db.SQLExecute(QStringLiteral("with recursive c(x) as (select 0 union all select x + 1 from c where x < ?) "
                                     "insert into L001 select date('1500-01-01', '+' || x || ' days'), '2100', "
                                     "x % 49 + 1, 2, 3, 4, 5, 6 from c"),
                      {kRows - 1});
        db.SQLExecute(QStringLiteral("with recursive c(x) as (select 0 union all select x + 1 from c where x < ?) "
                                     "insert into wheels select printf('Wheel %06d', x), (10 + x % 30) || "
                                     "' numbers, ' || (x % 97) || ' tickets', 3 + x % 4, 10 + x % 30, x % 97, 3, "
                                     "3 + x % 4, 'Wheels/w' || x || '.txt' from c"),
                      {kRows - 1});
        if (!db.Commit() || db.SQLSelect(QStringLiteral("select 1 from wheels"))->atEnd())
            qFatal("the benchmark's database could not be made: %s", qPrintable(db.ErrorMessage()));
        return made;
    }();
    return *fx;
}

enum class Connection { Program, ProgramAfterScript, Plain };

void BM_ProgramQuery(benchmark::State &state)
{
    const Query &query = queries().at(size_t(state.range(0)));
    const auto kind = Connection(state.range(1));
    state.SetLabel(std::string(query.name) + (kind == Connection::Program              ? ", program"
                                              : kind == Connection::ProgramAfterScript ? ", program after a script"
                                                                                       : ", plain"));
    FixtureDatabase &fx = fixture();
    if (kind == Connection::Plain) {
        sqlite3 *raw = nullptr;
        sqlite3_open_v2(fx.path().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        std::unique_ptr<sqlite3, int (*)(sqlite3 *)> plain(raw, &sqlite3_close_v2);
        const QByteArray sql = query.sql.toUtf8();
        for (auto _ : state) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(plain.get(), sql.constData(), int(sql.size()), &stmt, nullptr);
            for (int i = 0; i < query.values.size(); ++i) {
                const QByteArray value = query.values.at(i).toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            }
            int rows = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW)
                ++rows;
            sqlite3_finalize(stmt);
            benchmark::DoNotOptimize(rows);
        }
        return;
    }
    Database &db = fx.db();
    if (kind == Connection::ProgramAfterScript) {
        scripting::HeadlessHost host;
        RunScript(host, QStringLiteral("Call SQLSelect(\"select count(*) from L001 where DRAWDATE like '2%'\")"));
    }
    for (auto _ : state) {
        const auto rows = db.SQLSelect(query.sql, query.values);
        if (!rows) {
            state.SkipWithError(qPrintable(db.ErrorMessage()));
            return;
        }
        benchmark::DoNotOptimize(rows->RecordCount());
    }
}
BENCHMARK(BM_ProgramQuery)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

} // namespace

QV_CORE_BENCHMARK_MAIN()
