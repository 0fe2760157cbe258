/*
 * Loads the lottery row an import will write to and refuses it unless its table can take the
 * drawings. The checks run in order: the row is found, its table name is valid, its count of
 * numbers fits, and its drawing table has the expected form. The first that fails sets `error` and
 * returns nothing, so a caller never gets a half-checked target.
 */
#include "transfer/import/ImportTarget.h"

#include "core/Dates.h"
#include "core/Schema.h"
#include "platform/Database.h"
#include "transfer/DrawingLimits.h"

std::optional<ImportTarget> ImportTarget::load(Database &db, const QString &name, QString *error)
{
    LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, name);
    if (!found) {
        *error = found.outcome == LotteryRow::Found::Missing
                     ? QStringLiteral("The lottery \"%1\" was not found.").arg(name)
                 : found.outcome == LotteryRow::Found::Failed ? found.problem
                                                              : found.message(name);
        return std::nullopt;
    }
    ImportTarget t;
    // Only the base part is assigned, since Find yields a plain LotteryRow; the name and the
    // four-digit time are then set over it.
    static_cast<LotteryRow &>(t) = std::move(found.row);
    t.name = name;
    t.drawTime = GlobalModule::FourDigitTime(t.drawTime);
    if (!Database::IsValidTableName(t.table)) {
        *error = Database::TableNameError(t.table);
        return std::nullopt;
    }
    if (!DrawingLimits::fits(t.numbersDrawn)) {
        *error = DrawingLimits::tooManyNumbersMessage(name, t.numbersDrawn);
        return std::nullopt;
    }
    // A DEFAULT would run at every drawing stored, a view take them in place of a table.
    if (const QString problem = Schema::DrawingTableProblem(db, t.table, t.numbersDrawn);
        !problem.isEmpty()) {
        *error =
            QStringLiteral("The drawings cannot be imported into \"%1\": its drawing table \"%2\" is not one "
                           "the program made (%3).")
                .arg(name, t.table, problem);
        return std::nullopt;
    }
    return t;
}

int ImportTarget::bonusNumbers() const
{
    return pools().bonusNumbers();
}
