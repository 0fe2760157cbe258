#pragma once

#include "transfer/export/ExportLine.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Database;
class QIODevice;
class ReadSnapshot;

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

// Every drawing of a lottery, newest first (DRAWDATE, DRAWTIME, then N1 to Nk), walked
// straight from the database one row at a time, so that a long history is never held twice.
// The rows and their count come from one read snapshot, held while the walk lives: the
// drawings as they stood when it was opened, whatever is stored meanwhile.
class DrawingRows
{
public:
    // Refuses (null, with the reason in `error`) a lottery of more numbers than a drawing may
    // have, an unusable table name, and a table that cannot be read or holds fewer number
    // columns than the lottery draws. A virtual lottery is refilled from its members first, so
    // that its export holds their drawings as they are now.
    static std::unique_ptr<DrawingRows> open(Database &db, const Lottery &lottery, QString *error);
    ~DrawingRows();
    DrawingRows(const DrawingRows &) = delete;
    DrawingRows &operator=(const DrawingRows &) = delete;

    // Moves to the next row: false after the last one, or when the table could not be read
    // to its end (error() then says why).
    bool next();
    // From now on, every few thousand rows, `progress` hears the share of the rows walked
    // (0 to 100); it may throw StopSignal to end the walk.
    void reportProgress(std::function<void(int percent)> progress);
    QString error() const { return m_error; }

    int columnCount() const { return int(m_cells.size()); }
    // Position of the column `name` (any letter case), or -1.
    int column(const QString &name) const;
    // The current row's value in `column` as stored (empty for no value) or as a whole number
    // (0 for no value). Valid until the next row.
    QStringView text(int column);
    QStringView integer(int column);

private:
    struct Statement;
    DrawingRows(Database &db, std::unique_ptr<ReadSnapshot> snapshot, std::unique_ptr<Statement> statement,
                QString table);

    Database &m_db;
    QString m_table; // quoted
    std::function<void(int percent)> m_progress;
    qint64 m_total = 0;
    qint64 m_walked = 0;
    std::unique_ptr<ReadSnapshot> m_snapshot; // ends after the statement that reads under it
    std::unique_ptr<Statement> m_statement;
    std::vector<QString> m_cells;
    QStringList m_names;
    QString m_error;
};

// Text written to a device in pieces of a few thousand characters, so that a long export
// never holds its whole file in memory.
class ChunkedWriter
{
public:
    explicit ChunkedWriter(QIODevice &device) : m_device(device) {}

    // The text of the piece being gathered; append to it, then call lineDone().
    QString &text() { return m_text; }
    void lineDone()
    {
        if (m_text.size() >= kChunk)
            flush();
    }
    // Writes what is left; false when any write failed.
    bool finish()
    {
        flush();
        return m_ok;
    }

private:
    static constexpr qsizetype kChunk = 1 << 15;
    void flush();

    QIODevice &m_device;
    QString m_text;
    bool m_ok = true;
};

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

// Writes the lines of the drawings `rows` walks (k = poolSize numbers each); gives the count.
int TextLines(DrawingRows &rows, int poolSize, const TextOptions &options, ChunkedWriter &out);

// The share of an export done, 0 to 100, heard every few thousand drawings; it may throw
// StopSignal to end the export, which then leaves the file as it was.
using Progress = std::function<void(int percent)>;

// Reads the lottery's drawings and writes one line per drawing to `path`.
Result ExportText(Database &db, const Lottery &lottery, const TextOptions &options, const QString &path,
                  const Progress &progress = {});

// Reads the drawings and writes them to `path` with `write`, which gives the count of lines.
// The file is replaced through a temporary file: after a failure or a stop it is as it was
// before (or still absent), never cut short.
Result Export(Database &db, const Lottery &lottery, const QString &path,
              const std::function<int(DrawingRows &, ChunkedWriter &)> &write, const Progress &progress = {});

// The file name a save dialog suggests: the lottery's name made safe for a file name,
// `stamp` and `ending` (" data.txt").
QString SuggestedFileName(const QString &lotteryName, const QString &stamp, const QString &ending);

} // namespace DrawingExport
