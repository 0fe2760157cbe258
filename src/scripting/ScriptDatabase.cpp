#include "scripting/ScriptDatabase.h"

#include "platform/Database.h"
#include "scripting/Scripter.h"

namespace scripting::ScriptDatabase {

namespace {

// The query's record set, or none when there is no database, the name is refused, or the
// statement fails.
std::unique_ptr<RecordSet> selectFromTable(Database *db, const QString &table, const QString &sqlWithTable,
                                           const QVariantList &values = {})
{
    const QString quoted = Database::QuoteTable(table);
    if (!db || quoted.isEmpty())
        return nullptr;
    return db->SQLSelect(sqlWithTable.arg(quoted), values);
}

} // namespace

QString GameParams(Database *db, const QString &table)
{
    if (!db || !Database::IsValidTableName(table))
        return {};
    const auto rs = db->SQLSelect(
        QStringLiteral(
            "select NUMBERSDRAWN, NUMBERSPLAYED, MINPOOLNUMBER, MAXPOOLNUMBER, MINBONUSPOOLNUMBER1, "
            "MAXBONUSPOOLNUMBER1, MINBONUSPOOLNUMBER2, MAXBONUSPOOLNUMBER2, LOTTERYNAME "
            "from LOTTERIES where LOTTERYTABLE = ?"),
        {table});
    if (!rs || rs->atEnd())
        return {};
    QStringList fields;
    for (int i = 1; i <= rs->FieldCount(); ++i)
        fields << rs->IdxField(i).toString();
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

QString Execute(Database *db, const QString &sql)
{
    if (!db)
        return QStringLiteral("The database is not open.");
    return db->SQLExecute(sql) ? QStringLiteral("OK") : db->ErrorMessage();
}

QString FinishRun(Database *db)
{
    if (!db || !db->InTransaction() || db->Commit())
        return {};
    const QString message = db->ErrorMessage();
    db->Rollback();
    return message;
}

QString Select(Database *db, const QString &sql)
{
    const auto rs = db ? db->SQLSelect(sql) : nullptr;
    if (!rs)
        return QStringLiteral("RecordSet is NIL.");
    const QString eol = LineEnd();
    const int fields = rs->FieldCount();
    QString text;
    for (; !rs->atEnd(); rs->MoveNext()) {
        for (int i = 1; i <= fields; ++i) {
            text += rs->IdxField(i).toString();
            if (i < fields)
                text += QLatin1Char('\t');
        }
        text += eol;
    }
    return text;
}

} // namespace scripting::ScriptDatabase
