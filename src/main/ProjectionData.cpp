/*
 * Answers questions about a lottery's drawings and wheels with database queries. A virtual lottery
 * is read through a union statement built from its table name, any other from its own table.
 * CountFrom gives 0 when its query fails, while EarliestDrawingDate and FittingWheels throw
 * NilObjectException.
 */
#include "main/ProjectionData.h"

#include "core/RuntimeErrors.h"
#include "core/VirtualLottery.h"
#include "main/Game.h"
#include "platform/Database.h"

namespace ProjectionData {

int CountFrom(Database &db, const Game &game, const QString &date)
{
    if (game.GameIsVL) {
        // The union ends with its order clause, which a count over it may keep.
        const QString from = GlobalModule::BuildUnionStatement(db, game.GameTable, date);
        if (from.isEmpty())
            return 0;
        // The date is given both to the statement's builder and to UnionStatementValues; the two
        // must get the same one so that placeholders and values match.
        const auto rs = db.SQLSelect(QStringLiteral("select count(*) from (") + from + QLatin1Char(')'),
                                     GlobalModule::UnionStatementValues(date));
        return rs && !rs->atEnd() ? rs->IdxField(1).toInt() : 0;
    }
    // A table name cannot be bound as a value, so it is quoted into the text; an empty result
    // means there is no table to count.
    const QString table = Database::QuoteMainTable(game.GameTable);
    if (table.isEmpty())
        return 0;
    const auto rs = db.SQLSelect(
        QStringLiteral("select count(*) from ") + table + QStringLiteral(" where DRAWDATE >= ?"), {date});
    return rs && !rs->atEnd() ? rs->IdxField(1).toInt() : 0;
}

QString EarliestDrawingDate(Database &db, const Game &game)
{
    std::unique_ptr<RecordSet> rs;
    if (game.GameIsVL) {
        // Only the first row is read below, so the answer rests on the union's order putting the
        // earliest drawing first.
        rs = db.SQLSelect(GlobalModule::BuildUnionStatement(db, game.GameTable, QString()));
    } else {
        const QString table = Database::QuoteMainTable(game.GameTable);
        if (!table.isEmpty())
            rs = db.SQLSelect(QStringLiteral("select min(DRAWDATE) from ") + table);
    }
    // An empty quoted table name leaves `rs` null as well and ends here like a failed query.
    if (!rs)
        throw NilObjectException(db.ErrorMessage().toStdString());
    // Ten characters keep the date and drop a time behind it. A table without drawings gives a row
    // with a null minimum, which becomes an empty text.
    return rs->atEnd() ? QString() : rs->IdxField(1).toString().left(10);
}

int NumbersPerTicket(const Game &game)
{
    // Takes off the bonus numbers: six played gives 5 for type 1 and 4 for types 2 and 5.
    switch (game.GameType) {
    case 1:
        return game.GameNumbersPlayed - 1;
    case 2:
    case 5:
        return game.GameNumbersPlayed - 2;
    default:
        return game.GameNumbersPlayed;
    }
}

QStringList FittingWheels(Database &db, const Game &game)
{
    if (game.IsPick || game.IsKeno)
        return {};
    const auto rs = db.SQLSelect(QStringLiteral("select wheeldesc from wheels where numbersdrawn = ? and "
                                                "numbersperwheel <= ? order by numberoftickets"),
                                 {NumbersPerTicket(game), game.GameMaxNumber});
    if (!rs)
        throw NilObjectException(db.ErrorMessage().toStdString());
    QStringList wheels;
    // The rows keep the query's order, so the wheels with the fewest tickets come first.
    for (const auto &row : rs->rows())
        wheels << row.at(0).toString();
    return wheels;
}

} // namespace ProjectionData
