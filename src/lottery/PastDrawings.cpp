/*
 * Writes received drawings into a lottery's table and finds the newest date it holds, from which
 * the next request is made. Insert handles each drawing on its own and commits once at the end, so
 * a repeat costs only itself while a failed commit loses the whole batch. NewestDate keeps an
 * unreadable table (nothing) apart from an empty one (empty text), and RequestDate relies on that
 * difference.
 */
#include "lottery/PastDrawings.h"

#include "core/Dates.h"
#include "core/Schema.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"

namespace PastDrawings {

std::optional<int> Insert(Database &db, const QString &table, const QString &time,
                          const QList<PastDrawing> &drawings, QList<PastDrawing> *stored, QString *error)
{
    // Every drawing is stored: a trigger, a CHECK or a conflict rule of another program's would
    // run at each, or turn a repeat into a replacement.
    QString problem;
    const QString quoted = Schema::QuotedToWrite(db, table, &problem);
    if (quoted.isEmpty()) {
        *error = Database::IsValidTableName(table)
                     ? QStringLiteral("The drawing table \"%1\" is not one the program made (%2).").arg(table, problem)
                     : problem;
        return std::nullopt;
    }
    int written = 0;
    for (const PastDrawing &drawing : drawings) {
        // The statement names no columns, so the values must follow the table's order: date, time,
        // then the numbers. Six numbers make eight marks.
        QStringList marks = {QStringLiteral("?"), QStringLiteral("?")};
        QVariantList values = {drawing.date.toString(QStringLiteral("yyyy-MM-dd")), time};
        for (const int number : drawing.numbers) {
            marks << QStringLiteral("?");
            values << number;
        }
        // "or abort": a date already stored is refused alone, whatever rule the table declares.
        const QString sql = QStringLiteral("insert or abort into ") + quoted + QStringLiteral(" values (") +
                            marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        // A refused row is skipped without an error; the caller learns of it only from the lower
        // count.
        if (!db.SQLExecute(sql, values))
            continue;
        ++written;
        if (stored)
            *stored << drawing;
    }
    if (!db.Commit()) { // rolls back what the rows left open when it fails
        *error = db.ErrorMessage();
        // The listed drawings were not kept after all. This empties the whole list, including
        // anything the caller had put there.
        if (stored)
            stored->clear();
        return std::nullopt;
    }
    return written;
}

std::optional<QString> NewestDate(Database &db, const QString &table)
{
    const QString quoted = Database::QuoteMainTable(table);
    if (quoted.isEmpty())
        return std::nullopt;
    const auto rs = db.SQLSelect(QStringLiteral("select DRAWDATE from ") + quoted +
                                 QStringLiteral(" order by DRAWDATE desc limit 1"));
    if (!rs)
        return std::nullopt;
    return rs->atEnd() ? QString() : rs->IdxField(1).toString();
}

QString GetLastDate(Database &db, const QString &table)
{
    return NewestDate(db, table).value_or(QStringLiteral("2013-01-09"));
}

std::optional<QString> RequestDate(Database &db, const QString &table)
{
    const std::optional<QString> newest = NewestDate(db, table);
    if (!newest)
        return std::nullopt;
    // Cuts off a drawing time that follows the day: "2024-05-01 12:30" becomes "2024-05-01".
    const QString date = newest->left(10);
    return date.isEmpty() ? QStringLiteral("ALL") : date;
}

QString CountSentence(int count, const QString &middle, const QString &sqlDate, const QString &end)
{
    return Format(count, u"##,##0") + middle + GlobalModule::DateStringToLongDate(sqlDate) + end;
}

} // namespace PastDrawings
