/*
 * Turns stored rows of LOTTERIES into checked LotteryRow values, or into a reason why a row is
 * refused. Checking has two stages: Read judges one row by itself, its numbers before its texts,
 * and Find and ReadAll then ask LotteryRelations whether that row fits with the others. A caller
 * of Read alone gets only the first stage. The SQL built for repairs states the same rule on
 * TABLETYPE as the check in Read, so the two have to change together.
 */
#include "core/LotteryRow.h"

#include "core/Dates.h"
#include "core/DefinitionLimits.h"
#include "core/LotteryRelations.h"
#include "platform/Database.h"

#include <QHash>

namespace {

// Empty, a time of day in up to four digits, or a virtual lottery's "MUL": its members draw
// at their own times.
bool isDrawTime(const QString &time, bool isVirtual)
{
    // "MUL" counts only in capitals and only on a virtual lottery.
    return time.isEmpty() || GlobalModule::IsDrawingTime(time) || (isVirtual && time == QLatin1String("MUL"));
}

// Why TABLETYPE is not the kind of the row's drawing table, the first letter of its name (in
// capitals, as the program writes it; SQLite reads a table's name in either case); empty when
// it is.
QString kindProblem(const QString &table, const QVariant &tableType)
{
    // A table named "d12" has the kind "D", so its TABLETYPE must be the capital letter even
    // though the table's own name is in small letters.
    const QString kind = table.left(1).toUpper();
    if (kind != QLatin1String("D") && kind != QLatin1String("L") && kind != QLatin1String("V"))
        return QStringLiteral("LOTTERYTABLE \"%1\" begins with none of the letters D, L and V that the "
                              "program's drawing tables begin with")
            .arg(table.left(40));
    // NULL is told apart first, as the message below would show it as an empty text.
    if (tableType.isNull())
        return QStringLiteral("TABLETYPE is empty, but the kind of its drawing table %1 is \"%2\"")
            .arg(table, kind);
    // A text, as the program stores it: binary data of the same bytes is another value to SQLite.
    if (tableType.typeId() != QMetaType::QString || tableType.toString() != kind)
        return QStringLiteral("TABLETYPE is \"%1\", but the kind of its drawing table %2 is \"%3\"")
            .arg(tableType.toString().left(20), table, kind);
    return {};
}

} // namespace

LotteryRow::Checked LotteryRow::Read(const RecordSet &rows)
{
    const auto field = [&rows](const char *column) { return rows.Field(QLatin1String(column)); };
    Checked result;
    // On failure the reason is already in result.problem and result.row stays empty, so the result
    // can be returned as it is. A row with both a bad number and a bad text is therefore told by
    // its number.
    const std::optional<DefinitionLimits::Definition> read =
        DefinitionLimits::ReadStored(field, &result.problem);
    if (!read)
        return result;
    const DefinitionLimits::Definition &wide = *read;

    // Filled apart from `result` and moved in only after the last check, so that a caller never
    // receives a row together with a problem.
    LotteryRow row;
    row.table = rows.Text(QStringLiteral("LOTTERYTABLE"));
    row.lotId = rows.Text(QStringLiteral("LOTID"));
    row.name = rows.Text(QStringLiteral("LOTTERYNAME"));
    row.tableType = rows.Text(QStringLiteral("TABLETYPE"));
    row.virtualMember = rows.Text(QStringLiteral("VIRTUALMEMBER"));
    row.drawTime = rows.Text(QStringLiteral("DRAWTIME"));
    row.parameters = rows.Text(QStringLiteral("PARAMETERS"));
    row.url = rows.Text(QStringLiteral("URL"));
    row.checkSettings = field("CHECKNUMBERS").toLongLong();
    row.assertCalc = rows.Text(QStringLiteral("ASSERTCALC"));
    row.rejections = rows.Text(QStringLiteral("REJ"));
    row.nudge = rows.Text(QStringLiteral("NUDGE"));
    const auto shown = [](const QString &text) { return text.left(40); };
    // The order matters: the table's name is checked before its first letter is taken as the kind,
    // and the kind before the drawing time, because isVirtual() reads TABLETYPE. The first failure
    // ends the chain, so one problem is told at a time.
    if (!Database::IsValidTableName(row.table))
        result.problem =
            QStringLiteral("LOTTERYTABLE \"%1\" is not a valid table name").arg(shown(row.table));
    else if (const QString kind = kindProblem(row.table, field("TABLETYPE")); !kind.isEmpty())
        result.problem = kind;
    else if (!row.virtualMember.isEmpty() && !Database::IsValidTableName(row.virtualMember))
        result.problem =
            QStringLiteral("VIRTUALMEMBER \"%1\" is not a valid table name").arg(shown(row.virtualMember));
    else if (!isDrawTime(row.drawTime, row.isVirtual()))
        result.problem = QStringLiteral("DRAWTIME is \"%1\", but a drawing time lies between 0000 and 2359")
                             .arg(shown(row.drawTime));
    if (!result.problem.isEmpty())
        return result;

    // Every value lies within the limits checked above, so none is cut here.
    row.lotteryType = int(wide.lotteryType);
    row.drawingDays = int(wide.drawingDays);
    row.minPool = int(wide.minPool);
    row.maxPool = int(wide.maxPool);
    row.minBonus1 = int(wide.minBonus1);
    row.maxBonus1 = int(wide.maxBonus1);
    row.minBonus2 = int(wide.minBonus2);
    row.maxBonus2 = int(wide.maxBonus2);
    row.numbersDrawn = int(wide.numbersDrawn);
    row.numbersPlayed = int(wide.numbersPlayed);
    row.fieldSize = int(wide.fieldSize);
    result.row = std::move(row);
    return result;
}

LotteryRow::Found LotteryRow::Find(Database &db, Key key, const QString &value)
{
    // A column name cannot be bound as a parameter, so it is put into the statement's text, from
    // these three literals only; `value` is bound.
    const char *column = key == Key::Name ? "LOTTERYNAME" : key == Key::Table ? "LOTTERYTABLE" : "LOTID";
    const auto rs = db.SQLSelect(
        QStringLiteral("select * from LOTTERIES where %1 = ?").arg(QLatin1String(column)), {value});
    // The outcome starts as Failed, so the early returns that set only `problem` report a database
    // error.
    Found found;
    if (!rs || db.Error()) {
        found.problem = db.ErrorMessage();
        return found;
    }
    if (rs->atEnd()) {
        found.outcome = Found::Missing;
        return found;
    }
    // Only the first matching row is read. If two rows share the name, the shared key is itself a
    // broken relation, which OfRow finds below, so the lottery is refused rather than picked by
    // chance.
    Checked read = Read(*rs);
    if (!read.row) {
        found.outcome = Found::Damaged;
        found.problem = read.problem;
        return found;
    }
    // Asked with the table as the row stores it, not with `value`, because OfRow matches the
    // table's exact spelling.
    const std::optional<QList<LotteryRelations::Broken>> broken =
        LotteryRelations::OfRow(db, read.row->table);
    if (!broken) {
        found.problem = db.ErrorMessage();
        return found;
    }
    if (!broken->isEmpty()) {
        found.outcome = Found::Damaged;
        found.problem = broken->constFirst().told();
        return found;
    }
    found.outcome = Found::Read;
    found.row = std::move(*read.row);
    return found;
}

QString LotteryRow::KindApartCondition()
{
    // `is not` compares NULL as a value, so a row with an empty TABLETYPE meets the condition;
    // with `<>` the comparison would give NULL and the row would be passed over.
    return QStringLiteral("TABLETYPE is not upper(substr(LOTTERYTABLE, 1, 1))");
}

QString LotteryRow::MendKindsStatement()
{
    // Rows that already agree are not written. A table whose name begins with a letter other than
    // D, L or V gets that letter as its TABLETYPE and is still refused by Read.
    return QStringLiteral("update LOTTERIES set TABLETYPE = upper(substr(LOTTERYTABLE, 1, 1)) where ") +
           KindApartCondition();
}

std::optional<QList<LotteryRow::Listed>> LotteryRow::ReadAll(Database &db, QString *error)
{
    const auto rs = db.SQLSelect(QStringLiteral("select * from LOTTERIES"));
    // The relations are read only after the first query succeeded, so ErrorMessage() below tells
    // of the query that failed.
    const std::optional<QList<LotteryRelations::Broken>> broken =
        rs ? LotteryRelations::All(db) : std::nullopt;
    if (!rs || !broken) {
        *error = db.ErrorMessage();
        return std::nullopt;
    }
    // LOTTERYTABLE is the key of LOTTERIES: a relation names each row it takes in by it.
    QHash<QString, QString> problems;
    // The first relation of a table is kept, which is also the one Find tells. A row that shares
    // both its LOTID and its name is told by its LOTID, since All lists table, LOTID, name and
    // then membership.
    for (const LotteryRelations::Broken &relation : *broken)
        for (const QString &table : relation.tables)
            if (!problems.contains(table))
                problems.insert(table, relation.told());
    QList<Listed> listed;
    for (; !rs->atEnd(); rs->MoveNext()) {
        Checked read = Read(*rs);
        // The name comes from the record set and not from read.row, which is empty for a damaged
        // row that must still be listed by name.
        Listed row{rs->Text(QStringLiteral("LOTTERYNAME")), std::move(read.row), read.problem};
        // A row that Read refused keeps Read's reason. One that read well but stands in a broken
        // relation loses its row here, so an entry holds either a row or a problem.
        if (row.row && problems.contains(row.row->table)) {
            row.problem = problems.value(row.row->table);
            row.row.reset();
        }
        listed << std::move(row);
    }
    return listed;
}

QString LotteryRow::Found::message(const QString &name) const
{
    switch (outcome) {
    case Read:
        return {};
    case Missing:
        return QStringLiteral("The lottery \"%1\" could not be found.").arg(name);
    case Damaged:
        // Both values go into one arg call, so a "%2" inside a lottery's name is not taken for a
        // place marker.
        return QStringLiteral("The lottery \"%1\" cannot be used: its definition is damaged (%2).")
            .arg(name, problem);
    case Failed:
        break;
    }
    return QStringLiteral("The lottery \"%1\" could not be read.\n\n%2").arg(name, problem);
}
