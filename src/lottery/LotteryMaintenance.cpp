#include "lottery/LotteryMaintenance.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/LotteryRow.h"
#include "core/Schema.h"

#include <QStringList>

#include <functional>

namespace LotteryMaintenance {

namespace {

// Runs `statements` as one change of their own: kept when every one succeeded, else undone
// with the database's message. Work the caller has open is neither committed nor dropped.
Outcome inOneTransaction(const std::function<bool(Database &)> &statements)
{
    Database &db = GlobalModule::Connection();
    if (Change::Apply(db, QStringLiteral("lottery_maintenance"), [&] { return statements(db); }))
        return Outcome{true, {}};
    QString error = db.ErrorMessage();
    if (error.isEmpty())
        error = QStringLiteral("The change could not be made.");
    return Outcome{false, error};
}

Outcome failed(const QString &error)
{
    return Outcome{false, error};
}

// `table` quoted for a statement that deletes drawings from it, or empty with the reason in
// `error`: only the program's own table, whose deletes run nothing but the delete.
QString drawingsToDelete(const QString &table, QString *error)
{
    QString problem;
    const QString quoted = Schema::QuotedToWrite(GlobalModule::Connection(), table, &problem);
    if (quoted.isEmpty())
        *error =
            Database::IsValidTableName(table)
                ? QStringLiteral("No drawing was deleted: the drawing table \"%1\" is not one the program "
                                 "made (%2).")
                      .arg(table, problem)
                : problem;
    return quoted;
}

enum class Kinds { Any, Plain };

// The row of the lottery named exactly `name` whose drawings a command may change: one that the
// reader gives (every value within a lottery's limits, its table named by no other row, its
// relations to its virtual lottery sound), of the kinds the command is for. Nothing, with the
// reason in `error`, for any other: what one row says never makes another row's table its own.
std::optional<LotteryRow> ownRow(const QString &name, Kinds kinds, QString *error)
{
    const LotteryRow::Found found = LotteryRow::Find(GlobalModule::Connection(), LotteryRow::Key::Name, name);
    switch (found.outcome) {
    case LotteryRow::Found::Read:
        if (kinds == Kinds::Plain && found.row.isVirtual()) {
            *error = QStringLiteral("\"%1\" is a virtual lottery: its drawings are its members'. The Virtual "
                                    "Lotteries menu clears or deletes it.")
                         .arg(name);
            return std::nullopt;
        }
        return found.row;
    case LotteryRow::Found::Missing:
        *error = QStringLiteral("The lottery \"%1\" no longer exists: it was deleted or renamed meanwhile.").arg(name);
        break;
    case LotteryRow::Found::Damaged:
        *error = found.message(name) + QStringLiteral(" Nothing was changed.");
        break;
    case LotteryRow::Found::Failed:
        *error = found.problem;
        break;
    }
    return std::nullopt;
}

} // namespace

QString DrawingTable(const QString &name, QString *error)
{
    const std::optional<LotteryRow> row = ownRow(name, Kinds::Any, error);
    return row ? row->table : QString();
}

std::optional<std::pair<QDate, QDate>> DrawingRange(const QString &table, QString *error)
{
    const QString quoted = Database::QuoteMainTable(table);
    if (quoted.isEmpty()) {
        *error = Database::TableNameError(table);
        return std::nullopt;
    }
    Database &db = GlobalModule::Connection();
    const auto rs = db.SQLSelect(QStringLiteral("select min(DRAWDATE), max(DRAWDATE) from ") + quoted);
    if (!rs) {
        *error = db.ErrorMessage();
        return std::nullopt;
    }
    const QString first = rs->IdxField(1).toString();
    if (first.isEmpty())
        return std::nullopt;
    const auto day = [](const QString &text) {
        const GlobalModule::SQLDateParts p = GlobalModule::ReadSQLDate(text);
        return QDate(p.year, p.month, p.day);
    };
    return std::make_pair(day(first), day(rs->IdxField(2).toString()));
}

Outcome DeleteLottery(const QString &name)
{
    QString error;
    const std::optional<LotteryRow> row = ownRow(name, Kinds::Plain, &error);
    if (!row)
        return failed(error);
    const QString &table = row->table;
    return inOneTransaction([&](Database &db) {
        // A drawing table already gone (damaged database, failed earlier set-up) must not keep
        // its lottery in the list for ever.
        return db.SQLExecute(QStringLiteral("delete from LOTTERIES where LOTTERYTABLE = ?"), {table}) &&
               db.SQLExecute(QStringLiteral("drop table if exists ") + Database::QuoteMainTable(table));
    });
}

Outcome ClearLottery(const QString &name)
{
    QString error;
    const std::optional<LotteryRow> row = ownRow(name, Kinds::Plain, &error);
    if (!row)
        return failed(error);
    const QString quoted = drawingsToDelete(row->table, &error);
    if (quoted.isEmpty())
        return failed(error);
    return inOneTransaction(
        [&](Database &db) { return db.SQLExecute(QStringLiteral("delete from ") + quoted); });
}

Outcome Prune(const QString &table, PruneSpan span, const QDate &first, const QDate &second)
{
    // The row chosen in the window may have changed since: the table must still be its own.
    const LotteryRow::Found owner =
        LotteryRow::Find(GlobalModule::Connection(), LotteryRow::Key::Table, table);
    if (owner.outcome == LotteryRow::Found::Failed)
        return failed(owner.problem);
    if (!owner)
        return failed(
            QStringLiteral("No drawing was deleted: the drawing table \"%1\" is no lottery's own (%2).")
                .arg(table.left(40), owner.outcome == LotteryRow::Found::Missing
                                         ? QStringLiteral("no lottery names it")
                                         : owner.problem));
    QString error;
    const QString quoted = drawingsToDelete(table, &error);
    if (quoted.isEmpty())
        return failed(error);
    // A date that is no day would become an empty text, and "after" it would be every drawing.
    const auto notADay = [](const QString &which) {
        return QStringLiteral("The %1 date is not a day from the year 1 to 9999; no drawing was deleted.")
            .arg(which);
    };
    if (!GlobalModule::FitsSQLDate(first))
        return failed(notADay(QStringLiteral("first")));
    if (span == PruneSpan::Between && !GlobalModule::FitsSQLDate(second))
        return failed(notADay(QStringLiteral("second")));
    const QString from = first.toString(Qt::ISODate);
    const QString to = second.toString(Qt::ISODate);
    QString condition;
    QVariantList values{from};
    switch (span) {
    case PruneSpan::Before:
        condition = QStringLiteral("drawdate < ?");
        break;
    case PruneSpan::After:
        // A virtual lottery's dates carry a drawing time: the day itself stays.
        condition = QStringLiteral("substr(drawdate, 1, 10) > ?");
        break;
    case PruneSpan::Between:
        condition = QStringLiteral("substr(drawdate, 1, 10) between ? and ?");
        values << to;
        break;
    }
    return inOneTransaction([&](Database &db) {
        return db.SQLExecute(QStringLiteral("delete from ") + quoted + QStringLiteral(" where ") + condition, values);
    });
}

QList<PoolColumn> PoolColumns(const LotteryPools &p)
{
    if (p.type < 0 || p.type > 16 || p.numbersDrawn < 1)
        return {};
    const int k = p.numbersDrawn;
    // Numbers drawn from the bonus pools, counted from the last column.
    int fromBonus = 0;
    if (p.type == 1)
        fromBonus = 1;
    else if (p.type == 2 || p.type == 5)
        fromBonus = 2;
    QList<PoolColumn> columns;
    for (int n = 1; n <= k; ++n) {
        const int bonusIndex = n - (k - fromBonus); // 1 for the first bonus column
        if (bonusIndex <= 0)
            columns << PoolColumn{n, p.minPool, p.maxPool};
        else if (p.type == 2 && bonusIndex == 2)
            columns << PoolColumn{n, p.minBonus2, p.maxBonus2};
        else
            columns << PoolColumn{n, p.minBonus1, p.maxBonus1};
    }
    return columns;
}

Outcome Purge(const QString &name, int *deleted)
{
    if (deleted)
        *deleted = 0;
    // A damaged row's pools would judge every drawing outside them: nothing is purged by them.
    QString error;
    const std::optional<LotteryRow> row = ownRow(name, Kinds::Plain, &error);
    if (!row)
        return failed(error);
    const LotteryPools pools = row->pools();

    const QString quoted = drawingsToDelete(row->table, &error);
    if (quoted.isEmpty())
        return failed(error);
    return inOneTransaction([&](Database &db) {
        for (const PoolColumn &c : PoolColumns(pools)) {
            const QString n = QStringLiteral("N%1").arg(c.column);
            // Only the upper bound counts: a number below the pool (the 0 some lotteries
            // stored for a number not drawn) keeps its drawing. Numbers compare as numbers; a
            // text or blob that is no number is in no pool.
            const QString statement = QStringLiteral("delete from %1 where %2 is not null and "
                                                     "(typeof(%2) not in ('integer', 'real') or %2 > ?)")
                                          .arg(quoted, n);
            if (!db.SQLExecute(statement, {c.max}))
                return false;
            if (deleted)
                *deleted += db.Changes();
        }
        return true;
    });
}

} // namespace LotteryMaintenance
