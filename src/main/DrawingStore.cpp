#include "main/DrawingStore.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/Schema.h"
#include "core/Sentence.h"
#include "core/VirtualLottery.h"
#include "main/DrawingValidation.h"
#include "main/Game.h"

#include <QDate>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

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

// The quoted drawing table for a drawing stored or deleted, or empty with the reason in `error`:
// the lottery was loaded from a table readers take, and a trigger, a CHECK or a conflict rule of
// another program's there would run at the write (Schema::DrawingTableProblem).
QString tableToWrite(const Game &game, QString *error)
{
    QString problem;
    const QString quoted = Schema::QuotedToWrite(GlobalModule::Connection(), game.GameTable, &problem);
    if (quoted.isEmpty() && error)
        *error = Database::IsValidTableName(game.GameTable)
                     ? QStringLiteral("Its drawing table \"%1\" is not one the program made (%2).")
                           .arg(game.GameTable, problem)
                     : problem;
    return quoted;
}

// Whether `date` is a real day as QDate reads an ISO date; the plain "YYYY-MM-DD" every stored
// drawing has is read digit by digit, which costs a fraction of the general reading.
bool isDay(const QString &date)
{
    int fields[3] = {0, 0, 0};
    bool plain = date.size() == 10 && date.at(4) == u'-' && date.at(7) == u'-';
    for (int i = 0; plain && i < 10; ++i) {
        if (i == 4 || i == 7)
            continue;
        const char16_t c = date.at(i).unicode();
        plain = c >= u'0' && c <= u'9';
        int &field = fields[i < 4 ? 0 : i < 7 ? 1 : 2];
        field = field * 10 + (c - u'0');
    }
    return plain ? QDate(fields[0], fields[1], fields[2]).isValid()
                 : QDate::fromString(date, Qt::ISODate).isValid();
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
    // A whole number as SQLite holds it, read without a QVariant; anything else as before.
    const auto number = [&](int column) {
        const std::optional<qint64> stored = rows->Integer(column);
        return stored && *stored >= std::numeric_limits<int>::min() &&
                       *stored <= std::numeric_limits<int>::max()
                   ? int(*stored)
                   : rows->Value(column).toInt();
    };
    QList<StoredDrawing> drawings;
    Statement::Step step;
    while ((step = rows->Next()) == Statement::Step::Row) {
        StoredDrawing drawing;
        // The first ten characters of DRAWDATE; read straight from its bytes when those are
        // ASCII, as every date the program writes is.
        const QByteArrayView bytes = columns > 0 ? rows->Utf8(0) : QByteArrayView();
        const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 10));
        drawing.date = std::all_of(head.begin(), head.end(), [](char c) { return uchar(c) < 0x80; })
                           ? QString::fromLatin1(head)
                           : QString::fromUtf8(bytes).left(10);
        if (drawing.date.size() != 10 || !isDay(drawing.date)) {
            if (leftOut)
                *leftOut << QString::fromUtf8(bytes);
            continue;
        }
        drawing.numbers.reserve(k);
        for (int i = 0; i < k; ++i)
            drawing.numbers << (i + 2 < columns ? number(i + 2) : 0);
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
    const QString table = tableToWrite(game, error);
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
    const QString table = tableToWrite(game, error);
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
