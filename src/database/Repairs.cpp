#include "database/Repairs.h"

#include "core/LotteryRow.h"
#include "core/Schema.h"
#include "database/LotteryTableName.h"
#include "platform/Database.h"

namespace Repairs {

namespace {

// Commits, or rolls back and says why.
bool commitOrRollBack(Database &db, QString *error)
{
    if (db.Commit())
        return true;
    *error = db.ErrorMessage();
    db.Rollback();
    return false;
}

bool failWith(Database &db, QString *error)
{
    *error = db.ErrorMessage();
    db.Rollback();
    return false;
}

// The drawing tables of the lotteries that are not virtual, as the reader gives their rows; a
// row it refuses goes to `refused` with its reason. Nothing when LOTTERIES cannot be read.
std::optional<QStringList> plainTables(Database &db, QStringList *refused, QString *error)
{
    const std::optional<QList<LotteryRow::Listed>> rows = LotteryRow::ReadAll(db, error);
    if (!rows)
        return std::nullopt;
    QStringList tables;
    for (const LotteryRow::Listed &entry : *rows) {
        if (!entry.row)
            *refused
                << QStringLiteral("\"%1\": its definition is damaged (%2)").arg(entry.name, entry.problem);
        else if (!entry.row->isVirtual())
            tables << entry.row->table;
    }
    return tables;
}

} // namespace

QString FileDamage(Database &db)
{
    constexpr int kFindings = 3;
    QStringList findings;
    const bool checked = db.SQLEach(QStringLiteral("pragma quick_check(%1)").arg(kFindings), {},
                                    [&](const QVector<QVariant> &row) {
                                        // One row may hold several findings, one a line.
                                        findings << row.value(0).toString().split(u'\n');
                                        return true;
                                    });
    // A file held by another program is not a damaged one: the repair's own statements then
    // wait for it, or say that it is held.
    if (!checked)
        return db.IsBusyError() ? QString() : db.ErrorMessage();
    if (findings == QStringList{QStringLiteral("ok")})
        return {};
    for (QString &finding : findings)
        finding = finding.remove(QStringLiteral("*** in database main ***")).trimmed();
    findings.removeAll(QString());
    return findings.isEmpty() ? QStringLiteral("the check found the file damaged")
                              : findings.join(u'\n');
}

bool Vacuum(Database &db, QString *error)
{
    // VACUUM runs outside any transaction; one that other work still holds open (a script
    // run's) is neither saved nor dropped here: the database refuses the VACUUM and says why.
    if (!db.SQLExecute(QStringLiteral("VACUUM"))) {
        *error = db.ErrorMessage();
        return false;
    }
    return true;
}

QList<Orphan> FindOrphans(Database &db, QString *error)
{
    const auto rs = db.SQLSelect(QStringLiteral("select LOTTERYNAME, LOTTERYTABLE from LOTTERIES"));
    if (!rs) {
        *error = db.ErrorMessage();
        return {};
    }
    QList<Orphan> orphans;
    for (const auto &row : rs->rows()) {
        const Orphan orphan{row.at(0).toString(), row.at(1).toString()};
        const std::optional<bool> missing = Schema::DrawingTableMissing(db, orphan.table);
        if (!missing) {
            *error = db.ErrorMessage();
            return {};
        }
        if (*missing)
            orphans << orphan;
    }
    return orphans;
}

std::optional<int> RemoveOrphans(Database &db, const QList<Orphan> &orphans, QString *error)
{
    // Looked at again as each row goes: a table made since the question keeps its lottery.
    int removed = 0;
    for (const Orphan &orphan : orphans) {
        if (!db.SQLExecute(QStringLiteral("delete from LOTTERIES where LOTTERYTABLE = ?1 and not exists "
                                          "(select 1 from main.sqlite_master where type in ('table', 'view') "
                                          "and name = ?1 collate nocase)"),
                           {orphan.table})) {
            failWith(db, error);
            return std::nullopt;
        }
        removed += db.Changes();
    }
    if (!db.SQLExecute(QStringLiteral("update LOTTERIES set TABLETYPE = 'L' where LOTTERYTABLE like 'L%'"))) {
        failWith(db, error);
        return std::nullopt;
    }
    if (!commitOrRollBack(db, error))
        return std::nullopt;
    return removed;
}

ZapResult Zap(Database &db)
{
    ZapResult result;
    QString error;
    const std::optional<QStringList> tables = plainTables(db, &result.failures, &error);
    if (!tables) {
        result.readable = false;
        result.failures << error;
        return result;
    }
    for (const QString &table : *tables) {
        // Its CHECKs, triggers or partial indices would run at every date changed.
        if (const QString problem = Schema::DrawingTableProblem(db, table, Schema::AnyNumbersDrawn);
            !problem.isEmpty()) {
            result.failures
                << QStringLiteral("%1: it is not a drawing table the program made (%2)").arg(table, problem);
            continue;
        }
        QString error;
        if (!db.SQLExecute(QStringLiteral("update ") + Database::QuoteMainTable(table) +
                           QStringLiteral(" set DRAWDATE = SUBSTR(DRAWDATE,1,10)"))) {
            failWith(db, &error);
            result.failures << QStringLiteral("%1: %2").arg(table, error);
        } else if (!commitOrRollBack(db, &error)) {
            result.failures << QStringLiteral("%1: %2").arg(table, error);
        } else {
            ++result.zapped;
        }
    }
    return result;
}

ZapPreview PreviewZap(Database &db)
{
    ZapPreview preview;
    QStringList refused;
    const std::optional<QStringList> tables = plainTables(db, &refused, &preview.error);
    if (!tables)
        return preview;
    for (const QString &table : *tables) {
        if (!Schema::DrawingTableProblem(db, table).isEmpty())
            continue;
        const auto count =
            db.SQLSelect(QStringLiteral("select count(*) from ") + Database::QuoteMainTable(table) +
                         QStringLiteral(" where length(DRAWDATE) > 10"));
        const int dates = count && !count->atEnd() ? count->IdxField(1).toInt() : 0;
        preview.dates += dates;
        preview.lotteries += dates > 0 ? 1 : 0;
    }
    return preview;
}

int TypeLettersToMend(Database &db)
{
    const auto rs =
        db.SQLSelect(QStringLiteral("select count(*) from LOTTERIES where ") + LotteryRow::KindApartCondition());
    return rs && !rs->atEnd() ? rs->IdxField(1).toInt() : -1;
}

bool Reinforce(Database &db, QString *error)
{
    if (!db.SQLExecute(LotteryRow::MendKindsStatement()))
        return failWith(db, error);
    return commitOrRollBack(db, error);
}

} // namespace Repairs
