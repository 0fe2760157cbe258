#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The two comment lines that let a restore tell a whole backup from one cut short (by an
// interrupted copy or a full memory stick). The opening mark follows the first line and says
// that a closing mark ends the file; the closing mark is the file's last line and counts what
// the file holds. A file without the opening mark was written before backups carried marks: a
// restore has no end to check there, so it shows what such a file holds before it replaces
// anything. The first line stays word for word what every version writes.
namespace BackupMarks {

// "-- Quorvane backup, closed by its end line"
QByteArray Opening();

// "-- end of backup: 2 lotteries, 1000 drawings"
QByteArray Closing(qint64 lotteries, qint64 drawings);

// Whether `line` (trimmed) begins as a closing mark does, whatever counts it gives.
bool IsClosing(QByteArrayView line);

} // namespace BackupMarks
