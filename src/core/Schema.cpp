/*
 * Builds the SQL that creates the program's tables and indices, and judges whether a drawing table
 * found in the database has the form the program gives one. readProblem checks the name, the kind
 * of object and the columns; DrawingTableProblem starts from its result and goes on to
 * constraints, indices, triggers and the stored CREATE text. Both give an empty string for an
 * acceptable table and also for a missing one, which DrawingTableMissing tells apart. The
 * statement used to create a table is also the pattern its stored text is compared with, so
 * creation and checking change together.
 */
#include "core/Schema.h"

#include "core/ScratchTables.h"
#include "platform/Database.h"

#include <QRegularExpression>

#include <algorithm>

namespace Schema {

namespace {

// One index to create. The lists below fill the fields in this order, and an entry without a
// fourth value makes an index that allows duplicates.
struct Index
{
    const char *name;
    const char *table;
    const char *column;
    bool unique = false;
};

// LOTID is unique here because the primary key is LOTTERYTABLE, which alone would let two rows
// share a LOTID; in LOTDEF it is the key itself and needs no entry. SQLite keeps tables and
// indices of a database in one name space, so a name added to these lists must not be a table's.
// IsProgramName reads the same lists, so a new entry is known there at once.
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

// drawingTimeIndex adds this ending and IsProgramName takes it off again; the pattern there spells
// it out in lower case and has to change with it.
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

// Gives an empty string for a name that cannot be quoted or a count outside 1 to MaxNumbersDrawn,
// so the result is tested before it is run. For two numbers the columns are DRAWDATE text primary
// key, DRAWTIME text, N1 integer, N2 integer. Their wording and spacing are compared with the text
// SQLite keeps, so any change but letter case makes DrawingTableProblem report the tables created
// before it. programDefinitions cuts the statement at its first space and bracket, and
// createDrawingTable removes "if not exists " exactly as written here.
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
    // SQLite takes the database's name before the index but not before the table after "on", which
    // it looks up in the index's own database; hence the two ways of quoting. The index is not
    // unique, as many drawings may share one time.
    return QStringLiteral("create index ") + Database::QuoteMainTable(drawingTimeIndex(table)) +
           QStringLiteral(" on ") + quoted + QStringLiteral("(DRAWTIME)");
}

// Compares in lower case, so namedTables must hold lower-case names, as NamedDrawingTables gives
// them. The fixed names are gathered from the index lists once, at the first call.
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
    // Without its ending, the index of a table known only by its entry in namedTables is
    // recognised too: MYGAME_DRAWTIME becomes mygame and is looked up there. D123_DRAWTIME needs
    // no entry, as the pattern accepts it whole.
    const QString table =
        lower.endsWith(kDrawingTimeSuffix.toLower()) ? lower.chopped(kDrawingTimeSuffix.size()) : lower;
    return owned.contains(lower) || drawingForm.match(lower).hasMatch() ||
           ScratchTables::IsName(name.toUpper()) || namedTables.contains(table);
}

QSet<QString> NamedDrawingTables(Database &db)
{
    QSet<QString> names;
    // A failed query leaves the set empty, which the caller cannot tell from a database that names
    // no drawing tables. The union drops names that stand in both tables.
    if (const auto rs = db.SQLSelect(QStringLiteral("select lower(LOTTERYTABLE) from LOTTERIES union "
                                                    "select lower(LOTTERYTABLE) from LOTDEF")))
        for (const auto &row : rs->rows())
            if (!row.at(0).isNull())
                names.insert(row.at(0).toString());
    return names;
}

QString NotReadMessage(const QString &lottery, const QString &table, const QString &problem)
{
    if (!Database::IsValidTableName(table))
        return Database::TableNameError(table);
    // The three texts go in with one call: with a call for each, a "%2" inside a lottery's name
    // would be taken for a place to fill.
    return QStringLiteral("The drawings of \"%1\" are not read: its drawing table \"%2\" is not one the "
                          "program made (%3).")
        .arg(lottery, table, problem);
}

QString DropStatement(const QString &type, const QString &name)
{
    // Inside a quoted SQL name a double quote is written twice, so the name a"b goes out as "a""b"
    // and does not end early.
    return QStringLiteral("drop %1 \"%2\"").arg(type, QString(name).replace(u'"', QStringLiteral("\"\"")));
}

std::optional<bool> DrawingTableMissing(Database &db, const QString &table)
{
    const auto rs = db.SQLSelect(QStringLiteral("select 1 from main.sqlite_master where type in ('table', 'view') "
                                                "and name = ? collate nocase"),
                                 {table});
    // No value means the question could not be answered, so that a failed read is not taken for a
    // missing table. A view of the name counts as present; an index does not.
    if (!rs)
        return std::nullopt;
    return rs->atEnd();
}

bool IsPlainIndex(Database &db, const QString &index)
{
    // Plain means without a WHERE clause and with real columns as its keys. SQLite gives a key
    // that is an expression or the rowid a negative cid, so one such key makes the count non-zero.
    // An unknown index has no row in the first query and is not plain, and a failed query gives
    // false as well.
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

// A column as SQLite reads it (pragma table_xinfo).
struct Column
{
    QString name;
    QString type;
    bool notNull = false;
    QVariant defaultValue; // null when the column has none
    bool inKey = false;
    int hidden = 0; // 0 a plain column, 1 a virtual table's hidden one, 2 or 3 a computed one
};

// A table of main as SQLite reads it, once a reader may take its rows.
struct TableFacts
{
    // Becomes true only once all the checks of readProblem have passed. The columns are filled
    // before some of those checks, so the facts hold good only when no problem was returned and
    // this is true.
    bool exists = false;
    QString name; // as the schema holds it
    QString sql;  // the text SQLite keeps of its CREATE
    bool strict = false;
    bool withoutRowid = false;
    QList<Column> columns;
};

QString cannotRead(const char *what, Database &db)
{
    return QStringLiteral("its %1 cannot be read (%2)").arg(QLatin1String(what), db.ErrorMessage());
}

QString programType(qsizetype column)
{
    return column < 2 ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
}

// Why a reader does not take the rows of `table` (DrawingTableReadProblem), with `facts`
// filled when it does.
QString readProblem(Database &db, const QString &table, int numbersDrawn, TableFacts &facts)
{
    if (!Database::IsValidTableName(table))
        return Database::TableNameError(table);
    // SQLite looks in the temporary database first for a name without a database before it, so a
    // temporary table or view of this name would be read in place of the one in main.
    const auto shadow = db.SQLSelect(
        QStringLiteral("select type from temp.sqlite_master where type in ('table', 'view') and name = ? "
                       "collate nocase"),
        {table});
    if (!shadow)
        return QStringLiteral("the temporary tables cannot be read (%1)").arg(db.ErrorMessage());
    if (!shadow->atEnd())
        return QStringLiteral("a temporary %1 of that name stands beside it")
            .arg(shadow->IdxField(1).toString());
    const auto entry = db.SQLSelect(
        QStringLiteral("select type, name, sql from main.sqlite_master where name = ? collate nocase"),
        {table});
    // table_xinfo also lists hidden and computed columns, which table_info leaves out; with the
    // shorter list a computed column would pass unseen.
    const auto columns = db.SQLSelect(QStringLiteral("select name, type, \"notnull\", dflt_value, pk, hidden "
                                                     "from pragma_table_xinfo(?, 'main') order by cid"),
                                      {table});
    if (!columns || !entry)
        return cannotRead("definition", db);
    if (entry->atEnd())
        return columns->atEnd() ? QString()
                                : QStringLiteral("it is one SQLite provides, not a table of the database");
    const QString type = entry->IdxField(1).toString();
    if (type == QLatin1String("view"))
        return QStringLiteral("it is a view, not a table");
    if (type != QLatin1String("table"))
        return QStringLiteral("it is %1, not a table")
            .arg(type == QLatin1String("index") ? QStringLiteral("an index") : QStringLiteral("a ") + type);
    const auto listed = db.SQLSelect(
        QStringLiteral("select type, wr, strict from pragma_table_list(?) where schema = 'main'"), {table});
    if (!listed)
        return cannotRead("definition", db);
    const QString kind = listed->atEnd() ? QString() : listed->IdxField(1).toString();
    if (kind == QLatin1String("virtual"))
        return QStringLiteral("it is a virtual table");
    if (kind != QLatin1String("table"))
        return QStringLiteral("it is a table SQLite keeps for a virtual table");

    QStringList found;
    for (const auto &row : columns->rows()) {
        facts.columns << Column{row.at(0).toString(), row.at(1).toString(), row.at(2).toInt() != 0, row.at(3),
                                row.at(4).toInt() != 0, row.at(5).toInt()};
        found << row.at(0).toString().toUpper();
    }
    // With any count allowed, the count is taken from the table: seven columns make 7 - 2 = 5
    // numbers, so N1 to N5 are wanted. The lower bound of 1 makes a table of only DRAWDATE and
    // DRAWTIME fail, as N1 is then missing. Names are compared in upper case but in order, since
    // the checks that follow go by a column's position.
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
    for (qsizetype i = 0; i < facts.columns.size(); ++i) {
        const Column &column = facts.columns.at(i);
        if (column.hidden != 0)
            return QStringLiteral("its column %1 is %2")
                .arg(column.name, column.hidden == 1 ? QStringLiteral("hidden")
                                                     : QStringLiteral("computed from an expression"));
        if (column.type.compare(programType(i), Qt::CaseInsensitive) != 0)
            return QStringLiteral("SQLite reads its column %1 as of type \"%2\" where the program's is %3")
                .arg(column.name, column.type, programType(i));
        // The key must be the first column and no other: it fails both when DRAWDATE is outside
        // the key and when a later column is part of it.
        if (column.inKey != (i == 0))
            return i == 0 ? QStringLiteral("its column %1 is not its key").arg(column.name)
                          : QStringLiteral("its column %1 is part of its key").arg(column.name);
    }
    facts.exists = true;
    // IdxField counts the selected columns from 1, while row.at() above counts from 0, so 2 is the
    // name and 3 the SQL text. The stored name is kept because its letter case may differ from the
    // one asked for.
    facts.name = entry->IdxField(2).toString();
    facts.sql = entry->IdxField(3).toString();
    facts.withoutRowid = listed->IdxField(2).toInt() != 0;
    facts.strict = listed->IdxField(3).toInt() != 0;
    return {};
}

// Whether `a` and `b` are the same text, ASCII letter case aside (as SQLite reads its keywords
// and names; no other character is the same as another to it).
bool sameLetterCaseAside(QChar a, QChar b)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return lower(a.unicode()) == lower(b.unicode());
}

// The length of the start two texts share, which is also the position of their first difference:
// "N1 integer" and "N1 INT" give 6.
qsizetype commonLength(QStringView a, QStringView b)
{
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && sameLetterCaseAside(a.at(n), b.at(n)))
        ++n;
    return n;
}

// The texts SQLite keeps of the program's CREATE of the drawing table `name` of `drawn`
// numbers: "CREATE TABLE " and the name as any statement of the program's, of an earlier
// version or of a rename wrote it, then the program's columns word for word.
QStringList programDefinitions(const QString &name, int drawn)
{
    // SQLite keeps a CREATE TABLE text from the table's name on as it was typed, so one table may
    // be on record under several quotings. For D001 with one number, the bracket form is CREATE
    // TABLE [D001] (DRAWDATE text primary key, DRAWTIME text, N1 integer). The database name and
    // "if not exists" are not part of the kept text, so only the columns are taken from the
    // statement.
    const QString statement = drawingTableStatement(name, drawn);
    const QString columns = statement.sliced(statement.indexOf(QStringLiteral(" (")));
    QStringList texts;
    for (const char *form : {"%1", "\"%1\"", "[%1]", "`%1`", "'%1'"})
        texts << QStringLiteral("CREATE TABLE ") + QString::fromLatin1(form).arg(name) + columns;
    return texts;
}

// Why the text SQLite keeps of the CREATE of `facts`' table is not the program's; empty when it
// is. A CHECK, a conflict clause or the COLLATE of a column outside the key shows nowhere else.
QString definitionDifference(const TableFacts &facts)
{
    const QStringList texts = programDefinitions(facts.name, int(facts.columns.size()) - 2);
    qsizetype same = -1;
    QString closest;
    for (const QString &text : texts) {
        const qsizetype n = commonLength(facts.sql, text);
        // Both lengths are compared, because a text that merely begins like the program's may go
        // on, for instance with a CHECK after the last column.
        if (n == text.size() && n == facts.sql.size())
            return {};
        // The form that agrees longest is the one with the table's own quoting, so the message
        // points at the real difference and not at a quotation mark around the name.
        if (n > same) {
            same = n;
            closest = text;
        }
    }
    // Shown from the start of the column the first difference lies in (or a little before the
    // difference, in a long one), so that the column is seen.
    constexpr qsizetype kBefore = 32;
    constexpr qsizetype kShown = 48;
    // The last comma or bracket before the difference marks where its column begins. If the column
    // starts at 50 and the difference lies at 100, they are more than 32 apart, so the excerpt
    // starts at 68 and its 48 characters run to 115, showing 16 from the difference on. Both texts
    // are cut at the same place, which works because they agree up to the difference.
    const qsizetype part = std::max(facts.sql.lastIndexOf(u',', same - 1), facts.sql.lastIndexOf(u'(', same - 1));
    qsizetype from = part < 0 ? 0 : part + 1;
    if (from > 0 && from < same && facts.sql.at(from) == u' ')
        ++from;
    if (same - from > kBefore)
        from = same - kBefore;
    const auto shown = [&](const QString &text) {
        const QString part = text.mid(from, kShown);
        return (from > 0 ? QStringLiteral("…") : QString()) + part +
               (from + kShown < text.size() ? QStringLiteral("…") : QString());
    };
    return QStringLiteral("SQLite keeps its definition as \"%1\" where the program writes \"%2\"")
        .arg(shown(facts.sql), shown(closest));
}

} // namespace

QString DrawingTableReadProblem(Database &db, const QString &table, int numbersDrawn)
{
    TableFacts facts;
    return readProblem(db, table, numbersDrawn, facts);
}

QString DrawingTableProblem(Database &db, const QString &table, int numbersDrawn)
{
    TableFacts facts;
    // A missing table ends here with an empty answer, so the queries below run only for a table
    // whose columns have passed and whose facts are filled.
    if (QString problem = readProblem(db, table, numbersDrawn, facts); !problem.isEmpty() || !facts.exists)
        return problem;
    // What the table declares beyond its columns, which Optimize does not keep.
    const QString remake = QStringLiteral("; Optimize Database makes it again as the program does");
    if (facts.strict)
        return QStringLiteral("it is a STRICT table") + remake;
    if (facts.withoutRowid)
        return QStringLiteral("it is a table WITHOUT ROWID") + remake;
    for (const Column &column : std::as_const(facts.columns)) {
        if (column.notNull)
            return QStringLiteral("its column %1 is declared NOT NULL").arg(column.name) + remake;
        if (!column.defaultValue.isNull())
            return QStringLiteral("its column %1 has the DEFAULT %2")
                       .arg(column.name, column.defaultValue.toString().left(40)) +
                   remake;
    }
    const auto foreign =
        db.SQLSelect(QStringLiteral("select \"from\" from pragma_foreign_key_list(?, 'main')"), {table});
    if (!foreign)
        return cannotRead("foreign keys", db);
    if (!foreign->atEnd())
        return QStringLiteral("its column %1 refers to another table (a foreign key)")
                   .arg(foreign->IdxField(1).toString()) +
               remake;

    // Each index with its key columns, as SQLite reads them.
    const auto indices = db.SQLSelect(
        QStringLiteral("select l.name, l.\"unique\", l.origin, l.partial, x.cid, x.\"desc\", x.coll "
                       "from pragma_index_list(?1, 'main') l join pragma_index_xinfo(l.name, 'main') x "
                       "where x.key order by l.seq desc, x.seqno"),
        {table});
    if (!indices)
        return cannotRead("indices", db);
    struct Index
    {
        QString name;
        bool unique = false;
        QString origin;
        bool partial = false;
        QStringList columns; // "cid desc collation" each
    };
    QList<Index> found;
    // There is one row for each key column of each index. The query's order keeps the rows of an
    // index together, so a change of name is enough to begin the next one.
    for (const auto &row : indices->rows()) {
        if (found.isEmpty() || found.constLast().name != row.at(0).toString())
            found << Index{row.at(0).toString(), row.at(1).toInt() != 0, row.at(2).toString(),
                           row.at(3).toInt() != 0, {}};
        found.last().columns << QStringLiteral("%1 %2 %3").arg(row.at(4).toString(), row.at(5).toString(),
                                                               row.at(6).toString().toUpper());
    }
    // Column 0 (DRAWDATE), ascending, compared by BINARY. In the same form "1 0 BINARY" below is
    // DRAWTIME, and "0 1 " at the start means DRAWDATE descending.
    const QString key = QStringLiteral("0 0 BINARY");
    bool keyed = false;
    for (const Index &index : std::as_const(found)) {
        // The origin tells who made the index: "pk" the primary key, "u" a UNIQUE constraint, "c"
        // a CREATE INDEX. The first must have the program's form, the second is refused, and of
        // the third only the drawing time index passes. The advice differs because SQLite does not
        // let an index behind a constraint be dropped, while one from CREATE INDEX can be.
        if (index.origin == QLatin1String("pk")) {
            if (index.columns.size() != 1 || !index.unique || index.partial)
                return QStringLiteral("SQLite keeps its key in an index of another form") + remake;
            if (index.columns.constFirst().startsWith(QLatin1String("0 1 ")))
                return QStringLiteral("its key DRAWDATE is kept in descending order") + remake;
            if (index.columns.constFirst() != key)
                return QStringLiteral("its key DRAWDATE compares by %1 where the program's compares by BINARY")
                           .arg(index.columns.constFirst().section(u' ', 2)) +
                       remake;
            keyed = true;
        } else if (index.origin == QLatin1String("u")) {
            QStringList columns;
            // The first part of each entry is the column's number in the table, so "2 0 BINARY"
            // names N1.
            for (const QString &column : index.columns)
                columns << facts.columns.value(column.section(u' ', 0, 0).toInt()).name;
            return QStringLiteral("it declares %1 UNIQUE").arg(columns.join(QStringLiteral(", "))) + remake;
        } else if (index.name.compare(drawingTimeIndex(facts.name), Qt::CaseInsensitive) != 0 || index.unique ||
                   index.partial || index.columns != QStringList{QStringLiteral("1 0 BINARY")}) {
            return QStringLiteral("its index %1 is not one the program makes; the statement %2 in the SQL "
                                  "Interface removes it")
                .arg(index.name, DropStatement(QStringLiteral("index"), index.name));
        }
    }
    if (!keyed)
        return QStringLiteral("SQLite keeps no index of its key") + remake;

    // A temporary trigger may act on a table of main but is listed only in the temporary schema,
    // so both are searched.
    const auto triggers = db.SQLSelect(
        QStringLiteral("select name from main.sqlite_master where type = 'trigger' and tbl_name = ? collate nocase "
                       "union all select name from temp.sqlite_master where type = 'trigger' and tbl_name = ? "
                       "collate nocase"),
        {table, table});
    if (!triggers)
        return cannotRead("triggers", db);
    if (!triggers->atEnd())
        return QStringLiteral("it has the trigger %1, which the program does not make; the statement %2 in "
                              "the SQL Interface removes it")
            .arg(triggers->IdxField(1).toString(),
                 DropStatement(QStringLiteral("trigger"), triggers->IdxField(1).toString()));
    // Compared last, so that a difference with a check of its own is reported in plainer words
    // than two excerpts of SQL.
    if (QString difference = definitionDifference(facts); !difference.isEmpty())
        return difference + remake;
    return {};
}

namespace {

// The problem is written on every call, so the pointer must not be null. A name that cannot be
// quoted replaces whatever the check found, and the quoted name is returned only when no problem
// is left. A missing table is no problem, so its name is returned as well.
QString quotedUnless(const QString &table, const QString &found, QString *problem)
{
    const QString quoted = Database::QuoteMainTable(table);
    *problem = quoted.isEmpty() ? Database::TableNameError(table) : found;
    return problem->isEmpty() ? quoted : QString();
}

} // namespace

QString QuotedToRead(Database &db, const QString &table, QString *problem)
{
    return quotedUnless(table, DrawingTableReadProblem(db, table), problem);
}

QString QuotedToWrite(Database &db, const QString &table, QString *problem)
{
    return quotedUnless(table, DrawingTableProblem(db, table), problem);
}

bool createDrawingTable(Database &db, const QString &table, int numbersDrawn)
{
    // With "if not exists", an acceptable table already there is left alone and the call succeeds,
    // and a missing one is created. When the table has a problem the words are taken out, so that
    // the existing object makes the statement fail instead of passing for a drawing table. An
    // empty statement, from a bad name or count, gives false without reaching the database.
    QString statement = drawingTableStatement(table, numbersDrawn);
    // Without "if not exists" the database itself refuses an object of the name, and says so.
    if (!statement.isEmpty() && !DrawingTableProblem(db, table, numbersDrawn).isEmpty())
        statement.remove(QStringLiteral("if not exists "));
    return !statement.isEmpty() && db.SQLExecute(statement);
}

} // namespace Schema
