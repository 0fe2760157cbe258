#pragma once

#include "transfer/export/ExportLine.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Database;
class RecordSet;

// Writing a lottery's drawings, newest first, to a file: the lottery's row of LOTTERIES,
// its drawings read at once, and the file replaced only when it was written whole.
namespace DrawingExport {

// What an export window keeps of the chosen lottery.
struct Lottery
{
    QString name;
    QString TabName;   // LOTTERYTABLE
    int PoolSize = 0;  // NUMBERSDRAWN
    int FieldSize = 0; // FIELDSIZE (empty in a virtual lottery's row: 0)
    bool isVirtual = false;
};

// The LOTTERIES row of the lottery `name` (bound, so any name is found); nothing when there
// is none or it cannot be read, with the reason in `error`.
std::optional<Lottery> Lookup(Database &db, const QString &name, QString *error);

// Every drawing of the lottery, newest first: DRAWDATE, DRAWTIME, then N1 to Nk. Refuses
// (null, with the reason in `error`) a lottery of more numbers than a drawing may have, an
// unusable table name, and a table that cannot be read or holds fewer number columns than
// the lottery draws. A virtual lottery is refilled from its members first, so that its
// export holds their drawings as they are now.
std::unique_ptr<RecordSet> ReadDrawings(Database &db, const Lottery &lottery, QString *error);

// Replaces the file at `path` with `contents` through a temporary file: after a failure the
// file is as it was before (or still absent), never cut short.
bool SaveFile(const QString &path, const QByteArray &contents, QString *error);

struct TextOptions
{
    ExportLine::Layout layout;
    // The numbers as whole numbers (an empty column writes 0) rather than as the text stored.
    bool numbersAsIntegers = false;
    // Only the drawings of these weekdays (the lottery extractor); all when empty.
    std::optional<ExportLine::Weekdays> weekdays;
};

struct Result
{
    bool ok = false;
    int lines = 0;
    QString error;
};

// The lines of the drawings `drawings` holds (DRAWDATE, DRAWTIME, N1 … Nk, k = poolSize).
QByteArray TextLines(const RecordSet &drawings, int poolSize, const TextOptions &options, int *lines = nullptr);

// Reads the lottery's drawings and writes one line per drawing to `path`.
Result ExportText(Database &db, const Lottery &lottery, const TextOptions &options, const QString &path);

// Reads the drawings, turns them into the file's contents with `write`, and saves it.
Result Export(Database &db, const Lottery &lottery, const QString &path,
              const std::function<QByteArray(const RecordSet &, int *lines)> &write);

// The file name a save dialog suggests: the lottery's name made safe for a file name,
// `stamp` and `ending` (" data.txt").
QString SuggestedFileName(const QString &lotteryName, const QString &stamp, const QString &ending);

} // namespace DrawingExport
