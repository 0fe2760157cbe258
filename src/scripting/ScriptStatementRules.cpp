#include "scripting/ScriptStatementRules.h"

#include "core/LotteryRelations.h"
#include "core/ReportFile.h"
#include "core/Schema.h"
#include "platform/NumberFormat.h"
#include "scripting/Scripter.h"
#include "scripting/builtins/BuiltinGroups.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace scripting {

namespace {

// How often a running statement lets the host answer its user: as often as the engine yields.
constexpr qint64 kAnswerEveryMs = 40;

// PRAGMAs that only read, whatever their argument: the structure of the tables and indexes,
// the database's lists and counts. (integrity_check and quick_check read too, but check the
// whole file in one step that nothing can interrupt.)
bool readsOnly(const QString &pragma)
{
    static const QSet<QString> names = {
        QStringLiteral("table_info"),      QStringLiteral("table_xinfo"),   QStringLiteral("table_list"),
        QStringLiteral("index_list"),      QStringLiteral("index_info"),    QStringLiteral("index_xinfo"),
        QStringLiteral("foreign_key_list"), QStringLiteral("foreign_key_check"),
        QStringLiteral("database_list"),   QStringLiteral("collation_list"), QStringLiteral("function_list"),
        QStringLiteral("module_list"),     QStringLiteral("pragma_list"),   QStringLiteral("compile_options"),
        QStringLiteral("data_version"),    QStringLiteral("freelist_count"), QStringLiteral("page_count")};
    return names.contains(pragma);
}

// PRAGMAs of a setting: without a value they read it; with one they would change the
// connection (or the file) for the rest of the program's life.
bool isSetting(const QString &pragma)
{
    static const QSet<QString> names = {
        QStringLiteral("application_id"),  QStringLiteral("auto_vacuum"),      QStringLiteral("automatic_index"),
        QStringLiteral("busy_timeout"),    QStringLiteral("cache_size"),       QStringLiteral("cache_spill"),
        QStringLiteral("cell_size_check"), QStringLiteral("checkpoint_fullfsync"),
        QStringLiteral("defer_foreign_keys"), QStringLiteral("encoding"),      QStringLiteral("foreign_keys"),
        QStringLiteral("fullfsync"),       QStringLiteral("ignore_check_constraints"),
        QStringLiteral("journal_mode"),    QStringLiteral("journal_size_limit"), QStringLiteral("legacy_alter_table"),
        QStringLiteral("locking_mode"),    QStringLiteral("max_page_count"),   QStringLiteral("mmap_size"),
        QStringLiteral("page_size"),       QStringLiteral("query_only"),       QStringLiteral("read_uncommitted"),
        QStringLiteral("recursive_triggers"), QStringLiteral("reverse_unordered_selects"),
        QStringLiteral("schema_version"),  QStringLiteral("secure_delete"),    QStringLiteral("synchronous"),
        QStringLiteral("temp_store"),      QStringLiteral("threads"),          QStringLiteral("trusted_schema"),
        QStringLiteral("user_version"),    QStringLiteral("wal_autocheckpoint"), QStringLiteral("analysis_limit"),
        QStringLiteral("soft_heap_limit"), QStringLiteral("hard_heap_limit")};
    return names.contains(pragma);
}

// The SQL functions a script's statement may call: SQLite's core functions whose one call is
// bounded by the length of its values (printf, instr, replace, trim, LIKE and GLOB by the program's own
// bounds, see BoundedCalls), the date and time functions, the aggregates, the window functions
// and the arithmetic. Anything else (fts3_tokenizer, load_extension, the JSON functions, whose
// merging and patching grow with the product of their values' sizes, and whatever a later
// SQLite adds) is refused unseen.
bool isAllowedFunction(const QString &name)
{
    static const QSet<QString> names = {
        // core
        QStringLiteral("abs"), QStringLiteral("changes"), QStringLiteral("char"), QStringLiteral("coalesce"),
        QStringLiteral("format"), QStringLiteral("glob"), QStringLiteral("hex"), QStringLiteral("ifnull"),
        QStringLiteral("iif"), QStringLiteral("instr"), QStringLiteral("last_insert_rowid"),
        QStringLiteral("length"), QStringLiteral("like"), QStringLiteral("likelihood"),
        QStringLiteral("likely"), QStringLiteral("lower"), QStringLiteral("ltrim"), QStringLiteral("max"),
        QStringLiteral("min"), QStringLiteral("nullif"), QStringLiteral("printf"), QStringLiteral("quote"),
        QStringLiteral("random"), QStringLiteral("randomblob"), QStringLiteral("replace"),
        QStringLiteral("round"), QStringLiteral("rtrim"), QStringLiteral("sign"), QStringLiteral("soundex"),
        QStringLiteral("substr"), QStringLiteral("substring"), QStringLiteral("total_changes"),
        QStringLiteral("trim"), QStringLiteral("typeof"), QStringLiteral("unicode"),
        QStringLiteral("unlikely"), QStringLiteral("upper"), QStringLiteral("zeroblob"),
        QStringLiteral("sqlite_version"),
        // dates and times
        QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("datetime"),
        QStringLiteral("julianday"), QStringLiteral("strftime"), QStringLiteral("unixepoch"),
        QStringLiteral("current_date"), QStringLiteral("current_time"), QStringLiteral("current_timestamp"),
        // aggregates
        QStringLiteral("avg"), QStringLiteral("count"), QStringLiteral("group_concat"), QStringLiteral("sum"),
        QStringLiteral("total"),
        // window functions
        QStringLiteral("row_number"), QStringLiteral("rank"), QStringLiteral("dense_rank"),
        QStringLiteral("percent_rank"), QStringLiteral("cume_dist"), QStringLiteral("ntile"),
        QStringLiteral("lag"), QStringLiteral("lead"), QStringLiteral("first_value"),
        QStringLiteral("last_value"), QStringLiteral("nth_value"),
        // arithmetic
        QStringLiteral("acos"), QStringLiteral("acosh"), QStringLiteral("asin"), QStringLiteral("asinh"),
        QStringLiteral("atan"), QStringLiteral("atan2"), QStringLiteral("atanh"), QStringLiteral("ceil"),
        QStringLiteral("ceiling"), QStringLiteral("cos"), QStringLiteral("cosh"), QStringLiteral("degrees"),
        QStringLiteral("exp"), QStringLiteral("floor"), QStringLiteral("ln"), QStringLiteral("log"),
        QStringLiteral("log10"), QStringLiteral("log2"), QStringLiteral("mod"), QStringLiteral("pi"),
        QStringLiteral("pow"), QStringLiteral("power"), QStringLiteral("radians"), QStringLiteral("sin"),
        QStringLiteral("sinh"), QStringLiteral("sqrt"), QStringLiteral("tan"), QStringLiteral("tanh"),
        QStringLiteral("trunc"),
        // what SQLite itself calls to rename a table or a column or drop a column (a statement
        // cannot call these)
        QStringLiteral("sqlite_rename_column"), QStringLiteral("sqlite_rename_table"),
        QStringLiteral("sqlite_rename_test"), QStringLiteral("sqlite_drop_column"),
        QStringLiteral("sqlite_rename_quotefix")};
    return names.contains(name);
}

bool isJsonTable(const QString &name)
{
    static const QSet<QString> names = {QStringLiteral("json_each"), QStringLiteral("json_tree"),
                                        QStringLiteral("jsonb_each"), QStringLiteral("jsonb_tree")};
    return names.contains(name);
}

QString bytesText(qint64 bytes)
{
    return Format(double(bytes), u"#,##0", QLocale::c());
}

// Whether a statement of this first keyword may change rows: a query, a PRAGMA a script may
// run (it reads) and an EXPLAIN change none.
bool mayWriteRows(const QString &keyword)
{
    return keyword != QLatin1String("SELECT") && keyword != QLatin1String("VALUES") &&
           keyword != QLatin1String("PRAGMA") && keyword != QLatin1String("EXPLAIN");
}

// Where a CREATE or ALTER inside the run's transaction can be undone alone.
const QString kSavepoint = QStringLiteral("script_statement");

} // namespace

ScriptStatementRules::ScriptStatementRules(Database &db, const QString &sql, Scripter &run)
    : m_owner(run.host()), m_db(db), m_run(run), m_sql(sql), m_keyword(Database::LeadingKeyword(sql)),
      m_vacuum(m_keyword == QLatin1String("VACUUM")), m_wasInTransaction(db.InTransaction())
{
    // Handing the text over (converted, looked at, read by SQLite) is work on each character.
    run.chargeWork(sql.size());
    const bool makes = m_keyword == QLatin1String("CREATE") || m_keyword == QLatin1String("ALTER");
    if (makes) {
        m_before = objects();
        for (const QString &object : std::as_const(m_before))
            if (object.startsWith(QLatin1String("main.table.")) ||
                object.startsWith(QLatin1String("main.view.")))
                m_mainNames.insert(object.section(u'.', 2).toLower());
    }
    if (makes || m_keyword == QLatin1String("DROP"))
        m_namedTables = Schema::NamedDrawingTables(m_db);
    if (makes || namesTheNamingTables(sql))
        m_savepoint = m_db.InTransaction() && m_db.SQLExecute(QStringLiteral("savepoint ") + kSavepoint);
    // What an older version left broken is no refusal of this statement: only what it breaks.
    if (mayWriteRows(m_keyword) && sql.contains(QLatin1String("lotteries"), Qt::CaseInsensitive))
        m_brokenBefore = LotteryRelations::All(m_db);
    if (m_keyword == QLatin1String("DROP") && dropsAnIndex(sql))
        keepDroppedPagesAsTheyAre();
    m_folder = run.Disk.folderOf(db);
    guard();
    m_previousStatementLength = m_db.SetStatementLengthLimit(MaxStatementBytes);
    m_db.SetOneStatementOnly(true);
    m_previousLengthLimit = m_db.SetLengthLimit(MaxValueBytes);
    m_previousPatternLimit = m_db.SetPatternLimit(MaxPatternBytes);
    if (!m_db.SetCallBounds(true))
        m_refusal = QStringLiteral("A script's statement cannot run while another statement of the database "
                                   "is still running.");
    m_previousColumnLimit = m_db.SetColumnLimit(MaxColumns);
    m_db.SetStepwiseDeletes(true);
    // Bounded as this statement's own (a limit of SQLite's heap would fail the program's
    // workers too).
    const qint64 budgetRoom = run.memoryRoom();
    m_heapFromBudget = budgetRoom >= 0 && budgetRoom < StatementHeapBytes;
    m_heapRoom = m_heapFromBudget ? budgetRoom : StatementHeapBytes;
    m_db.SetStatementMemoryLimit(std::max<qint64>(m_heapRoom, 1));
    m_tempFromBudget = budgetRoom >= 0 && budgetRoom < StatementTempBytes;
    m_tempRoom = m_tempFromBudget ? budgetRoom : StatementTempBytes;
    m_tempFiles.emplace(m_folder, m_tempRoom); // its rooms on disk come when the statement is ready
    m_sinceAnswer.start();
    ScriptHost &host = run.host();
    m_db.SetProgressHandler([this, &host] {
        if (m_sinceAnswer.elapsed() < kAnswerEveryMs)
            return false;
        m_sinceAnswer.restart();
        try {
            return host.answerDuringWork();
        } catch (...) { // nothing may unwind through SQLite: a failing host ends the statement
            return true;
        }
    });
    m_db.SetStatementStart([this](const Database::StatementStart &start, QString &refusal) {
        return m_statementOver || startStatement(start, refusal);
    });
}

bool ScriptStatementRules::startStatement(const Database::StatementStart &start, QString &refusal)
{
    if (!m_run.Disk.startStatement(m_db, m_keyword, start, m_rooms, refusal)) {
        m_refusal = refusal;
        return false;
    }
    m_tempFiles->setRooms(m_rooms.diskRoom, m_rooms.walRoom);
    return true;
}

void ScriptStatementRules::settle()
{
    m_statementOver = true;
    if (m_settled)
        return;
    m_settled = true;
    m_run.Disk.endStatement(m_db, m_keyword, m_succeeded, *m_tempFiles);
}

ScriptStatementRules::~ScriptStatementRules()
{
    m_db.SetStatementStart({});
    settle();
    m_db.SetProgressHandler({});
    m_db.SetCellCheck({});
    m_db.SetStatementMemoryLimit(0);
    m_db.SetStepwiseDeletes(false);
    m_db.SetColumnLimit(m_previousColumnLimit);
    m_db.SetCallBounds(false);
    m_db.SetPatternLimit(m_previousPatternLimit);
    m_db.SetLengthLimit(m_previousLengthLimit);
    m_db.SetOneStatementOnly(false);
    m_db.SetStatementLengthLimit(m_previousStatementLength);
    m_db.SetGuard({});
    if (!m_secureDelete.isEmpty())
        m_db.SQLExecute(QStringLiteral("pragma secure_delete = ") + m_secureDelete);
    if (m_savepoint) // undone already where checkWhatItMade refused; gone with a transaction SQLite ended
        m_db.SQLExecute(QStringLiteral("release ") + kSavepoint);
}

bool ScriptStatementRules::dropsAnIndex(const QString &sql)
{
    static const QRegularExpression dropIndex(
        QStringLiteral(R"(^(?:\s|--[^\n]*\n|/\*.*?\*/)*drop(?:\s|--[^\n]*\n|/\*.*?\*/)+index\b)"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    return dropIndex.match(sql).hasMatch();
}

void ScriptStatementRules::keepDroppedPagesAsTheyAre()
{
    // SQLite, as Debian builds it, overwrites every page a DROP INDEX frees with zeros, in the
    // one step that frees them: a large index took seconds to drop, and as much temporary
    // storage as it had pages (the statement journal keeps each page so written). An index
    // holds copies of its table's values, which stay in the table: its freed pages are left as
    // they are, as SQLite's "fast" setting does, for this statement alone.
    const auto setting = m_db.SQLSelect(QStringLiteral("pragma secure_delete"));
    if (!setting || setting->atEnd() || setting->IdxField(1).toInt() != 1)
        return;
    if (m_db.SQLExecute(QStringLiteral("pragma secure_delete = fast")))
        m_secureDelete = QStringLiteral("on");
}

bool ScriptStatementRules::namesTheNamingTables(const QString &sql)
{
    // SQLite reads names without regard to ASCII case and has no escapes in them: a statement
    // that writes either table holds its name.
    return sql.contains(QLatin1String("lotteries"), Qt::CaseInsensitive) ||
           sql.contains(QLatin1String("lotdef"), Qt::CaseInsensitive);
}

void ScriptStatementRules::guard()
{
    m_db.SetGuard([this](Database::Access access, const QString &object, const QString &argument) {
        return allows(access, object, argument);
    });
}

QString ScriptStatementRules::namedTableRefusal()
{
    // The program's own look at the tables: none of its calls counts as the script's.
    m_db.SetGuard({});
    const auto restore = qScopeGuard([this] { guard(); });
    QStringList naming; // of the two, those the database holds
    if (const auto tables =
            m_db.SQLSelect(QStringLiteral("select name from main.sqlite_master where type = 'table' and "
                                          "lower(name) in ('lotteries', 'lotdef')")))
        for (const auto &row : tables->rows())
            naming << QStringLiteral("select LOTTERYTABLE from ") + row.at(0).toString();
    if (naming.isEmpty())
        return {};
    // A name nothing answers to (no object of main or temp, no table SQLite provides) is the
    // one kind the check passes without a look: it is left out here, the rest go to the check.
    const auto rows = m_db.SQLSelect(
        QStringLiteral("select LOTTERYTABLE from (") + naming.join(QStringLiteral(" union ")) +
        QStringLiteral(") where lower(LOTTERYTABLE) in (select lower(name) from main.sqlite_master "
                       "union select lower(name) from temp.sqlite_master) or exists (select 1 "
                       "from pragma_table_xinfo(LOTTERYTABLE, 'main'))"));
    if (!rows)
        return QStringLiteral("The tables LOTTERIES and LOTDEF name cannot be looked at (%1).")
            .arg(m_db.ErrorMessage());
    for (const auto &row : rows->rows()) {
        const QString table = row.at(0).toString();
        if (row.at(0).isNull() || !Database::IsValidTableName(table))
            continue; // no table is read by such a name
        if (const QString problem = Schema::DrawingTableProblem(m_db, table); !problem.isEmpty())
            return QStringLiteral("A row of LOTTERIES or LOTDEF may name as its drawing table only one of "
                                  "the form the program makes, and %1 is not: %2.")
                .arg(table, problem);
    }
    return {};
}

QSet<QString> ScriptStatementRules::objects() const
{
    QSet<QString> names;
    if (const auto rs = m_db.SQLSelect(
            QStringLiteral("select 'main.' || lower(type) || '.' || name from main.sqlite_master union all "
                           "select 'temp.' || lower(type) || '.' || name from temp.sqlite_master")))
        for (const auto &row : rs->rows())
            names.insert(row.at(0).toString());
    return names;
}

bool ScriptStatementRules::freeName(const QString &name)
{
    if (!Schema::IsProgramName(name, m_namedTables))
        return true;
    m_refusal =
        QStringLiteral("A script may not make a table, view or index named %1: the program keeps that "
                       "name for its own tables.")
            .arg(name);
    return false;
}

QString ScriptStatementRules::defaultRefusal(const QString &schema, const QString &table)
{
    const auto defaults = m_db.SQLSelect(
        QStringLiteral("select dflt_value from pragma_table_xinfo(?, ?) where dflt_value is not null"),
        {table, schema});
    if (!defaults)
        return {};
    m_functionCalls = 0; // the DEFAULTs of a row run in one step, as one statement's calls
    for (const auto &row : defaults->rows()) {
        m_refusal.clear();
        // Prepared only, the expression shows its calls to the guard; nothing of it runs. An
        // expression that fails to prepare otherwise (a bare word, which SQLite keeps as a text)
        // calls nothing.
        if (!Statement::Prepare(m_db, QStringLiteral("select ") + row.at(0).toString()) &&
            !m_refusal.isEmpty())
            return m_refusal;
    }
    m_refusal.clear();
    return {};
}

QString ScriptStatementRules::relationsRefusal()
{
    // The program's own look at the rows: none of its calls counts as the script's.
    m_db.SetGuard({});
    const auto restore = qScopeGuard([this] { guard(); });
    const std::optional<QList<LotteryRelations::Broken>> after = LotteryRelations::All(m_db);
    if (!after)
        return QStringLiteral("The change of LOTTERIES was undone, since LOTTERIES cannot be read (%1).")
            .arg(m_db.ErrorMessage());
    const std::optional<LotteryRelations::Broken> broken =
        LotteryRelations::FirstNew(m_brokenBefore.value_or(QList<LotteryRelations::Broken>()), *after);
    return broken ? QStringLiteral("The change of LOTTERIES was undone, since %1.").arg(broken->problem)
                  : QString();
}

void ScriptStatementRules::checkWhatItMade()
{
    m_statementOver = true;
    m_succeeded = true;
    QString refusal = m_namesWritten ? namedTableRefusal() : QString();
    if (refusal.isEmpty() && m_lotteriesWritten)
        refusal = relationsRefusal();
    if (refusal.isEmpty() && m_before.isEmpty() && m_altered.isEmpty())
        return; // no CREATE or ALTER (a database holds LOTTERIES at least)
    const QSet<QString> now = objects();
    for (const QString &object : now) {
        if (!refusal.isEmpty())
            break;
        if (m_before.contains(object))
            continue;
        const QString schema = object.section(u'.', 0, 0);
        const QString type = object.section(u'.', 1, 1);
        const QString name = object.section(u'.', 2);
        if (!freeName(name)) // a table renamed
            refusal = m_refusal;
        else if (type == QLatin1String("table"))
            refusal = defaultRefusal(schema, name);
    }
    for (const auto &[schema, table] : std::as_const(m_altered))
        if (refusal.isEmpty())
            refusal = defaultRefusal(schema, table);
    if (refusal.isEmpty())
        return;
    if (m_savepoint)
        m_db.SQLExecute(QStringLiteral("rollback to ") + kSavepoint);
    else if (!m_wasInTransaction)
        m_db.Rollback(); // the statement opened the transaction: it held nothing else
    m_refusal = refusal;
    builtins::Refuse(m_refusal);
}

bool ScriptStatementRules::allows(Database::Access access, const QString &object, const QString &argument)
{
    if (!m_db.CallsBounded())
        return false; // the refusal is said already
    switch (access) {
    case Database::Access::CreateTable:
    case Database::Access::CreateView:
        return m_vacuum || freeName(object); // VACUUM makes the database's tables again in its copy
    case Database::Access::CreateIndex:
        if (m_vacuum)
            return true;
        if (!freeName(object))
            return false;
        // An index on an expression or a part of the rows would run at every row the program
        // writes; any other would still be one the program did not make.
        if (Schema::IsProgramName(argument, m_namedTables)) {
            m_refusal = QStringLiteral("A script may not add an index to %1: the program's tables keep the "
                                       "form the program gave them.")
                            .arg(argument);
            return false;
        }
        return true;
    case Database::Access::DropIndex:
        if (Schema::IsProgramName(argument, m_namedTables)) {
            m_refusal =
                QStringLiteral("A script may not drop the index %1 of %2: the program's tables keep the "
                               "form the program gave them.")
                    .arg(object, argument);
            return false;
        }
        return true;
    case Database::Access::Insert:
    case Database::Access::Update:
        if (object.compare(QLatin1String("LOTTERIES"), Qt::CaseInsensitive) == 0 ||
            object.compare(QLatin1String("LOTDEF"), Qt::CaseInsensitive) == 0)
            m_namesWritten = true;
        [[fallthrough]];
    case Database::Access::Delete:
        if (object.compare(QLatin1String("LOTTERIES"), Qt::CaseInsensitive) == 0)
            m_lotteriesWritten = true;
        return true;
    case Database::Access::Read:
        // JSON's table-valued functions are read as tables; they are JSON functions all the same.
        if (isJsonTable(object.toLower())) {
            m_refusal = QStringLiteral("The SQL function %1 is not for scripts.").arg(object);
            return false;
        }
        if (object.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive) &&
            isSetting(object.mid(7).toLower()))
            m_settingRead = object;
        return true;
    case Database::Access::Attach:
        // VACUUM makes its scratch copy in a temporary database (named by the empty text);
        // VACUUM INTO names the file it writes.
        if (m_vacuum && object.isEmpty())
            return true;
        m_refusal = (m_vacuum ? QStringLiteral("VACUUM INTO, which writes a copy of the database to another file,")
                              : QStringLiteral("ATTACH, which opens another database file,")) +
                    QStringLiteral(" is not for scripts: a script's SQL works on the program's database only.");
        return false;
    case Database::Access::Detach:
        m_refusal = QStringLiteral("DETACH is not for scripts: a script's SQL works on the program's database only.");
        return false;
    case Database::Access::Pragma: {
        const QString pragma = object.toLower();
        // SQLite checks the table's rows against a new column's CHECK with a quick_check of its own.
        if (m_keyword == QLatin1String("ALTER") && pragma == QLatin1String("quick_check")) {
            m_refusal =
                QStringLiteral("ALTER TABLE … ADD COLUMN is not for scripts on a table with a CHECK "
                               "constraint: SQLite would check every row of the table in one step that "
                               "Stop cannot interrupt.");
            return false;
        }
        if (readsOnly(pragma) || (isSetting(pragma) && argument.isEmpty()))
            return true;
        m_refusal = QStringLiteral("PRAGMA %1 is not for scripts: a script's PRAGMA may read the database's "
                                   "settings and the structure of its tables, but change nothing.")
                        .arg(object);
        return false;
    }
    case Database::Access::Function:
        if (!isAllowedFunction(object.toLower())) {
            m_refusal = QStringLiteral("The SQL function %1 is not for scripts.").arg(object);
            return false;
        }
        // Calls written one after another run in one step of SQLite, which nothing interrupts.
        if (++m_functionCalls > MaxFunctionCalls) {
            m_refusal =
                QStringLiteral("A script's statement calls at most %1 SQL functions.").arg(MaxFunctionCalls);
            return false;
        }
        return true;
    case Database::Access::CreateVirtualTable:
        m_refusal =
            QStringLiteral("CREATE VIRTUAL TABLE is not for scripts: a script's tables are plain tables.");
        return false;
    case Database::Access::TemporaryTable:
        if (m_mainNames.contains(object.toLower())) {
            m_refusal =
                QStringLiteral("A temporary table or view of a script may not be named %1, as a table of "
                               "the database is: the program would read the script's in its place.")
                    .arg(object);
            return false;
        }
        return freeName(object);
    case Database::Access::CreateTrigger:
        m_refusal = QStringLiteral("CREATE TRIGGER is not for scripts: a trigger would go on acting on the "
                                   "program's own changes after the run.");
        return false;
    case Database::Access::AlterTable:
        if (object.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0) {
            m_refusal = QStringLiteral("ALTER TABLE of a temporary table is not for scripts.");
            return false;
        }
        if (Schema::IsProgramName(argument, m_namedTables)) {
            m_refusal = QStringLiteral("ALTER TABLE of %1 is not for scripts: the program's tables keep the "
                                       "form the program gave them.")
                            .arg(argument);
            return false;
        }
        m_altered.append({object, argument});
        return true;
    default:
        return true;
    }
}

void ScriptStatementRules::failIfRuled()
{
    settle();
    if (!m_refusal.isEmpty())
        builtins::Refuse(m_refusal);
    if (m_sql.contains(QChar(0)))
        builtins::Refuse(QStringLiteral("The statement's text holds the character Chr(0), where SQLite would "
                                        "take the text to end: nothing of it ran."));
    if (m_db.IsSeveralStatementsError())
        builtins::Refuse(
            QStringLiteral("The text holds more than one statement, and a script's SQL runs one at a "
                           "time: nothing of it ran."));
    const QString undone = m_wasInTransaction && !m_db.InTransaction()
                               ? QStringLiteral(" The changes not yet committed were undone.")
                               : QString();
    // The table-valued form of a setting takes an argument as a database's name, never as a value.
    if (!m_settingRead.isEmpty() && m_db.ErrorMessage().startsWith(QLatin1String("unknown database")))
        builtins::Refuse(QStringLiteral("%1 reads the setting and changes nothing, and an argument names a "
                                        "database; the statement failed: %2")
                             .arg(m_settingRead, m_db.ErrorMessage()));
    if (m_db.IsTooBigError() && m_sql.toUtf8().size() > MaxStatementBytes)
        throw script::NativeFailure{script::ErrOutOfMemory,
                                    QStringLiteral("The statement's text is longer than %1 bytes, the most a "
                                                   "script's statement may be.")
                                        .arg(bytesText(MaxStatementBytes))};
    if (m_db.IsTooBigError())
        throw script::NativeFailure{script::ErrOutOfMemory,
                                    QStringLiteral("A value of the statement would be longer than %1 bytes, the "
                                                   "most a script's SQL may make or read (upper, lower, hex, quote "
                                                   "and group_concat make %2 at most: they count the zero byte that "
                                                   "ends their text).")
                                            .arg(bytesText(MaxValueBytes), bytesText(MaxValueBytes - 1)) +
                                        undone};
    // A bound the run's budget set ends the run; the statement's own bound is error 5.
    const auto pastBound = [&](bool fromBudget, qint64 room, const QString &what, qint64 bound) {
        if (fromBudget)
            m_run.chargeMemory(room + 1);
        throw script::NativeFailure{script::ErrOutOfMemory,
                                    QStringLiteral("The statement needs more than the %1 bytes of %2 a "
                                                   "script's statement may take.")
                                            .arg(bytesText(bound), what) +
                                        undone};
    };
    // Past a page limit SQLite fails as on a full disk, though no write found one.
    const bool pastPageLimit =
        m_db.IsDiskFullError() && m_rooms.pagesBounded && !m_tempFiles->exceeded() && !m_tempFiles->diskFull();
    if (m_tempFiles->diskExceeded() || (pastPageLimit && m_rooms.pagesFromDisk))
        throw script::NativeFailure{
            script::ErrOutOfMemory,
            QStringLiteral(
                "The statement could not finish: it would leave less than the %1 MB a script leaves "
                "free on the disk that holds the database (%2 MB are free).")
                    .arg(ReportFile::Megabytes(Scripter::DiskReserve),
                         QString::number(QStorageInfo(m_folder).bytesAvailable() >> 20)) +
                undone};
    if (pastPageLimit || m_tempFiles->walExceeded())
        throw script::NativeFailure{
            script::ErrOutOfMemory,
            QStringLiteral(
                "The statement could not finish: what one run puts on disk (its files, and what its "
                "SQL adds to the database) may take %1 bytes in all, and this run has %2 left.")
                    .arg(bytesText(Scripter::MaxDiskBytes),
                         bytesText(std::max<qint64>(0, Scripter::MaxDiskBytes - m_run.Disk.totalBytes(&m_db)))) +
                undone};
    if (m_tempFiles->exceeded())
        pastBound(m_tempFromBudget, m_tempRoom, QStringLiteral("temporary storage"), StatementTempBytes);
    if (m_db.IsOutOfMemoryError())
        pastBound(m_heapFromBudget, m_heapRoom, QStringLiteral("memory"), StatementHeapBytes);
    // No statement after it would fare better: the run ends with the reason unless the script
    // catches it.
    if (m_db.IsDiskFullError())
        throw script::NativeFailure{script::ErrBuiltinFailed,
                                    QStringLiteral("The disk that holds the database is full: the statement "
                                                   "could not finish (%1).")
                                            .arg(m_db.ErrorMessage()) +
                                        undone};
}

} // namespace scripting
