/*
 * Reads a lottery's drawing table and turns its rows into lines of text. A table name cannot be
 * bound like a value, so LatestDay has it checked and Lines has it quoted before any query is
 * made. Lines then finds the columns by name and passes the numbers and the day of each row to
 * Line. Both readers write `error` without a null test, so the caller must pass a valid pointer.
 */
#include "tools/CheckDrawings.h"

#include "core/Dates.h"
#include "lottery/PastDrawings.h"
#include "platform/Database.h"

namespace CheckDrawings {

std::optional<QDate> LatestDay(Database &db, const QString &table, QString *error)
{
    if (!Database::IsValidTableName(table)) {
        *error = Database::TableNameError(table);
        return std::nullopt;
    }
    const std::optional<QString> newest = PastDrawings::NewestDate(db, table);
    if (!newest) {
        *error = db.ErrorMessage();
        return std::nullopt;
    }
    if (newest->isEmpty())
        return QDate();
    return QDate::fromString(newest->left(10), Qt::ISODate);
}

QString Line(const QList<int> &numbers, bool digitGame, const QString &sqlDate)
{
    QString line;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            line += u'-';
        const QString number = QString::number(numbers.at(i));
        // Two digits at least; a pool number of three digits keeps them all.
        line += digitGame ? number : number.rightJustified(2, u'0');
    }
    return line + QStringLiteral("  ") + GlobalModule::DateStringToLongDate(sqlDate);
}

std::optional<QString> Lines(Database &db, const QString &table, int numbers, bool digitGame,
                             const QDate &start, const QDate &end, QString *error)
{
    const QString quoted = Database::QuoteMainTable(table);
    if (quoted.isEmpty()) {
        *error = Database::TableNameError(table);
        return std::nullopt;
    }
    // ISO days sort as text in date order. Cutting DRAWDATE to ten characters keeps a drawing of
    // "2024-03-05 13:00" within an end day of 2024-03-05; compared whole, the longer text would
    // sort after that day and be missed.
    const auto rs = db.SQLSelect(QStringLiteral("select * from ") + quoted +
                                     QStringLiteral(" where substr(DRAWDATE, 1, 10) >= ? and "
                                                    "substr(DRAWDATE, 1, 10) <= ? order by DRAWDATE"),
                                 {start.toString(Qt::ISODate), end.toString(Qt::ISODate)});
    if (!rs) {
        *error = db.ErrorMessage();
        return std::nullopt;
    }
    const QStringList &columns = rs->columns();
    const auto column = [&columns](const QString &name) {
        for (qsizetype at = 0; at < columns.size(); ++at)
            if (columns.at(at).compare(name, Qt::CaseInsensitive) == 0)
                return at;
        return qsizetype(-1);
    };
    QList<int> numberColumns;
    for (int n = 1; n <= numbers; ++n) {
        // Settled before the rows are read, so a table with N1 to N5 fails for a lottery of six
        // numbers even when no drawing falls in the range.
        const qsizetype at = column(QStringLiteral("N") + QString::number(n));
        if (at < 0) {
            *error =
                QStringLiteral("The drawing table %1 holds fewer numbers per drawing than the lottery draws.")
                    .arg(table);
            return std::nullopt;
        }
        numberColumns << int(at);
    }
    // Needs no test for -1: the query itself names DRAWDATE and would have failed without that
    // column.
    const qsizetype dateColumn = column(QStringLiteral("DRAWDATE"));
    QString text;
    QList<int> drawing(numbers);
    for (const auto &row : rs->rows()) {
        for (int n = 0; n < numbers; ++n)
            drawing[n] = row.at(numberColumns.at(n)).toInt();
        text += Line(drawing, digitGame, row.at(dateColumn).toString().left(10)) + u'\n';
    }
    return text;
}

} // namespace CheckDrawings
