/*
 * Builds and recognises names made of TEMP and twelve digits, and drops such tables one commit at
 * a time, each name passing the IsName test before any SQL runs.
 */
#include "core/ScratchTables.h"

#include "platform/Database.h"

#include <QRegularExpression>

namespace ScratchTables {

QString Name(const QString &serialNumber)
{
    return QStringLiteral("TEMP") + serialNumber;
}

bool IsName(const QString &table)
{
    static const QRegularExpression rule(QStringLiteral("^TEMP[0-9]{12}$"));
    return rule.match(table).hasMatch();
}

bool Drop(Database &db, const QString &table)
{
    if (!IsName(table))
        return false;
    if (db.SQLExecute(QStringLiteral("drop table if exists ") + Database::QuoteTable(table)) && db.Commit())
        return true;
    db.RollbackAfterFailure();
    return false;
}

int DropLeftovers(Database &db)
{
    // Without the null filter, one NULL in the list would keep `not in` from ever being true, and
    // no table would be found. LIKE also admits "TEMPLATE", which Drop refuses.
    const auto rows = db.SQLSelect(QStringLiteral(
        "select name from sqlite_master where type = 'table' and name like 'TEMP%' and name not in "
        "(select LOTTERYTABLE from LOTTERIES where LOTTERYTABLE is not null)"));
    if (!rows)
        return 0;
    int dropped = 0;
    for (const auto &row : rows->rows())
        if (Drop(db, row.at(0).toString()))
            ++dropped;
    return dropped;
}

} // namespace ScratchTables
