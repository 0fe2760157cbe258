/*
 * Decides whether a text may name a lottery's drawing table, by the identifier rule first and the
 * reserved names second. IsValid and Problem apply the same two tests and must change together.
 */
#include "database/LotteryTableName.h"

#include "platform/Database.h"

namespace LotteryTableName {

namespace {
bool isReserved(const QString &name)
{
    for (const char *own : {"LOTTERIES", "LOTDEF", "WHEELS"}) {
        // SQLite ignores letter case in table names, so "lotdef" would reach LOTDEF.
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    }
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}
} // namespace

bool IsValid(const QString &name)
{
    return Database::IsValidTableName(name) && !isReserved(name);
}

QString Problem(const QString &name)
{
    if (!Database::IsValidTableName(name))
        return Database::TableNameError(name);
    if (isReserved(name))
        return QStringLiteral("\"%1\" names one of the program's own tables, not a lottery's drawing table.")
            .arg(name);
    return {};
}

} // namespace LotteryTableName
