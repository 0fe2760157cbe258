#include "main/DrawingStore.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/Sentence.h"
#include "core/VirtualLottery.h"
#include "main/DrawingValidation.h"
#include "main/Game.h"

#include <QDate>

#include <algorithm>
#include <memory>
#include <functional>

namespace DrawingStore {

namespace {

// The quoted drawing table, or empty with the reason in `error`.
QString drawingTable(const Game &game, QString *error)
{
    const QString quoted = Database::QuoteMainTable(game.GameTable);
    if (quoted.isEmpty() && error)
        *error = Database::TableNameError(game.GameTable);
    return quoted;
}

// Runs `change` as one unit: either all of it is committed or none of it stays.
bool asOneChange(Database &db, const std::function<bool()> &change, QString *error)
{
    if (Change::Apply(db, QStringLiteral("DRAWINGCHANGE"), change))
        return true;
    if (error)
        *error = db.ErrorMessage();
    return false;
}

} // namespace

std::optional<QList<StoredDrawing>> Load(const Game &game, QString *error, QStringList *leftOut)
{
    return Load(GlobalModule::Connection(), game, error, leftOut);
}

std::optional<QList<StoredDrawing>> Load(Database &db, const Game &game, QString *error, QStringList *leftOut,
                                         const GlobalModule::RefillProgress &progress)
{
    const QString table = drawingTable(game, error);
    if (table.isEmpty())
        return std::nullopt;
    // A virtual lottery that cannot be gathered anew would show what it held before.
    QString reason;
    if (game.GameIsVL && !GlobalModule::RefreshVLTable(db, game.GameTable, &reason, progress)) {
        if (error)
            *error = QStringLiteral(
                         "The virtual lottery could not be gathered anew from the drawings of its member "
                         "lotteries") +
                     (reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + AsSentence(reason));
        return std::nullopt;
    }
    // Stepped row by row: only the drawings themselves are kept, however long the history.
    const std::unique_ptr<Statement> rows =
        Statement::Prepare(db, QStringLiteral("select * from ") + table + QStringLiteral(" order by DRAWDATE desc"));
    if (!rows) {
        if (error)
            *error = db.ErrorMessage();
        return std::nullopt;
    }
    // Columns by position: DRAWDATE, DRAWTIME, then N1 to Nk; a column the table lacks reads 0.
    const int k = std::max(game.GameNumbersDrawn, 0);
    const int columns = rows->ColumnCount();
    QList<StoredDrawing> drawings;
    Statement::Step step;
    while ((step = rows->Next()) == Statement::Step::Row) {
        StoredDrawing drawing;
        const QString stored = columns > 0 ? rows->Value(0).toString() : QString();
        drawing.date = stored.left(10);
        if (drawing.date.size() != 10 || !QDate::fromString(drawing.date, Qt::ISODate).isValid()) {
            if (leftOut)
                *leftOut << stored;
            continue;
        }
        drawing.numbers.reserve(k);
        for (int i = 0; i < k; ++i)
            drawing.numbers << (i + 2 < columns ? rows->Value(i + 2).toInt() : 0);
        drawings << std::move(drawing);
    }
    if (step == Statement::Step::Failed) {
        if (error)
            *error = db.ErrorMessage();
        return std::nullopt;
    }
    return drawings;
}

QString LeftOutMessage(const QString &lotteryName, const QStringList &leftOut)
{
    QStringList quoted;
    for (const QString &text : leftOut)
        quoted << u'"' + text + u'"';
    return QStringLiteral("The drawings of %1 dated %2 were left out: a drawing date is a day written "
                          "YYYY-MM-DD. Correct or delete those rows of the drawing table.")
        .arg(lotteryName, quoted.join(QStringLiteral(", ")));
}

bool Replace(const Game &game, const QString &date, const QList<int> &numbers, QString *error)
{
    const QString table = drawingTable(game, error);
    if (table.isEmpty())
        return false;
    if (game.GameIsVL) {
        if (error)
            *error = DrawingValidation::VirtualEntryRefusal();
        return false;
    }
    QString columns = QStringLiteral("drawdate, drawtime");
    QVariantList values = {date, GlobalModule::FourDigitTime(game.GameTime)};
    for (int i = 0; i < numbers.size(); ++i) {
        columns += QStringLiteral(", N") + QString::number(i + 1);
        values << numbers.at(i);
    }
    // "or abort": whatever conflict rule the table declares, a refused row is refused alone.
    const QString insert = QStringLiteral("insert or abort into ") + table + QStringLiteral(" (") + columns +
                           QStringLiteral(") values (?") + QStringLiteral(", ?").repeated(values.size() - 1) +
                           QLatin1Char(')');
    Database &db = GlobalModule::Connection();
    return asOneChange(
        db,
        [&] {
            return db.SQLExecute(QStringLiteral("delete from ") + table +
                                     QStringLiteral(" where DRAWDATE = ?"),
                                 {date}) &&
                   db.SQLExecute(insert, values);
        },
        error);
}

bool Remove(const Game &game, const QString &date, QString *error)
{
    const QString table = drawingTable(game, error);
    if (table.isEmpty())
        return false;
    if (game.GameIsVL) {
        if (error)
            *error = DrawingValidation::VirtualDeleteRefusal();
        return false;
    }
    Database &db = GlobalModule::Connection();
    return asOneChange(
        db,
        [&] {
            return db.SQLExecute(
                QStringLiteral("delete from ") + table + QStringLiteral(" where DRAWDATE = ?"), {date});
        },
        error);
}

} // namespace DrawingStore
