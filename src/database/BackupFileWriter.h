#pragma once

#include <QString>

#include <functional>

class Database;
class QIODevice;

// Writes the database backup file: one SQL statement per line, no ";" and no blank line.
//   1. the statement that creates LOTTERIES (BackupColumns::LotteriesLine, word for word),
//      then the opening mark (BackupMarks: a comment line);
//   2. "insert into lotteries values (…)" per LOTTERIES row, its thirty values by position,
//      joined by "," alone: texts as SQL string literals with each quote doubled (NULL gives
//      ''), whole numbers in decimal (NULL gives 0);
//   3. per LOTTERIES row, in the same order, its drawing table T: "create table T (drawdate
//      text primary key, drawtime text, N1 integer, …, Nk integer)" (BackupColumns::
//      DrawingTableLine) and then one line per
//      drawing, newest first: "insert into T values ('date', 'time', n1, …, nk)";
//   4. the closing mark, which counts the lotteries and drawings written.
// LOTDEF, WHEELS, indices and tables no lottery names are not written. Every value is written
// as stored; one that its column cannot hold in a backup (BackupColumns: a text with a line
// break, a number column holding a text, a fraction or more than 32 bits, binary data) fails
// the writing with the lottery, the column and the value named, so no backup ever says it
// saved a value that a restore would not give back.
class BackupFileWriter
{
public:
    // Called every few hundred lines so the caller can let other work run; false stops the
    // writing, which then fails.
    using Progress = std::function<bool(int lines)>;

    // Writes the whole backup of `db` to `device`. Returns the number of statements written
    // (1 + 2 × lotteries + drawings; the marks are not counted), or 0 when the writing failed: errorString()
    // says why (a drawing table that is missing, a table name refused by the identifier rule, a write that
    // failed). The device then holds an incomplete file, which the caller discards.
    int write(Database &db, QIODevice &device, const Progress &progress = {});
    QString errorString() const { return m_error; }
    // The rows the last write saved: LOTTERIES rows and drawings (lines less the creates).
    int rowCount() const { return m_rows; }

private:
    int fail(const QString &why);
    QString m_error;
    int m_rows = 0;
};
