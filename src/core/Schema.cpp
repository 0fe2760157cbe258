#include "core/Schema.h"

#include "core/ScratchTables.h"
#include "platform/Database.h"

#include <QRegularExpression>

namespace Schema {

namespace {

struct Index
{
    const char *name;
    const char *table;
    const char *column;
    bool unique = false;
};

constexpr Index kLotteriesIndices[] = {{"LOTID", "LOTTERIES", "LOTID", true},
                                       {"LOTTERYNAME", "LOTTERIES", "LOTTERYNAME"},
                                       {"LOTTERYTYPE", "LOTTERIES", "LOTTERYTYPE"},
                                       {"TABLETYPE", "LOTTERIES", "TABLETYPE"},
                                       {"VIRTUALMEMBER", "LOTTERIES", "VIRTUALMEMBER"}};
constexpr Index kLotdefIndices[] = {{"LOTNAME", "LOTDEF", "LOTTERYNAME"}, {"STATE", "LOTDEF", "STATE"}};
constexpr Index kWheelsIndices[] = {{"numbersdrawn", "wheels", "numbersdrawn"},
                                    {"numberoftickets", "wheels", "numberoftickets"},
                                    {"numbersmatch", "wheels", "numbersmatch"},
                                    {"numbersperwheel", "wheels", "numbersperwheel"}};

// "create [unique ]index NAME on TABLE("COLUMN")" for each
template <std::size_t N> QStringList statements(const Index (&indices)[N])
{
    QStringList list;
    for (const Index &i : indices)
        list << QStringLiteral("create %1index %2 on %3(\"%4\")")
                    .arg(i.unique ? QStringLiteral("unique ") : QString(), QLatin1String(i.name),
                         QLatin1String(i.table), QLatin1String(i.column));
    return list;
}

const QString kDrawingTimeSuffix = QStringLiteral("_DRAWTIME");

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
    return statements(kLotteriesIndices);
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
    return statements(kLotdefIndices);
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
    return statements(kWheelsIndices);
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

QString drawingTimeIndex(const QString &table)
{
    return table + kDrawingTimeSuffix;
}

bool IsProgramName(const QString &name, const QSet<QString> &namedTables)
{
    static const QSet<QString> owned = [] {
        QSet<QString> names = {QStringLiteral("lotteries"), QStringLiteral("lotdef"),
                               QStringLiteral("wheels")};
        const auto add = [&names](const auto &indices) {
            for (const Index &i : indices)
                names.insert(QString::fromLatin1(i.name).toLower());
        };
        add(kLotteriesIndices);
        add(kLotdefIndices);
        add(kWheelsIndices);
        return names;
    }();
    static const QRegularExpression drawingForm(QStringLiteral("^[dlv][0-9]{3}(_drawtime)?$"));
    const QString lower = name.toLower();
    const QString table =
        lower.endsWith(kDrawingTimeSuffix.toLower()) ? lower.chopped(kDrawingTimeSuffix.size()) : lower;
    return owned.contains(lower) || drawingForm.match(lower).hasMatch() ||
           ScratchTables::IsName(name.toUpper()) || namedTables.contains(table);
}

QSet<QString> NamedDrawingTables(Database &db)
{
    QSet<QString> names;
    if (const auto rs = db.SQLSelect(QStringLiteral("select lower(LOTTERYTABLE) from LOTTERIES union "
                                                    "select lower(LOTTERYTABLE) from LOTDEF")))
        for (const auto &row : rs->rows())
            if (!row.at(0).isNull())
                names.insert(row.at(0).toString());
    return names;
}

QString DrawingTableProblem(Database &db, const QString &table, int numbersDrawn)
{
    const auto kind = db.SQLSelect(
        QStringLiteral(
            "select type, sql from main.sqlite_master where type in ('table', 'view') and name = ? "
            "collate nocase"),
        {table});
    if (!kind || kind->atEnd())
        return {};
    if (kind->Text(QStringLiteral("type")) == QLatin1String("view"))
        return QStringLiteral("it is a view, not a table");
    if (kind->Text(QStringLiteral("sql")).startsWith(QLatin1String("create virtual"), Qt::CaseInsensitive))
        return QStringLiteral("it is a virtual table");
    const auto columns = db.SQLSelect(
        QStringLiteral("select name, dflt_value is not null, hidden, pk from pragma_table_xinfo(?, 'main')"),
        {table});
    if (!columns)
        return QStringLiteral("its columns cannot be read (%1)").arg(db.ErrorMessage());
    QStringList wanted = {QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
    for (int k = 1; k <= numbersDrawn; ++k)
        wanted << QStringLiteral("N%1").arg(k);
    QStringList found;
    for (const auto &row : columns->rows()) {
        const QString name = row.at(0).toString();
        if (row.at(1).toBool())
            return QStringLiteral("its column %1 has a default value").arg(name);
        if (row.at(2).toInt() != 0)
            return QStringLiteral("its column %1 is computed").arg(name);
        if ((row.at(3).toInt() != 0) != (found.isEmpty()))
            return QStringLiteral("its primary key is not DRAWDATE alone");
        found << name.toUpper();
    }
    if (found != wanted)
        return QStringLiteral("its columns are %1 where a drawing table of %2 numbers has %3")
            .arg(found.join(QStringLiteral(", ")), QString::number(numbersDrawn),
                 wanted.join(QStringLiteral(", ")));
    return {};
}

bool createDrawingTable(Database &db, const QString &table, int numbersDrawn)
{
    const QString statement = drawingTableStatement(table, numbersDrawn);
    return !statement.isEmpty() && db.SQLExecute(statement);
}

} // namespace Schema
