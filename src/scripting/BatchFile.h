#pragma once

#include <QList>
#include <QString>

class QIODevice;

// Batch files (".bat"): one line per row, the step, script and delay cells verbatim with a TAB
// between them, every line ended by "\n", and one more empty line after the last row. Reading
// keeps only lines of exactly three TAB-separated fields and numbers the rows afresh from 1.
namespace scriptfiles {

struct BatchRow
{
    QString step;
    QString script;
    QString delay;
    bool operator==(const BatchRow &) const = default;
};

// False when the device cannot be read; `rows` then holds what was read so far.
bool ReadBatchFile(QIODevice &device, QList<BatchRow> &rows);
// False when not every byte was written.
bool WriteBatchFile(QIODevice &device, const QList<BatchRow> &rows);

// Sets every step cell to its row's number, counting from 1.
void Renumber(QList<BatchRow> &rows);

// The pause in milliseconds after a row starts: the leading decimal number of the delay text
// (of its part before the first blank when it has one) in seconds, the fraction of a
// millisecond dropped, and never below the shortest pause of 5000 ms. "60 (1 minute)" gives
// 60000, "7.5" 7500, and "", "1" and "x" give 5000.
qint32 GetDelay(const QString &delay);
inline constexpr qint32 ShortestBatchPause = 5000;

// What a row's name makes it: only a ".ebas" name is an enciphered script; any other name
// ending in "bas" is a plain script and one ending in "bat" a batch file (case ignored).
enum class BatchRowKind { Script, EncipheredScript, BatchFile, Other };
BatchRowKind KindOfRow(const QString &name);

} // namespace scriptfiles
