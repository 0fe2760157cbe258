#include "core/Schema.h"

#include "platform/Database.h"

namespace Schema {

namespace {

// "create [unique ]index NAME on TABLE("COLUMN")"
QString index(const char *name, const char *table, const char *column, bool unique = false)
{
    return QStringLiteral("create %1index %2 on %3(\"%4\")")
        .arg(unique ? QStringLiteral("unique ") : QString(), QLatin1String(name), QLatin1String(table),
             QLatin1String(column));
}

} // namespace

QString createLotteries()
{
    return QStringLiteral(
        "CREATE TABLE LOTTERIES (LOTTERYTABLE text PRIMARY KEY, LOTID text, LOTTERYNAME text, "
        "TABLETYPE text, LOTTERYTYPE integer, VIRTUALMEMBER text, DRAWINGDAYS integer, DRAWTIME text, "
        "MINPOOLNUMBER integer, MAXPOOLNUMBER integer, MINBONUSPOOLNUMBER1 integer, MAXBONUSPOOLNUMBER1 "
        "integer, "
        "MINBONUSPOOLNUMBER2 integer, MAXBONUSPOOLNUMBER2 integer, FIELDSIZE integer, NUMBERSDRAWN integer, "
        "NUMBERSPLAYED integer, UPDATED integer, PARAMETERS text, CHECKNUMBERS integer, URL text, "
        "ASSERTCALC text, NUDGE text, REJ text, FLAG1 integer, FLAG2 integer, FLAG3 integer, "
        "FLAG4 text, FLAG5 text, FLAG6 text)");
}

QStringList lotteriesIndices()
{
    return {index("LOTID", "LOTTERIES", "LOTID", true), index("LOTTERYNAME", "LOTTERIES", "LOTTERYNAME"),
            index("LOTTERYTYPE", "LOTTERIES", "LOTTERYTYPE"), index("TABLETYPE", "LOTTERIES", "TABLETYPE"),
            index("VIRTUALMEMBER", "LOTTERIES", "VIRTUALMEMBER")};
}

QString createLotdef()
{
    return QStringLiteral(
        "CREATE TABLE LOTDEF (LOTID string PRIMARY KEY, LOTTERYTABLE string, LOTTERYNAME string, "
        "LOTTERYTYPE integer, DRAWINGDAYS integer, DRAWTIME string, MINPOOLNUMBER integer, MAXPOOLNUMBER "
        "integer, "
        "MINBONUSPOOLNUMBER1 integer, MAXBONUSPOOLNUMBER1 integer, MINBONUSPOOLNUMBER2 integer, "
        "MAXBONUSPOOLNUMBER2 integer, NUMBERSDRAWN integer, NUMBERSPLAYED integer, UPDATED integer, "
        "STATE string, URL string, FIELDSIZE integer)");
}

QStringList lotdefIndices()
{
    return {index("LOTNAME", "LOTDEF", "LOTTERYNAME"), index("STATE", "LOTDEF", "STATE")};
}

QString createWheels()
{
    return QStringLiteral(
        "create table wheels(wheelname text primary key, wheeldesc text, numbersdrawn integer, "
        "numbersperwheel integer, numberoftickets integer, numbersmatch integer, ifnumbersdrawn integer, "
        "wheellocation text)");
}

QStringList wheelsIndices()
{
    return {index("numbersdrawn", "wheels", "numbersdrawn"),
            index("numberoftickets", "wheels", "numberoftickets"),
            index("numbersmatch", "wheels", "numbersmatch"),
            index("numbersperwheel", "wheels", "numbersperwheel")};
}

QString drawingTableStatement(const QString &table, int numbersDrawn)
{
    const QString quoted = Database::QuoteTable(table);
    if (quoted.isEmpty() || numbersDrawn < 1 || numbersDrawn > MaxNumbersDrawn)
        return {};
    QStringList columns = {QStringLiteral("DRAWDATE text primary key"), QStringLiteral("DRAWTIME text")};
    for (int i = 1; i <= numbersDrawn; ++i)
        columns << QStringLiteral("N%1 integer").arg(i);
    return QStringLiteral("create table if not exists ") + quoted + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool createDrawingTable(Database &db, const QString &table, int numbersDrawn)
{
    const QString statement = drawingTableStatement(table, numbersDrawn);
    return !statement.isEmpty() && db.SQLExecute(statement);
}

} // namespace Schema
