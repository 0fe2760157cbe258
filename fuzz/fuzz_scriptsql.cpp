// Any text as a script's own statement (SQLExecute, then SQLSelect): the rules refuse it, fail
// it or run it within its bounds, and the call ends with a result, a refusal or a run-time
// failure. Afterwards nothing of the rules is left on the connection (the statement's length
// limit, the heap ceiling of the thread) and no object of the text is left under a name the
// program keeps; the program's tables keep the form the program gave them (no index, column or
// constraint added), and no row of LOTTERIES or LOTDEF names a table or view that is not of a
// drawing table's form; each input's changes are rolled back, so inputs do not pile up.

#include "FuzzInput.h"

#include "core/Schema.h"
#include "platform/Database.h"
#include "platform/SqliteHeap.h"
#include "scripting/HeadlessHost.h"
#include "scripting/ScriptDatabase.h"
#include "scripting/ScriptStatementRules.h"
#include "scripting/Scripter.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>

namespace {

Database &database()
{
    static QTemporaryDir dir;
    static Database db;
    if (!db.IsConnected()) {
        db.Connect(dir.filePath(QStringLiteral("fuzz.rsd")));
        QStringList statements = {Schema::createLotteries(), Schema::createLotdef(),
                                  Schema::drawingTableStatement(QStringLiteral("L001"), 6)};
        statements << Schema::lotteriesIndices() << Schema::lotdefIndices();
        for (const QString &statement : statements)
            db.SQLExecute(statement);
        db.SQLExecute(QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTTERYNAME, NUMBERSDRAWN) "
                                     "values ('L001', 'Lotto', 6)"));
        db.Commit();
    }
    return db;
}

// The names of main and temp, lower-cased.
QStringList names(Database &db)
{
    QStringList list;
    if (const auto rs = db.SQLSelect(QStringLiteral("select lower(name) from main.sqlite_master union all "
                                                    "select lower(name) from temp.sqlite_master")))
        for (const auto &row : rs->rows())
            list << row.at(0).toString();
    return list;
}

// The schema's rows of the program's tables and their indices (a drop of a drawing table,
// which a script may do, leaves fewer).
QSet<QString> programForm(Database &db)
{
    QSet<QString> rows;
    if (const auto rs = db.SQLSelect(QStringLiteral(
            "select type || ' ' || name || ' ' || ifnull(sql, '') from main.sqlite_master where "
            "lower(tbl_name) in ('lotteries', 'lotdef', 'l001')")))
        for (const auto &row : rs->rows())
            rows.insert(row.at(0).toString());
    return rows;
}

// Whether a row of LOTTERIES or LOTDEF names a table or view not of a drawing table's form.
bool namesAnotherForm(Database &db)
{
    const auto rs = db.SQLSelect(
        QStringLiteral("select LOTTERYTABLE from LOTTERIES union select LOTTERYTABLE from LOTDEF"));
    if (!rs)
        return false;
    for (const auto &row : rs->rows()) {
        const QString table = row.at(0).toString();
        if (Database::IsValidTableName(table) &&
            !Schema::DrawingTableProblem(db, table, Schema::AnyNumbersDrawn).isEmpty())
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Database &db = database();
    static scripting::HeadlessHost host;
    static const QStringList before = names(db);
    static const QSet<QString> form = programForm(db);
    QElapsedTimer clock;
    clock.start();
    host.duringWork = [&clock] { return clock.elapsed() > 200; }; // a Stop after 200 ms
    scripting::Scripter run(host);
    const QString sql = FuzzInput::text(data, size);
    for (const auto call : {&scripting::ScriptDatabase::Execute, &scripting::ScriptDatabase::Select}) {
        try {
            call(&db, sql, run);
        } catch (...) { // a refusal or a run-time failure, as the built-in reports it
        }
    }
    if (db.SetStatementLengthLimit(-1) == scripting::ScriptStatementRules::MaxStatementBytes ||
        SqliteHeap::SetThreadCeiling(0) != 0)
        __builtin_trap(); // a rule outlived its statement
    for (const QString &name : names(db))
        if (!before.contains(name) && Schema::IsProgramName(name, {}))
            __builtin_trap(); // the script made an object under a name the program keeps
    if (!form.contains(programForm(db)) || namesAnotherForm(db))
        __builtin_trap(); // a program's table changed its form, or names one of another
    {
        const scripting::RunOwnsItsWrites owner(host);
        db.Rollback();
    }
    db.DropTemporaryObjects();
    return 0;
}
