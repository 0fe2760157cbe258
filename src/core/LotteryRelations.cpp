#include "core/LotteryRelations.h"

#include "platform/Database.h"

namespace LotteryRelations {

namespace {

QString quoted(const QString &text)
{
    return u'"' + text.left(40) + u'"';
}

// The rows whose LOTTERYTABLE is the same table to SQLite (which folds ASCII letters only, as
// lower() does), two or more to a table.
bool addSharedTables(Database &db, const std::optional<QString> &scope, QList<Broken> &broken)
{
    const QString text = QStringLiteral(" where typeof(LOTTERYTABLE) = 'text'");
    const auto keys =
        db.SQLSelect(QStringLiteral("select lower(LOTTERYTABLE) from LOTTERIES") + text +
                         (scope ? QStringLiteral(" and lower(LOTTERYTABLE) = lower(?)") : QString()) +
                         QStringLiteral(" group by 1 having count(*) > 1"),
                     scope ? QVariantList{*scope} : QVariantList{});
    if (!keys)
        return false;
    for (const auto &key : keys->rows()) {
        const auto rows =
            db.SQLSelect(QStringLiteral("select LOTTERYNAME, LOTTERYTABLE from LOTTERIES") + text +
                             QStringLiteral(" and lower(LOTTERYTABLE) = ? order by rowid"),
                         {key.at(0)});
        if (!rows)
            return false;
        if (rows->RecordCount() < 2)
            continue;
        const auto &first = rows->rows().at(0);
        const auto &second = rows->rows().at(1);
        Broken shared;
        shared.problem =
            QStringLiteral("%1 names the drawing table %2 and %3 names it as %4: a drawing table "
                           "belongs to one lottery")
                .arg(quoted(first.at(0).toString()), first.at(1).toString(), quoted(second.at(0).toString()),
                     quoted(second.at(1).toString()));
        for (const auto &row : rows->rows())
            shared.tables << row.at(1).toString();
        broken << shared;
    }
    return true;
}

// The rows of one name, two or more to a name.
bool addSharedNames(Database &db, const std::optional<QString> &scope, QList<Broken> &broken)
{
    const auto keys = db.SQLSelect(
        QStringLiteral("select LOTTERYNAME from LOTTERIES where LOTTERYNAME is not null") +
            (scope ? QStringLiteral(
                         " and LOTTERYNAME = (select LOTTERYNAME from LOTTERIES where LOTTERYTABLE = ?)")
                   : QString()) +
            QStringLiteral(" group by 1 having count(*) > 1"),
        scope ? QVariantList{*scope} : QVariantList{});
    if (!keys)
        return false;
    for (const auto &key : keys->rows()) {
        const auto rows = db.SQLSelect(
            QStringLiteral("select LOTTERYTABLE from LOTTERIES where LOTTERYNAME = ? order by rowid"),
            {key.at(0)});
        if (!rows)
            return false;
        if (rows->RecordCount() < 2)
            continue;
        Broken shared;
        for (const auto &row : rows->rows())
            shared.tables << row.at(0).toString();
        shared.problem =
            QStringLiteral("two lotteries are named %1 (of the drawing tables %2 and %3): a name "
                           "belongs to one lottery")
                .arg(quoted(key.at(0).toString()), shared.tables.at(0).left(40),
                     shared.tables.at(1).left(40));
        broken << shared;
    }
    return true;
}

// Every row that names a virtual lottery in VIRTUALMEMBER, with the row of the table it names
// (letter case aside; the exact one first): within `scope`, the row's own membership and those
// of the rows that name its table.
bool addMemberships(Database &db, const std::optional<QString> &scope, QList<Broken> &broken)
{
    const auto rows = db.SQLSelect(
        QStringLiteral("select m.LOTTERYNAME, m.LOTTERYTABLE, m.VIRTUALMEMBER, v.LOTTERYNAME, v.LOTTERYTABLE "
                       "from LOTTERIES m left join LOTTERIES v on v.rowid = coalesce((select o.rowid from "
                       "LOTTERIES o where o.LOTTERYTABLE = m.VIRTUALMEMBER), (select min(o.rowid) from "
                       "LOTTERIES o where lower(o.LOTTERYTABLE) = lower(m.VIRTUALMEMBER))) "
                       "where m.VIRTUALMEMBER is not null and m.VIRTUALMEMBER <> ''") +
            (scope ? QStringLiteral(" and (m.LOTTERYTABLE = ?1 or lower(m.VIRTUALMEMBER) = lower(?1))")
                   : QString()) +
            QStringLiteral(" order by m.rowid"),
        scope ? QVariantList{*scope} : QVariantList{});
    if (!rows)
        return false;
    for (const auto &row : rows->rows()) {
        const QString name = quoted(row.at(0).toString());
        const QString table = row.at(1).toString();
        const QString member = row.at(2).toString();
        const bool named = !row.at(4).isNull();
        const QString owner = row.at(4).toString();
        QString problem;
        if (member.compare(table, Qt::CaseInsensitive) == 0)
            problem =
                QStringLiteral("%1 is a member of itself: its VIRTUALMEMBER names its own drawing table %2")
                    .arg(name, table.left(40));
        else if (table.startsWith(u'V', Qt::CaseInsensitive))
            problem = QStringLiteral("%1 is a virtual lottery, and a virtual lottery is no member of another "
                                     "(its VIRTUALMEMBER is %2)")
                          .arg(name, quoted(member));
        else if (!named)
            continue; // a membership of a virtual lottery not (or no longer) there joins nothing
        else if (owner != member)
            problem =
                QStringLiteral("%1 is a member of %2, which names the drawing table %3 of %4 only in other "
                               "letter case")
                    .arg(name, quoted(member), owner, quoted(row.at(3).toString()));
        else if (!owner.startsWith(u'V', Qt::CaseInsensitive))
            problem = QStringLiteral("%1 is a member of %2 (%3), which is no virtual lottery")
                          .arg(name, quoted(row.at(3).toString()), owner);
        if (problem.isEmpty())
            continue;
        Broken membership{problem, {table}};
        if (named)
            membership.tables << owner;
        broken << membership;
    }
    return true;
}

std::optional<QList<Broken>> find(Database &db, const std::optional<QString> &scope)
{
    QList<Broken> broken;
    if (!addSharedTables(db, scope, broken) || !addSharedNames(db, scope, broken) ||
        !addMemberships(db, scope, broken))
        return std::nullopt;
    return broken;
}

} // namespace

std::optional<QList<Broken>> All(Database &db)
{
    return find(db, std::nullopt);
}

std::optional<QList<Broken>> OfRow(Database &db, const QString &table)
{
    return find(db, table);
}

QString TableProblem(Database &db)
{
    const std::optional<QList<Broken>> broken = All(db);
    if (!broken)
        return QStringLiteral("LOTTERIES cannot be read (%1)").arg(db.ErrorMessage());
    return broken->isEmpty() ? QString() : broken->constFirst().problem;
}

} // namespace LotteryRelations
