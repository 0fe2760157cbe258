#include "lottery/LotteryCreation.h"

#include "core/Connection.h"
#include "core/LotteryLookup.h"
#include "core/LotteryRelations.h"
#include "core/LotteryRow.h"
#include "core/Schema.h"
#include "lottery/LotteryDefinition.h"
#include "platform/Database.h"

namespace LotteryCreation {

namespace {

const QChar dq = u'"';

} // namespace

QString NoTableNumberMessage()
{
    return QStringLiteral("Unable to create this lottery: all 1000 lottery table numbers are in use.") +
           QStringLiteral("\n\nPlease delete a lottery you no longer use, then try again.");
}

std::optional<QString> Refusal(const LotteryDefinition &definition)
{
    QString owner = GlobalModule::LotteryTableExists(definition.LotTableName);
    // A built-in lottery is its catalogue entry's, LOTID and table alike: a row holding either
    // (letter case aside) is that lottery. A custom lottery's LOTID is its table's, still to come.
    if (owner.isEmpty() && !definition.LotID.isEmpty()) {
        const auto holders = LotteryRelations::Holding(GlobalModule::Connection(), LotteryRelations::Key::Id,
                                                       definition.LotID);
        if (holders && !holders->isEmpty())
            owner = holders->constFirst().name;
    }
    if (!owner.isEmpty())
        return QStringLiteral("This lottery already exists in your database under the name ") + dq + owner + dq +
               QLatin1Char('.');
    if (GlobalModule::LotteryNameExists(definition.LotName))
        return dq + definition.LotName + dq +
               QStringLiteral(" already exists in your database. Please choose another name by clicking the "
                              "'Back' button until you reach the Lottery Name screen.");
    return std::nullopt;
}

QString Create(Database &db, LotteryDefinition &d, const QString &timeEntry)
{
    if (d.LotType != 1 && d.LotType != 2 && d.LotType != 5) {
        d.LotBonMin1 = 0;
        d.LotBonMax1 = 0;
        d.LotBonMin2 = 0;
        d.LotBonMax2 = 0;
    }
    if (d.LotTableName.isEmpty()) {
        const QString number = GlobalModule::GenLotteryTableName();
        if (number.isEmpty())
            return NoTableNumberMessage();
        d.LotTableName = QStringLiteral("L") + number;
        d.LotID = d.LotTableName;
    }
    d.LotTime = timeEntry.left(4);
    if (d.LotFieldSize == 0)
        d.LotFieldSize = int(QString::number(d.LotMaxPool).size());

    const QString index = Schema::drawingTimeIndexStatement(d.LotTableName);
    if (index.isEmpty())
        return Database::TableNameError(d.LotTableName);

    const QString insert = QStringLiteral(
        "insert into LOTTERIES (LOTID, LOTTERYNAME, LOTTERYTABLE, TABLETYPE, LOTTERYTYPE, DRAWINGDAYS, DRAWTIME, "
        "MINPOOLNUMBER, MAXPOOLNUMBER, MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1, MINBONUSPOOLNUMBER2, "
        "MAXBONUSPOOLNUMBER2, NUMBERSDRAWN, NUMBERSPLAYED, UPDATED, FIELDSIZE, URL) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariantList values = {
        d.LotID,      d.LotName,         d.LotTableName,     d.LotTableType, d.LotType,      d.LotDays,
        d.LotTime,    d.LotMinPool,      d.LotMaxPool,       d.LotBonMin1,   d.LotBonMax1,   d.LotBonMin2,
        d.LotBonMax2, d.LotNumbersDrawn, d.LotNumbersPlayed, d.LotIsUpdated, d.LotFieldSize, d.LotURL};
    if (Schema::drawingTableStatement(d.LotTableName, d.LotNumbersDrawn).isEmpty())
        return QStringLiteral(
                   "Unable to create the drawing table of this lottery: it needs 1 to %1 numbers drawn.")
            .arg(Schema::MaxNumbersDrawn);
    // The row, its table and the index stand or fall together; work the caller has open is
    // left to it. The row as written must be one the reader gives: a table or a name that
    // another row took meanwhile (in any letter case) is refused in the program's words before
    // the table is touched.
    QString refusal;
    const bool created = Change::Apply(db, QStringLiteral("lottery_creation"), [&] {
        if (!db.SQLExecute(insert, values))
            return false;
        refusal = LotteryRow::Find(db, LotteryRow::Key::Table, d.LotTableName).problem;
        return refusal.isEmpty() && Schema::createDrawingTable(db, d.LotTableName, d.LotNumbersDrawn) &&
               db.SQLExecute(index);
    });
    if (!refusal.isEmpty())
        return QStringLiteral("Unable to create this lottery: its definition is damaged (%1).").arg(refusal);
    return created ? QString() : db.ErrorMessage();
}

} // namespace LotteryCreation
