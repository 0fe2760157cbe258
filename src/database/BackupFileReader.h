#pragma once

#include "core/LotteryRelations.h"
#include "database/BackupKeys.h"
#include "database/BackupLine.h"

#include <QHash>
#include <QString>

#include <functional>

class QIODevice;

// Reads a database backup file line by line and checks it whole: every line must parse
// (BackupLine), be valid UTF-8, no longer than any line a backup holds (the reading stops at
// that length, so a huge line costs no more memory than the limit), and stand where a backup
// puts it. The first line creates LOTTERIES with the program's columns in their order (a
// table of other columns would be restored and then fail every later backup); then come
// LOTTERIES rows, each naming its drawing table (a valid lottery table name), its drawing table,
// LOTID and name each of its own, letter case aside (LotteryRelations::KeyIndex, the rule of
// every LOTTERIES row); a
// drawing table is created only after its row and once, with DRAWDATE, DRAWTIME and N1 to Nk
// where k is its lottery's NUMBERSDRAWN; rows go only into a table created before them, with
// as many values as it has columns, each one its column can hold (BackupColumns), no drawing
// of the date of the one before it (BackupKeys::LastDate: the replay's table key refuses any
// other second drawing of a date); every
// named drawing table is created before the file ends, so a file cut short between tables is
// refused. A file whose second line is the opening mark (BackupMarks) must end with the
// closing mark, whose counts agree with the lines before it: such a file cut anywhere is
// refused. Nothing here touches a database: the check runs before a restore changes anything,
// and the replay walks the same lines again through the visitor, which never sees the marks.
class BackupFileReader
{
public:
    // Called for each line that passed, with its number (from 1); false stops the reading,
    // which then fails with `stopReason`.
    using Visitor = std::function<bool(int lineNumber, const BackupLine &line)>;

    // Reads `device` from its current position to its end. False at the first line that
    // fails (errorString() names it and says why), or when the visitor stops.
    bool read(QIODevice &device, const Visitor &visitor = {});

    QString errorString() const { return m_error; }
    // The number of the line that failed; 0 when the device itself failed or the file was
    // incomplete at its end.
    int failedLine() const { return m_failedLine; }
    // The lines read and accepted: 1 + 2 × lotteries + drawings for a whole backup.
    int lineCount() const { return m_lines; }
    // Of those, the rows they add: LOTTERIES rows and drawings; and the LOTTERIES rows alone.
    int rowCount() const { return m_rows; }
    int lotteryCount() const { return m_lotteries; }
    // Whether the file carried the marks that tell where it ends (so it was checked whole);
    // false for a file an older version wrote.
    bool marksItsEnd() const { return m_marked; }

    // For a visitor that stops: the reason the reading reports.
    void setStopReason(const QString &reason) { m_stopReason = reason; }

private:
    bool refuse(int line, const QString &why);
    QString checkStructure(const BackupLine &line);

    QString m_error;
    QString m_stopReason;
    int m_failedLine = 0;
    int m_lines = 0;
    int m_rows = 0;
    int m_lotteries = 0;
    int m_lotteriesColumns = -1;
    bool m_marked = false; // the opening mark was read
    bool m_closed = false; // and so was the closing mark
    // A drawing table that a LOTTERIES row names.
    struct NamedTable
    {
        QByteArray name;    // as the file writes it
        QByteArray lottery; // the name of its lottery
        qint64 numbersDrawn = 0;
        int columns = -1; // once created
        BackupKeys::LastDate dates;
    };
    QHash<QByteArray, NamedTable> m_tables; // by lower-cased name
    LotteryRelations::KeyIndex m_keys;
};
