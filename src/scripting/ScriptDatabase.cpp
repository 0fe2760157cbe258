#include "scripting/ScriptDatabase.h"

#include "core/LotteryRow.h"
#include "platform/Database.h"
#include "platform/SqliteTempFiles.h"
#include "scripting/ScriptStatementRules.h"
#include "scripting/Scripter.h"
#include "scripting/engine/MemoryBudget.h"
#include "scripting/engine/Runtime.h"

#include <limits>

namespace scripting::ScriptDatabase {

namespace {

// True when `table` names a table of the database itself, one with rows of its own: not a
// view, a virtual table, or one SQLite provides.
bool isStoredTable(Database &db, const QString &table)
{
    const auto rs = db.SQLSelect(QStringLiteral("select 1 from main.sqlite_master where type = 'table' and "
                                                "name = ? collate nocase and sql not like 'create virtual%'"),
                                 {table});
    return rs && !rs->atEnd();
}

// The query's record set, or none when there is no database, the name is refused or names no
// stored table of the database (these statements are the program's, outside the bounds of a
// script's own: a view could run any query in them), or the statement fails. The table is
// named in its schema, so a temporary one of its name is never what is read.
std::unique_ptr<RecordSet> selectFromTable(Database *db, const QString &table, const QString &sqlWithTable,
                                           const QVariantList &values = {})
{
    const QString quoted = Database::QuoteMainTable(table);
    if (!db || quoted.isEmpty() || !isStoredTable(*db, table))
        return nullptr;
    return db->SQLSelect(sqlWithTable.arg(quoted), values);
}

} // namespace

QString GameParams(Database *db, const QString &table)
{
    if (!db || !Database::IsValidTableName(table))
        return {};
    const LotteryRow::Found found = LotteryRow::Find(*db, LotteryRow::Key::Table, table);
    if (!found)
        return {};
    const LotteryRow &row = found.row;
    QStringList fields;
    for (const int value : {row.numbersDrawn, row.numbersPlayed, row.minPool, row.maxPool, row.minBonus1,
                            row.maxBonus1, row.minBonus2, row.maxBonus2})
        fields << QString::number(value);
    fields << row.name;
    return fields.join(QLatin1Char(','));
}

QString LastDraw(Database *db, const QString &table)
{
    const auto rs =
        selectFromTable(db, table, QStringLiteral("select DRAWDATE from %1 order by DRAWDATE desc limit 1"));
    if (!rs)
        return QStringLiteral("NO SUCH TABLE ('") + table + QStringLiteral("')");
    return rs->atEnd() ? QString() : rs->IdxField(1).toString();
}

int RecordCount(Database *db, const QString &table)
{
    const auto rs = selectFromTable(db, table, QStringLiteral("select count(*) from %1"));
    return rs && !rs->atEnd() ? rs->IdxField(1).toInt() : 0;
}

QString TableSchema(Database *db, const QString &table)
{
    // A table always has a column: none means there is no such table.
    if (!db || !Database::IsValidTableName(table))
        return QStringLiteral("ERROR");
    const auto rs = db->SQLSelect(QStringLiteral("select name, type, pk from pragma_table_info(?)"), {table});
    if (!rs || rs->atEnd())
        return QStringLiteral("ERROR");
    QString text;
    for (; !rs->atEnd(); rs->MoveNext())
        text += rs->IdxField(1).toString() + QLatin1Char(',') + rs->IdxField(2).toString() +
                QLatin1Char(',') +
                (rs->IdxField(3).toInt() > 0 ? QStringLiteral("True") : QStringLiteral("False")) + LineEnd();
    return text;
}

QString Execute(Database *db, const QString &sql, Scripter &run)
{
    if (!db)
        return QStringLiteral("The database is not open.");
    ScriptStatementRules rules(*db, sql, run);
    if (db->SQLEach(sql, {}, {})) {
        rules.checkWhatItMade();
        return QStringLiteral("OK");
    }
    rules.failIfRuled();
    return db->ErrorMessage();
}

QString SaveRunChanges(Database *db, const ScriptHost &host)
{
    const RunOwnsItsWrites owner(host);
    if (!db || !db->InTransaction() || db->Commit())
        return {};
    return db->ErrorMessage(); // the failed commit rolled back
}

QString SaveRunChanges(Database *db, Scripter &run)
{
    if (!db || !db->InTransaction())
        return {};
    run.Disk.beforeCommit(*db);
    const SqliteTempFiles::Bound counted(run.Disk.folderOf(*db), std::numeric_limits<qint64>::max());
    const QString problem = SaveRunChanges(db, run.host());
    run.Disk.afterCommit(*db, problem.isEmpty(), counted);
    return problem;
}

QString FinishRun(Database *db, const ScriptHost &host, bool cutShort)
{
    QString problem;
    if (db && cutShort && db->InExplicitTransaction()) {
        const RunOwnsItsWrites owner(host);
        if (!db->Rollback())
            problem = db->ErrorMessage();
    } else {
        problem = SaveRunChanges(db, host);
    }
    if (db)
        db->ClearPageLimits();
    if (db && !db->DropTemporaryObjects() && problem.isEmpty())
        problem = db->ErrorMessage();
    if (db)
        db->RestoreSQLiteFunctions();
    return problem;
}

QString UnsavedChangesMessage(const QString &reason)
{
    return QStringLiteral("The changes this script made to the database could not be saved: %1").arg(reason);
}

QString Select(Database *db, const QString &sql, Scripter &run)
{
    const QString nil = QStringLiteral("RecordSet is NIL.");
    if (!db)
        return nil;
    ScriptStatementRules rules(*db, sql, run);
    const QString eol = LineEnd();
    QString text;
    // The text is charged while it grows; the engine counts the value once it is returned.
    script::ChargedMemory charged(run);
    const auto tooLong = [] {
        return script::NativeFailure{script::ErrOutOfMemory,
                                     QStringLiteral("The query's result would be longer than a text may be.")};
    };
    const auto add = [&](const QString &more) {
        if (text.size() + more.size() > script::kMaxTextLength)
            throw tooLong();
        charged.charge(script::textBytes(text.size() + more.size()) - script::textBytes(text));
        text += more;
    };
    const auto row = [&](const QVector<QVariant> &fields) {
        const qsizetype before = text.size();
        for (qsizetype i = 0; i < fields.size(); ++i) {
            add(fields.at(i).toString());
            if (i + 1 < fields.size())
                add(QStringLiteral("\t"));
        }
        add(eol);
        run.chargeWork(text.size() - before);
        return true;
    };
    // A cell is not even copied when the text could not take it (its UTF-8 bytes are at least
    // the characters it gives).
    bool cellTooLong = false;
    rules.checkCells([&](qint64 bytes) {
        cellTooLong = text.size() + bytes > script::kMaxTextLength;
        return !cellTooLong;
    });
    if (db->SQLEach(sql, {}, row)) {
        rules.checkWhatItMade();
        return text;
    }
    if (cellTooLong)
        throw tooLong();
    rules.failIfRuled();
    return nil;
}

} // namespace scripting::ScriptDatabase
