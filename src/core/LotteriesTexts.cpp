/*
 * Compares the declared columns of LOTTERIES with those of a table made from the program's own
 * statement in an in-memory database, and rebuilds the stored table when only the declared types
 * differ. The rebuild sets the old table aside under another name, creates the new one, copies the
 * rows, drops the old one and makes the indices again, then commits. A table that is missing,
 * unreadable or of other columns is left alone.
 */
#include "core/LotteriesTexts.h"

#include "core/Schema.h"
#include "platform/Database.h"

#include <QStringList>

namespace LotteriesTexts {

namespace {

const QString kSetAside = QStringLiteral("QV_LOTTERIES_BEFORE_TEXTS");

// Each column of `table` on `db` as "NAME type", upper-cased; empty when it cannot be read.
QStringList declared(Database &db, const QString &table)
{
    QStringList columns;
    const auto rs = db.SQLSelect(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    if (!rs)
        return columns;
    for (const auto &row : rs->rows())
        columns << (row.at(1).toString() + QLatin1Char(' ') + row.at(2).toString()).toUpper();
    return columns;
}

QString nameOf(const QString &column)
{
    return column.section(u' ', 0, 0);
}

} // namespace

Result Update(Database &db, QString *error)
{
    const QStringList have = declared(db, QStringLiteral("LOTTERIES"));
    Database layout;
    if (have.isEmpty() || !layout.Connect(QStringLiteral(":memory:")) ||
        !layout.SQLExecute(Schema::createLotteries()))
        return Result::Current;
    const QStringList wanted = declared(layout, QStringLiteral("LOTTERIES"));
    if (have == wanted)
        return Result::Current;
    QStringList names;
    for (qsizetype c = 0; c < wanted.size(); ++c) {
        // Only the program's columns in its order, declared otherwise, are rebuilt.
        if (c >= have.size() || nameOf(have.at(c)) != nameOf(wanted.at(c)))
            return Result::Current;
        names << nameOf(wanted.at(c));
    }
    // The loop runs over the wanted columns only, so extra columns at the end of the stored table
    // show up here; a rebuild would lose them.
    if (have.size() != wanted.size())
        return Result::Current;

    // Dropping the old table drops its indices, so their statements are read now, while they still
    // name LOTTERIES: the rename rewrites them. Indices that SQLite makes itself have no statement
    // and come back with the new table.
    QStringList indices;
    const auto rs =
        db.SQLSelect(QStringLiteral("select sql from sqlite_master where type = 'index' and sql is not "
                                    "null and tbl_name = 'LOTTERIES' collate nocase order by rowid"));
    if (!rs) {
        *error = db.ErrorMessage();
        return Result::Failed;
    }
    for (const auto &row : rs->rows())
        indices << row.at(0).toString();
    const QString columns = names.join(QStringLiteral(", "));
    QStringList steps = {
        QStringLiteral("alter table LOTTERIES rename to ") + kSetAside, Schema::createLotteries(),
        QStringLiteral("insert into LOTTERIES (%1) select %1 from %2 order by rowid").arg(columns, kSetAside),
        QStringLiteral("drop table ") + kSetAside};
    // Last, because the index names stay taken until the old table is dropped.
    steps << indices;
    for (const QString &step : std::as_const(steps)) {
        if (!db.SQLExecute(step)) {
            *error = db.RollbackAfterFailure();
            return Result::Failed;
        }
    }
    if (!db.Commit()) {
        *error = db.ErrorMessage();
        return Result::Failed;
    }
    return Result::Rebuilt;
}

} // namespace LotteriesTexts
