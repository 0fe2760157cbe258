/*
 * Reads a lottery's definition and its drawings for an analysis, over one database connection. The
 * count, date and drawing readers first turn the table name into a quoted one, which refuses names
 * that fail the rules, and only then build their statement. For a virtual lottery
 * CreateScratchTable must run first; its table then goes through the same readers as a lottery's
 * own. Failure is told by the result (false, -1, an empty text or no value), so test that rather
 * than `error`, which is not cleared on success.
 */
#include "analysis/VistrelSource.h"

#include "core/Schema.h"
#include "core/ScratchTables.h"
#include "core/VirtualLottery.h"
#include "database/LotteryTableName.h"
#include "platform/Database.h"


namespace VistrelSource {

namespace {

// The quoted name of a lottery's drawing table, or empty with the reason in `error`.
QString lotteryTable(Database &db, const QString &table, QString &error)
{
    if (!LotteryTableName::IsValid(table)) {
        error = LotteryTableName::Problem(table);
        return {};
    }
    // A name of the right form is not enough: the table itself must also pass the schema check,
    // whose reason goes into the message. The empty result is what callers test for.
    QString problem;
    const QString quoted = Schema::QuotedToRead(db, table, &problem);
    if (quoted.isEmpty())
        error = QStringLiteral("The drawing table \"%1\" is not one the program made (%2): it is not read.")
                    .arg(table, problem);
    return quoted;
}

// The quoted name of a lottery's drawing table, or of the scratch table CreateScratchTable made
// (of its own form, with the key DRAWDATETIME), or empty with the reason in `error`.
QString quotedTable(Database &db, const QString &table, QString &error)
{
    // A scratch name skips the lottery checks and sets no error here, so a scratch table that does
    // not exist shows up only when the query on it fails.
    return ScratchTables::IsName(table) ? Database::QuoteMainTable(table) : lotteryTable(db, table, error);
}

// Asks the connection for its message at the moment of the call, so it belongs directly after the
// statement that failed, before another one runs.
QString failure(const QString &what, Database &db)
{
    return what + QStringLiteral("\n\n") + db.ErrorMessage();
}

// `function` goes into the SQL text as it stands, so pass only a literal aggregate name, as
// FirstDate and LastDate do. The aggregate compares the dates as text, which is also date order
// for YYYY-MM-DD.
QString oneDate(Database &db, const QString &table, const char *function, QString &error)
{
    const QString quoted = quotedTable(db, table, error);
    if (quoted.isEmpty())
        return {};
    const auto rows =
        db.SQLSelect(QStringLiteral("select %1(DRAWDATE) from ").arg(QLatin1String(function)) + quoted);
    if (!rows) {
        error = failure(QStringLiteral("The drawing dates of %1 could not be read.").arg(table), db);
        return {};
    }
    // IdxField counts from 1, so this is the only column selected. An aggregate over an empty
    // table still gives one row, holding NULL, so a table without drawings ends in an empty text
    // too, with `error` untouched.
    return rows->atEnd() ? QString() : rows->IdxField(1).toString();
}

} // namespace

std::optional<Lottery> ReadLottery(Database &db, const QString &name, QString &error)
{
    LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, name);
    if (!found) {
        error = found.message(name);
        return std::nullopt;
    }
    // The quoted name is dropped: the call only makes sure that the row's drawing table can be
    // read, so that a bad table is told here and not by a later query.
    if (lotteryTable(db, found.row.table, error).isEmpty())
        return std::nullopt;
    // The row is a member of a local, not a local itself, so without the move it would be copied.
    return std::move(found.row);
}

bool CreateScratchTable(Database &db, const QString &virtualTable, int numbersDrawn, const QString &scratch,
                        QString &error)
{
    // For failures from the create statement on: rolls back, adds what the rollback reports to the
    // message and answers false, so that a step can end with `return undo(...)`. Earlier failures
    // return directly, as nothing has been changed by then.
    const auto undo = [&](const QString &what) {
        error = what + QStringLiteral("\n\n") + db.RollbackAfterFailure();
        return false;
    };
    if (!ScratchTables::IsName(scratch) || lotteryTable(db, virtualTable, error).isEmpty())
        return false;
    if (numbersDrawn < 1) {
        error = QStringLiteral("The virtual lottery has no number columns.");
        return false;
    }
    const QString target = Database::QuoteMainTable(scratch);

    // Read the members first: a lottery without members, or with a member that cannot be read,
    // stops here before anything is made.
    const QString members = GlobalModule::BuildUnionStatement(db, virtualTable, QString());
    // Any text that does not begin with select, an empty one included, counts as having no member
    // to read and is never run.
    if (!members.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) {
        error = QStringLiteral("The virtual lottery has no member lotteries whose drawings can be read.");
        return false;
    }
    const auto rows = db.SQLSelect(members, GlobalModule::UnionStatementValues(QString()));
    if (!rows) {
        error = failure(QStringLiteral("The drawings of the member lotteries could not be read."), db);
        return false;
    }
    // Two fields more than the numbers, for date and time: 6 numbers need 8 fields, at 0 to 7.
    // With fewer, row.at(k + 1) in the fill loop would run past the end of the row.
    if (rows->FieldCount() < numbersDrawn + 2) {
        error = QStringLiteral("The member lotteries have fewer number columns than the virtual lottery.");
        return false;
    }

    // The two lists grow in step, one with types for the create statement and one without for the
    // insert. Their order is also the order of the bound parameters below, so a change to one list
    // needs the same change in the other and in the binds.
    QStringList columns = {QStringLiteral("DRAWDATE text"), QStringLiteral("DRAWTIME text")};
    QStringList names = {QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
    for (int k = 1; k <= numbersDrawn; ++k) {
        columns << QStringLiteral("N%1 integer").arg(k);
        names << QStringLiteral("N%1").arg(k);
    }
    columns << QStringLiteral("DRAWDATETIME text primary key");
    names << QStringLiteral("DRAWDATETIME");
    if (!db.SQLExecute(QStringLiteral("create table ") + target + QStringLiteral(" (") +
                       columns.join(QStringLiteral(", ")) + QLatin1Char(')')))
        return undo(QStringLiteral("The analysis table could not be made."));

    // A drawing whose date and time another member already gave is ignored.
    const auto insert =
        Statement::Prepare(db, QStringLiteral("insert or ignore into ") + target + QStringLiteral(" (") +
                                   names.join(QStringLiteral(", ")) + QStringLiteral(") values (?") +
                                   QStringLiteral(", ?").repeated(numbersDrawn + 2) + QLatin1Char(')'));
    // The statement has numbersDrawn + 3 placeholders: for 6 numbers one plus 8 repeated, 9 in
    // all, for date, time, N1 to N6 and the key.
    if (!insert)
        return undo(QStringLiteral("The analysis table could not be filled."));
    for (const auto &row : rows->rows()) {
        const QString date = row.at(0).toString();
        const QString time = row.at(1).toString();
        insert->BindText(1, date);
        insert->BindText(2, time);
        // Parameters count from 1 and row fields from 0, so N1 goes from field 2 to parameter 3.
        for (int k = 1; k <= numbersDrawn; ++k)
            insert->Bind(k + 2, row.at(k + 1));
        // The key that finds duplicates. With an empty time it is the date and a blank, so two
        // such drawings on one day count as the same one.
        insert->BindText(numbersDrawn + 3, date + QLatin1Char(' ') + time);
        if (insert->Next() == Statement::Step::Failed)
            return undo(QStringLiteral("The analysis table could not be filled."));
        // Without the reset the prepared statement could not run again for the next row.
        insert->Reset();
    }
    // The table and its rows become lasting together here; a failed commit takes both back.
    if (!db.Commit())
        return undo(QStringLiteral("The analysis table could not be stored."));
    return true;
}

qint64 RecordCount(Database &db, const QString &table, QString &error)
{
    const QString quoted = quotedTable(db, table, error);
    if (quoted.isEmpty())
        return -1;
    const auto rows = db.SQLSelect(QStringLiteral("select count(*) from ") + quoted);
    // A count gives one row even for an empty table, so a result without a row is a failure. The
    // -1 keeps that apart from 0, a table without drawings.
    if (!rows || rows->atEnd()) {
        error = failure(QStringLiteral("The drawings of %1 could not be counted.").arg(table), db);
        return -1;
    }
    return rows->IdxField(1).toLongLong();
}

QString FirstDate(Database &db, const QString &table, QString &error)
{
    return oneDate(db, table, "min", error);
}

QString LastDate(Database &db, const QString &table, QString &error)
{
    return oneDate(db, table, "max", error);
}

bool ReadDrawings(Database &db, const QString &table, int firstField, int lastField, const QString &startDate,
                  const QString &endDate, Drawings &drawings, QString &error)
{
    const QString quoted = quotedTable(db, table, error);
    if (quoted.isEmpty())
        return false;
    if (firstField < 1 || lastField < firstField) {
        error = QStringLiteral("No number column is chosen for the analysis.");
        return false;
    }
    const auto query =
        Statement::Prepare(db, QStringLiteral("select * from ") + quoted +
                                   QStringLiteral(" where DRAWDATE between ? and ? order by DRAWDATE"));
    if (!query) {
        error = failure(QStringLiteral("The drawings of %1 could not be read.").arg(table), db);
        return false;
    }
    // Columns: DRAWDATE, DRAWTIME, then N1, N2, ...
    if (query->ColumnCount() < lastField + 2) {
        error = QStringLiteral("The drawing table %1 has fewer than %2 number columns.")
                    .arg(table)
                    .arg(lastField);
        return false;
    }
    // Both dates are bound as text. A start after the end matches no row, which is a success with
    // no drawings, not an error.
    query->BindText(1, startDate);
    query->BindText(2, endDate);
    // Rows gather in a local and reach the caller only after the last one was read, so a failure
    // halfway leaves the caller's drawings as they were.
    Drawings result;
    result.firstField = firstField;
    result.lastField = lastField;
    for (;;) {
        const Statement::Step step = query->Next();
        if (step == Statement::Step::Done)
            break;
        if (step == Statement::Step::Failed) {
            error = failure(QStringLiteral("The drawings of %1 could not be read.").arg(table), db);
            return false;
        }
        result.dates.append(query->Text(0));
        // Columns count from 0 here, so N1 is column 2 and a field is at field + 1. The numbers
        // lie in one flat list: with fields 2 to 4, drawing 5 (from 0) starts at 5 * 3 = 15.
        for (int field = firstField; field <= lastField; ++field)
            result.numbers.append(query->Int32(field + 1));
    }
    drawings = std::move(result);
    return true;
}

} // namespace VistrelSource
