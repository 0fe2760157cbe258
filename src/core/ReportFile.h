#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTemporaryFile>

#include <array>

class QIODevice;

// A long report kept in a file of its own as it is made, for a report whose size grows with
// the product of its inputs: its text goes out in UTF-8 a slice at a time and only the start
// of every MarkEvery-th line stays in memory, so a report of many gigabytes costs a few
// megabytes; a list reads the lines it shows back from the file. The disk it fills keeps at
// least a reserve free: a disk that has less free before the report starts takes none of it,
// and as the report grows free space is looked at again, at the latest after each stretch of
// `diskLookEvery` bytes and more often as the room left shrinks, so that an append that would
// leave less than the reserve goes no further.
//
// One thread at a time: the report may be made on a worker and handed to the window once
// it is finished.
class ReportFile
{
public:
    // Lines per kept line start: reading a line reads at most this many lines' bytes.
    static constexpr qsizetype MarkEvery = 512;
    // What the disk keeps free unless told otherwise, and how often it is looked at.
    static constexpr qint64 DefaultDiskReserve = qint64(512) << 20;
    static constexpr qint64 DefaultDiskLookEvery = qint64(64) << 20;

    // A new, empty report in `folder`, made when missing. Where the system allows, the file
    // leaves the folder's listing at once, so that it goes with the report however the
    // program ends; elsewhere it is removed when the report goes.
    explicit ReportFile(const QString &folder, qint64 diskReserve = DefaultDiskReserve,
                        qint64 diskLookEvery = DefaultDiskLookEvery);
    // The reserve for a report in `folder`: DefaultDiskReserve, or a quarter of a disk too
    // small to keep that much free.
    static qint64 DiskReserveFor(const QString &folder);
    ReportFile(const ReportFile &) = delete;
    ReportFile &operator=(const ReportFile &) = delete;

    // False when the file could not be made or a write failed; errorString says why.
    bool isGood() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    // Adds `text` at the end; a line end ("\n" or "\r\n") in it closes a line. False, and
    // nothing more is kept, once the file cannot take it or the disk would keep less than
    // the reserve.
    bool append(QStringView text);
    // The same for text already in UTF-8, as the report keeps it. A slice of SliceBytes or more
    // goes to the file as it is, after what waits to be written.
    bool append(QByteArrayView utf8);
    static constexpr qsizetype SliceBytes = 256 << 10;
    // Writes out what is still buffered: before the report is read or copied. False when
    // that fails.
    bool finish();

    bool isEmpty() const { return m_size == 0; }
    // The report's size in bytes.
    qint64 size() const { return m_size; }
    // The lines shown: a text that ends with a line end has no empty line after it.
    qsizetype lineCount() const { return m_lineCount; }
    bool endsWithLineEnd() const { return m_lastByte == '\n'; }
    // The line with the most bytes (0 when there is none).
    qsizetype longestLine() const;
    // Line `index` (from 0) without its line end; empty out of range or when it cannot be
    // read.
    QString line(qsizetype index) const;
    // The line as a list shows it (ReportLines::ShownText), read from its first bytes.
    QString shownLine(qsizetype index) const;

    // Writes the whole report to `device`: empty when it did, else the reason.
    QString copyTo(QIODevice &device) const;
    // The whole text, decoded: for a report small enough to hold.
    QString text() const;

    // `bytes` in whole megabytes, rounded up, as messages give a report's size and a reserve.
    static QString Megabytes(qint64 bytes);
    // Free space in megabytes, rounded down, to a tenth below 10 MB ("1.8" for 1,900 kB), so
    // that free space short of a size never reads as much as that size.
    static QString FreeMegabytes(qint64 bytes);

private:
    struct Chunk
    {
        qsizetype first = -1; // the chunk's first line
        QList<qint64> starts; // where each of its lines starts, and then where the last ends
    };
    struct Span
    {
        qint64 start = 0;
        qint64 size = 0;
    };

    // Counts the lines of what the buffer holds from `from` on, the bytes just added, and
    // writes it out once it has grown to its size.
    bool takeBuffered(qsizetype from);
    // Counts the lines of `bytes` from `from` on, the end of the report.
    void takeLines(QByteArrayView bytes, qsizetype from);
    // Writes `bytes`, the end of the report, to the file.
    bool writeOut(QByteArrayView bytes);
    bool flushBuffer();
    bool keepsReserve(qint64 more);
    void beginLine(qint64 at);
    void fail(const QString &reason);
    // The bytes of line `index` without its line end.
    Span lineSpan(qsizetype index) const;
    const Chunk &chunkOf(qsizetype index) const;
    QByteArray readAt(qint64 start, qint64 size) const;

    mutable QTemporaryFile m_file;
    QString m_folder;
    QString m_error;
    qint64 m_diskReserve;
    qint64 m_diskLookEvery;
    qint64 m_nextDiskLook = 0; // the size at which free space is looked at next
    QByteArray m_buffer;       // what is not written yet
    qint64 m_size = 0;         // written and buffered
    char m_lastByte = 0;
    qsizetype m_lineCount = 0;
    qint64 m_lineStart = 0; // where the last line begun starts
    QList<qint64> m_marks;  // the start of lines 0, MarkEvery, 2 MarkEvery, ...
    qsizetype m_longestClosed = -1;
    qint64 m_longestClosedSize = -1;
    // The last chunks read, so that a screen of rows and the widest row are read once.
    mutable std::array<Chunk, 4> m_chunks;
    mutable qsizetype m_nextChunk = 0;
    mutable QHash<qsizetype, qint64> m_cutLengths;
};
