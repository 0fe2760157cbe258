#include "core/Schema.h"

#include "core/ScratchTables.h"
#include "platform/Database.h"

#include <QRegularExpression>

#include <algorithm>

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

QString DrawingTableReadProblem(Database &db, const QString &table)
{
    const auto kind = db.SQLSelect(
        QStringLiteral(
            "select type, sql from main.sqlite_master where type in ('table', 'view') and name = ? "
            "collate nocase"),
        {table});
    if (!kind)
        return QStringLiteral("its kind cannot be read (%1)").arg(db.ErrorMessage());
    if (kind->atEnd())
        return {};
    if (kind->Text(QStringLiteral("type")) == QLatin1String("view"))
        return QStringLiteral("it is a view, not a table");
    if (kind->Text(QStringLiteral("sql")).startsWith(QLatin1String("create virtual"), Qt::CaseInsensitive))
        return QStringLiteral("it is a virtual table");
    const auto computed = db.SQLSelect(
        QStringLiteral("select name from pragma_table_xinfo(?, 'main') where hidden <> 0"), {table});
    if (!computed)
        return QStringLiteral("its columns cannot be read (%1)").arg(db.ErrorMessage());
    if (!computed->atEnd())
        return QStringLiteral("its column %1 is computed").arg(computed->Text(QStringLiteral("name")));
    return {};
}

QString QuotedForReading(Database &db, const QString &table, QString *problem)
{
    const QString quoted = Database::QuoteTable(table);
    *problem = quoted.isEmpty() ? Database::TableNameError(table) : DrawingTableReadProblem(db, table);
    return problem->isEmpty() ? quoted : QString();
}

QString NotReadMessage(const QString &lottery, const QString &table, const QString &problem)
{
    if (!Database::IsValidTableName(table))
        return Database::TableNameError(table);
    return QStringLiteral("The drawings of \"%1\" are not read: its drawing table \"%2\" is not one the "
                          "program made (%3).")
        .arg(lottery, table, problem);
}

bool IsPlainIndex(Database &db, const QString &index)
{
    const auto partial = db.SQLSelect(
        QStringLiteral("select l.partial from main.sqlite_master m, pragma_index_list(m.tbl_name, 'main') l "
                       "where m.type = 'index' and m.name = ? and l.name = m.name"),
        {index});
    const auto expressions = db.SQLSelect(
        QStringLiteral("select count(*) from pragma_index_xinfo(?, 'main') where key and cid < 0"), {index});
    return partial && !partial->atEnd() && partial->IdxField(1).toInt() == 0 && expressions &&
           !expressions->atEnd() && expressions->IdxField(1).toInt() == 0;
}

namespace {

// Whether the text of a CREATE TABLE holds the word CHECK outside its quotes and comments: in
// that statement the word always begins a constraint.
bool holdsCheck(const QString &sql)
{
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            i = end < 0 ? n : end + 1; // a doubled quote reads as two quoted parts: the same words
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
            qsizetype j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_' || sql.at(j) == u'$'))
                ++j;
            if (QStringView(sql).sliced(i, j - i).compare(QLatin1String("check"), Qt::CaseInsensitive) == 0)
                return true;
            i = j;
        } else {
            ++i;
        }
    }
    return false;
}

} // namespace

QString DrawingTableProblem(Database &db, const QString &table, int numbersDrawn)
{
    if (QString problem = DrawingTableReadProblem(db, table); !problem.isEmpty())
        return problem;
    const auto definition = db.SQLSelect(
        QStringLiteral("select sql from main.sqlite_master where type = 'table' and name = ? collate nocase"),
        {table});
    if (!definition || definition->atEnd())
        return {};
    if (holdsCheck(definition->IdxField(1).toString()))
        return QStringLiteral("it has a CHECK constraint");
    const auto columns = db.SQLSelect(
        QStringLiteral("select name, dflt_value is not null, pk from pragma_table_xinfo(?, 'main')"),
        {table});
    if (!columns)
        return QStringLiteral("its columns cannot be read (%1)").arg(db.ErrorMessage());
    QStringList found;
    for (const auto &row : columns->rows()) {
        const QString name = row.at(0).toString();
        if (row.at(1).toBool())
            return QStringLiteral("its column %1 has a default value").arg(name);
        if ((row.at(2).toInt() != 0) != (found.isEmpty()))
            return QStringLiteral("its primary key is not DRAWDATE alone");
        found << name.toUpper();
    }
    const int drawn =
        numbersDrawn == AnyNumbersDrawn ? std::max<int>(1, int(found.size()) - 2) : numbersDrawn;
    QStringList wanted = {QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
    for (int k = 1; k <= drawn; ++k)
        wanted << QStringLiteral("N%1").arg(k);
    if (found != wanted && numbersDrawn == AnyNumbersDrawn)
        return QStringLiteral("its columns are %1 where a drawing table has DRAWDATE, DRAWTIME, N1, N2, …")
            .arg(found.join(QStringLiteral(", ")));
    if (found != wanted)
        return QStringLiteral("its columns are %1 where a drawing table of %2 numbers has %3")
            .arg(found.join(QStringLiteral(", ")), QString::number(drawn), wanted.join(QStringLiteral(", ")));
    const auto indices = db.SQLSelect(
        QStringLiteral(
            "select name from main.sqlite_master where type = 'index' and tbl_name = ? collate nocase"),
        {table});
    if (!indices)
        return QStringLiteral("its indices cannot be read (%1)").arg(db.ErrorMessage());
    for (const auto &row : indices->rows())
        if (!IsPlainIndex(db, row.at(0).toString()))
            return QStringLiteral("its index %1 is on an expression or on a part of its rows")
                .arg(row.at(0).toString());
    const auto triggers = db.SQLSelect(
        QStringLiteral("select name from main.sqlite_master where type = 'trigger' and tbl_name = ? collate "
                       "nocase union all select name from temp.sqlite_master where type = 'trigger' and "
                       "tbl_name = ? collate nocase"),
        {table, table});
    if (!triggers)
        return QStringLiteral("its triggers cannot be read (%1)").arg(db.ErrorMessage());
    if (!triggers->atEnd())
        return QStringLiteral("it has a trigger, %1").arg(triggers->IdxField(1).toString());
    return {};
}

bool createDrawingTable(Database &db, const QString &table, int numbersDrawn)
{
    QString statement = drawingTableStatement(table, numbersDrawn);
    // Without "if not exists" the database itself refuses an object of the name, and says so.
    if (!statement.isEmpty() && !DrawingTableProblem(db, table, numbersDrawn).isEmpty())
        statement.remove(QStringLiteral("if not exists "));
    return !statement.isEmpty() && db.SQLExecute(statement);
}

} // namespace Schema
