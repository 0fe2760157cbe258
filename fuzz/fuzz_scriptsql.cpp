// Any text as a script's own statement (SQLExecute, then SQLSelect): the rules refuse it, fail
// it or run it within its bounds, and the call ends with a result, a refusal or a run-time
// failure. Afterwards nothing of the rules is left on the connection (the statement's length
// limit, the heap ceiling of the thread) and no object of the text is left under a name the
// program keeps; each input's changes are rolled back, so inputs do not pile up.

#include "FuzzInput.h"

#include "core/Schema.h"
#include "platform/Database.h"
#include "platform/SqliteHeap.h"
#include "scripting/HeadlessHost.h"
#include "scripting/ScriptDatabase.h"
#include "scripting/ScriptStatementRules.h"
#include "scripting/Scripter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

Database &database()
{
    static QTemporaryDir dir;
    static Database db;
    if (!db.IsConnected()) {
        db.Connect(dir.filePath(QStringLiteral("fuzz.rsd")));
        db.SQLExecute(Schema::createLotteries());
        db.SQLExecute(Schema::drawingTableStatement(QStringLiteral("L001"), 6));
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Database &db = database();
    static scripting::HeadlessHost host;
    static const QStringList before = names(db);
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
    {
        const scripting::RunOwnsItsWrites owner(host);
        db.Rollback();
    }
    db.DropTemporaryObjects();
    return 0;
}
