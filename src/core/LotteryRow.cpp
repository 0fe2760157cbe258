#include "core/LotteryRow.h"

#include "platform/Database.h"

LotteryRow LotteryRow::Read(const RecordSet &rows)
{
    LotteryRow row;
    row.table = rows.Text(QStringLiteral("LOTTERYTABLE"));
    row.lotId = rows.Text(QStringLiteral("LOTID"));
    row.name = rows.Text(QStringLiteral("LOTTERYNAME"));
    row.tableType = rows.Text(QStringLiteral("TABLETYPE"));
    row.virtualMember = rows.Text(QStringLiteral("VIRTUALMEMBER"));
    row.lotteryType = rows.Int(QStringLiteral("LOTTERYTYPE"));
    row.drawingDays = rows.Int(QStringLiteral("DRAWINGDAYS"));
    row.drawTime = rows.Text(QStringLiteral("DRAWTIME"));
    row.minPool = rows.Int(QStringLiteral("MINPOOLNUMBER"));
    row.maxPool = rows.Int(QStringLiteral("MAXPOOLNUMBER"));
    row.minBonus1 = rows.Int(QStringLiteral("MINBONUSPOOLNUMBER1"));
    row.maxBonus1 = rows.Int(QStringLiteral("MAXBONUSPOOLNUMBER1"));
    row.minBonus2 = rows.Int(QStringLiteral("MINBONUSPOOLNUMBER2"));
    row.maxBonus2 = rows.Int(QStringLiteral("MAXBONUSPOOLNUMBER2"));
    row.numbersDrawn = rows.Int(QStringLiteral("NUMBERSDRAWN"));
    row.numbersPlayed = rows.Int(QStringLiteral("NUMBERSPLAYED"));
    row.parameters = rows.Text(QStringLiteral("PARAMETERS"));
    row.url = rows.Text(QStringLiteral("URL"));
    return row;
}
