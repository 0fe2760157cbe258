/*
 * Reads and writes one settings text in the LOTTERIES table. Load supplies the LOTID that Store
 * needs to address the row.
 */
#include "main/LotterySettingText.h"

#include "platform/Database.h"

namespace LotterySettingText {

namespace {

// A column name cannot be a bound value, so it is put into the SQL text from these fixed names.
QString nameOf(Column column)
{
    return column == Column::REJ ? QStringLiteral("REJ") : QStringLiteral("ASSERTCALC");
}

} // namespace

Entry Load(Database &db, Column column, const QString &lotteryName)
{
    Entry entry;
    const auto rows = db.SQLSelect(
        QStringLiteral("select LOTID, %1 from LOTTERIES where LOTTERYNAME = ?").arg(nameOf(column)),
        {lotteryName});
    // A failed query and an unknown name both leave `found` false.
    if (rows && !rows->atEnd()) {
        entry.found = true;
        entry.lotId = rows->Text(QStringLiteral("LOTID"));
        entry.text = rows->Text(nameOf(column));
    }
    return entry;
}

bool Store(Database &db, Column column, const QString &lotId, const QString &text, QString *error)
{
    const QString sql = QStringLiteral("update LOTTERIES set %1 = ? where LOTID = ?").arg(nameOf(column));
    if (db.SQLExecute(sql, {text, lotId}) && db.Commit())
        return true;
    // Taken before the rollback, so the text belongs to the update or commit that failed.
    if (error)
        *error = db.ErrorMessage();
    db.Rollback();
    return false;
}

} // namespace LotterySettingText
