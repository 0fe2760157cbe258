/*
 * Loads a drawing table into memory in one query and answers later lookups from the flat list of
 * values. Read checks the table name, has it quoted, builds the select, and then steps through the
 * rows, appending one date and a fixed number of values for each. That fixed stride is what value
 * and setText rely on to find a drawing. A failure at any stage returns nothing and a reason,
 * never a partial history.
 */
#include "analysis/DrawingHistory.h"

#include "core/Schema.h"
#include "database/LotteryTableName.h"
#include "platform/Database.h"

QString DrawingHistory::setText(int index, int first, int last) const
{
    QString text;
    for (int c = first; c <= last; ++c) {
        // The dash depends on the column's position and not on its content, so 3, empty, 22 gives
        // "3--22" and the fields stay countable.
        if (c > first)
            text += QLatin1Char('-');
        const int v = value(index, c);
        if (v != Missing)
            text += QString::number(v);
    }
    return text;
}

std::optional<DrawingHistory> DrawingHistory::Read(Database &db, const QString &table, int columns,
                                                   QString *error)
{
    // A drawing table's name comes from data: only a lottery table's name reaches SQL.
    if (!LotteryTableName::IsValid(table)) {
        *error = LotteryTableName::Problem(table);
        return std::nullopt;
    }
    QString problem;
    // A table name cannot be bound as a statement parameter, so the checked and quoted form is
    // joined into the SQL text.
    const QString quoted = Schema::QuotedToRead(db, table, &problem);
    if (quoted.isEmpty()) {
        *error =
            QStringLiteral("The drawings of table %1 are not read: it is not a drawing table the program "
                           "made (%2).")
                .arg(table, problem);
        return std::nullopt;
    }
    // DRAWDATE takes result column 0, which lets N1 be read at 1, N2 at 2 and so on.
    QString sql = QStringLiteral("select DRAWDATE");
    for (int c = 1; c <= columns; ++c)
        sql += QStringLiteral(", N%1").arg(c);
    sql += QStringLiteral(" from ") + quoted + QStringLiteral(" order by DRAWDATE");
    const auto statement = Statement::Prepare(db, sql);
    if (!statement) {
        *error =
            QStringLiteral("The drawings of table %1 could not be read: %2").arg(table, db.ErrorMessage());
        return std::nullopt;
    }
    DrawingHistory history;
    // A negative request runs none of the column loops, so the stored width has to be 0 to match
    // the empty values list.
    history.columns = std::max(columns, 0);
    for (;;) {
        const Statement::Step step = statement->Next();
        if (step == Statement::Step::Done)
            break;
        if (step == Statement::Step::Failed) {
            *error = QStringLiteral("The drawings of table %1 could not be read: %2")
                         .arg(table, db.ErrorMessage());
            return std::nullopt;
        }
        history.dates.append(statement->Text(0));
        for (int c = 1; c <= columns; ++c) {
            // Empty text counts as missing just like null, so it is not passed on to the integer
            // conversion.
            const bool empty = statement->IsNull(c) || statement->Utf8(c).isEmpty();
            // Missing columns are appended too; skipping one would shift the values of all later
            // drawings.
            history.values.append(empty ? Missing : statement->Int32(c));
        }
    }
    return history;
}
