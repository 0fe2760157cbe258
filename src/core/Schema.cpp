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
    const QString quoted = Database::QuoteMainTable(table);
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

QString drawingTimeIndexStatement(const QString &table)
{
    const QString quoted = Database::QuoteTable(table);
    if (quoted.isEmpty())
        return {};
    return QStringLiteral("create index ") + Database::QuoteMainTable(drawingTimeIndex(table)) +
           QStringLiteral(" on ") + quoted + QStringLiteral("(DRAWTIME)");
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

QString QuotedForReading(Database &db, const QString &table, QString *problem)
{
    const QString quoted = Database::QuoteMainTable(table);
    *problem = quoted.isEmpty() ? Database::TableNameError(table) : DrawingTableProblem(db, table);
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

// `sql` with each run of white space made one space, and none beside a parenthesis or a comma,
// so that two definitions differing only there compare equal.
QString compacted(const QString &sql)
{
    const auto tight = [](QChar c) { return c == u'(' || c == u')' || c == u','; };
    QString out;
    out.reserve(sql.size());
    bool space = false;
    for (const QChar c : sql) {
        if (c.isSpace()) {
            space = !out.isEmpty();
            continue;
        }
        if (space && !tight(c) && !tight(out.back()))
            out += u' ';
        out += c;
        space = false;
    }
    return out;
}

// A pattern of `name` written in any of the ways SQLite reads as that name.
QString writtenName(const QString &name)
{
    const QString e = QRegularExpression::escape(name);
    return QStringLiteral("(?:%1|\"%1\"|\\[%1\\]|`%1`|'%1')").arg(e);
}

// Whether `text` is all of what `pattern` matches, letter case aside.
bool isWhole(const QString &text, const QString &pattern)
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    return whole.match(text).hasMatch();
}

// The parts of a compacted column list "(a,b(c,d),e)" at its outer commas; what follows the
// closing parenthesis is the last part, after an empty one.
QStringList listParts(QStringView list)
{
    QStringList parts;
    qsizetype depth = 0;
    qsizetype from = 1;
    QChar quote;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            parts << list.sliced(from, i - from).toString() << QString() << list.sliced(i + 1).toString();
            return parts;
        } else if (c == u',' && depth == 1) {
            parts << list.sliced(from, i - from).toString();
            from = i + 1;
        }
    }
    parts << list.sliced(qMin(from, list.size())).toString();
    return parts;
}

// Where the column list `found` of a drawing table's definition parts from the program's
// `wanted`, as what is wrong; empty when they are the same.
QString definitionDifference(const QString &found, const QString &wanted)
{
    const QStringList have = listParts(found);
    const QStringList want = listParts(wanted);
    for (qsizetype i = 0; i < have.size() || i < want.size(); ++i) {
        const QString h = have.value(i);
        const QString w = want.value(i);
        if (h.compare(w, Qt::CaseInsensitive) == 0)
            continue;
        if (i + 1 >= want.size())
            return QStringLiteral("its definition ends in \"%1\" where the program's ends with its columns")
                .arg(h);
        if (w.isEmpty())
            return QStringLiteral("it declares \"%1\" beside the columns the program gives it").arg(h);
        return QStringLiteral("it declares \"%1\" where the program declares \"%2\"").arg(h, w);
    }
    return {};
}

} // namespace

QString DrawingTableProblem(Database &db, const QString &table, int numbersDrawn)
{
    if (!Database::IsValidTableName(table))
        return Database::TableNameError(table);
    const auto shadow = db.SQLSelect(
        QStringLiteral("select type from temp.sqlite_master where type in ('table', 'view') and name = ? "
                       "collate nocase"),
        {table});
    if (!shadow)
        return QStringLiteral("the temporary tables cannot be read (%1)").arg(db.ErrorMessage());
    if (!shadow->atEnd())
        return QStringLiteral("a temporary %1 of that name stands beside it")
            .arg(shadow->IdxField(1).toString());
    const auto columns =
        db.SQLSelect(QStringLiteral("select name from pragma_table_xinfo(?, 'main') order by cid"), {table});
    const auto entry = db.SQLSelect(
        QStringLiteral("select type, name, sql from main.sqlite_master where name = ? collate nocase"),
        {table});
    if (!columns || !entry)
        return QStringLiteral("its definition cannot be read (%1)").arg(db.ErrorMessage());
    if (entry->atEnd())
        return columns->atEnd() ? QString()
                                : QStringLiteral("it is one SQLite provides, not a table of the database");
    const QString type = entry->IdxField(1).toString();
    const QString name = entry->IdxField(2).toString();
    const QString sql = compacted(entry->IdxField(3).toString());
    if (type == QLatin1String("view"))
        return QStringLiteral("it is a view, not a table");
    if (type != QLatin1String("table"))
        return QStringLiteral("it is an %1, not a table").arg(type);
    if (sql.startsWith(QLatin1String("create virtual"), Qt::CaseInsensitive))
        return QStringLiteral("it is a virtual table");

    QStringList found;
    for (const auto &row : columns->rows())
        found << row.at(0).toString().toUpper();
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

    const QString reference = compacted(drawingTableStatement(name, drawn));
    const qsizetype open = sql.indexOf(u'(');
    if (open < 0 || !isWhole(sql.first(open), QStringLiteral("create table ") + writtenName(name)))
        return QStringLiteral("its definition does not begin as the program's does");
    if (const QString difference =
            definitionDifference(sql.sliced(open), reference.sliced(reference.indexOf(u'(')));
        !difference.isEmpty())
        return difference;

    // The key's own index has no statement; its definition, checked above, allows no other.
    const auto indices = db.SQLSelect(
        QStringLiteral(
            "select name, sql from main.sqlite_master where type = 'index' and tbl_name = ? collate "
            "nocase and sql is not null"),
        {table});
    if (!indices)
        return QStringLiteral("its indices cannot be read (%1)").arg(db.ErrorMessage());
    for (const auto &row : indices->rows()) {
        const QString index = row.at(0).toString();
        if (index.compare(drawingTimeIndex(name), Qt::CaseInsensitive) != 0 ||
            !isWhole(compacted(row.at(1).toString()),
                     QStringLiteral("create index %1 on %2\\(DRAWTIME\\)")
                         .arg(writtenName(drawingTimeIndex(name)), writtenName(name))))
            return QStringLiteral("its index %1 is not one the program makes").arg(index);
    }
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
