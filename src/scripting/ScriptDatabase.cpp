#include "scripting/ScriptDatabase.h"

#include "platform/Database.h"
#include "scripting/Scripter.h"
#include "scripting/builtins/BuiltinGroups.h"
#include "scripting/engine/MemoryBudget.h"
#include "scripting/engine/Runtime.h"

#include <QElapsedTimer>

namespace scripting::ScriptDatabase {

namespace {

// How often a running statement lets the host answer its user: as often as the engine yields.
constexpr qint64 kAnswerEveryMs = 40;

// The rules a script's statement runs under, for as long as the object lives (see the header).
class ScriptStatementRules
{
public:
    ScriptStatementRules(Database &db, const QString &sql, ScriptHost &host)
        : m_db(db), m_vacuum(Database::LeadingKeyword(sql) == QLatin1String("VACUUM"))
    {
        m_db.SetGuard([this](Database::Access access, const QString &object, const QString &) {
            // VACUUM makes its scratch copy in a temporary database (named by the empty text);
            // VACUUM INTO names the file it writes.
            if (access == Database::Access::Attach && !(m_vacuum && object.isEmpty()))
                m_refusal = m_vacuum ? QStringLiteral("VACUUM INTO, which writes a copy of the database to another file,")
                                     : QStringLiteral("ATTACH, which opens another database file,");
            else if (access == Database::Access::Detach)
                m_refusal = QStringLiteral("DETACH");
            else
                return true;
            return false;
        });
        m_previousLimit = m_db.SetLengthLimit(int(script::kMaxTextLength));
        m_sinceAnswer.start();
        m_db.SetProgressHandler([this, &host] {
            if (m_sinceAnswer.elapsed() < kAnswerEveryMs)
                return false;
            m_sinceAnswer.restart();
            try {
                return host.answerDuringWork();
            } catch (...) { // nothing may unwind through SQLite: a failing host ends the statement
                return true;
            }
        });
    }
    ~ScriptStatementRules()
    {
        m_db.SetProgressHandler({});
        m_db.SetLengthLimit(m_previousLimit);
        m_db.SetGuard({});
    }
    ScriptStatementRules(const ScriptStatementRules &) = delete;
    ScriptStatementRules &operator=(const ScriptStatementRules &) = delete;

    // After a failed statement: a refusal of the rules tells the user why, with the built-in's code.
    void refuseIfRuled() const
    {
        if (!m_refusal.isEmpty())
            builtins::Refuse(QStringLiteral("%1 is not for scripts: a script's SQL works on the program's "
                                            "database only.")
                                 .arg(m_refusal));
    }

private:
    Database &m_db;
    const bool m_vacuum;
    QString m_refusal;
    int m_previousLimit = 0;
    QElapsedTimer m_sinceAnswer;
};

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

QString Execute(Database *db, const QString &sql, Scripter &run)
{
    if (!db)
        return QStringLiteral("The database is not open.");
    const ScriptStatementRules rules(*db, sql, run.host());
    if (db->SQLEach(sql, {}, [](const QVector<QVariant> &) { return true; }))
        return QStringLiteral("OK");
    rules.refuseIfRuled();
    return db->ErrorMessage();
}

QString FinishRun(Database *db)
{
    if (!db || !db->InTransaction() || db->Commit())
        return {};
    const QString message = db->ErrorMessage();
    db->Rollback();
    return message;
}

QString Select(Database *db, const QString &sql, Scripter &run)
{
    const QString nil = QStringLiteral("RecordSet is NIL.");
    if (!db)
        return nil;
    const ScriptStatementRules rules(*db, sql, run.host());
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
    if (db->SQLEach(sql, {}, row))
        return text;
    rules.refuseIfRuled();
    if (db->IsTooBigError()) // one value alone past the length a text may have
        throw tooLong();
    return nil;
}

} // namespace scripting::ScriptDatabase
