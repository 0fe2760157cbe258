#pragma once

#include <QByteArrayView>
#include <QSet>
#include <QString>

// What tells the drawings of one backup apart: each drawing of a table has a date of its own.
// (What tells its lotteries apart is the rule of every LOTTERIES row, LotteryRelations.) The
// writer and the reader hold to the same checks, so a backup holds only what a restore takes.
namespace BackupKeys {

// The dates of one drawing table met so far, as a backup writes them (a drawing without a
// date as '').
class Dates
{
public:
    // Empty when `date` is new to the table; else what is wrong, for a sentence "the drawing
    // table … holds two drawings of the date …".
    QString add(QByteArrayView date);

private:
    QSet<QByteArray> m_seen;
};

// The dates of one drawing table of a backup file, as it comes, keeping only the last: a backup
// writes them newest first, so a date that repeats the one before it is a second drawing of that
// date. A date met earlier in another place (a file edited by hand) is left to the table's own
// key, which refuses it when the replay adds the drawing, inside the restore's one transaction.
// So a restore's check holds one date per table, whatever the size of the file.
class LastDate
{
public:
    // Empty when `date` differs from the date before it; else what is wrong, as Dates says it.
    QString add(QByteArrayView date);

private:
    QByteArray m_last;
    bool m_any = false;
};

// What is wrong with a table that holds a second drawing of `date`, for a sentence "the drawing
// table … holds two drawings of the date …".
QString SecondDrawingProblem(QByteArrayView date);

} // namespace BackupKeys
