/*
 * Keeps the start of the closing mark in one constant, so the line that is written and the test
 * that recognises it can't drift apart.
 */
#include "database/BackupMarks.h"

namespace BackupMarks {

namespace {

constexpr QByteArrayView kClosingStart = "-- end of backup: ";

QByteArray counted(qint64 count, const char *one, const char *many)
{
    // Only a count of exactly 1 takes the singular; zero gives "0 drawings".
    return QByteArray::number(count) + ' ' + (count == 1 ? one : many);
}

} // namespace

QByteArray Opening()
{
    return QByteArrayLiteral("-- Quorvane backup, closed by its end line");
}

QByteArray Closing(qint64 lotteries, qint64 drawings)
{
    return kClosingStart.toByteArray() + counted(lotteries, "lottery", "lotteries") + ", " +
           counted(drawings, "drawing", "drawings");
}

bool IsClosing(QByteArrayView line)
{
    return line.startsWith(kClosingStart);
}

} // namespace BackupMarks
