#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads a text device line by line, whatever line end the file was written with: LF, CR LF
// and a lone CR (old Macintosh files, and what the dBase converter writes) all end a line.
// The line end is not part of the line. A last line without a line end is still a line; a
// file that ends with a line end has no empty line after it. Text is read as UTF-8.
//
// No text file the program reads has lines anywhere near MaxLineBytes long, so a longer line
// is refused rather than held: readLine() returns false with lineTooLong() set and
// errorString() naming the line, having read past it without keeping it. Reading on gives
// the lines after it.
class LineReader
{
public:
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    explicit LineReader(QIODevice &device);

    // The next line into `line`; false at the end of the device or on a line too long.
    bool readLine(QString &line);
    // True when no further line can be read.
    bool atEnd();
    // Lines handed out or refused so far.
    qint64 linesRead() const { return m_lines; }
    // Whether the last readLine() refused a line longer than MaxLineBytes.
    bool lineTooLong() const { return m_tooLong; }
    // "Line 1,234 is longer than 65,536 bytes …" after a refused line, else empty.
    QString errorString() const;

private:
    bool fill();
    qsizetype lineEnd(qsizetype from) const;
    qsizetype settleCr(qsizetype end);
    qsizetype pastLineEnd(qsizetype end) const;
    bool refuseLongLine(qsizetype end);

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    bool m_tooLong = false;
    qint64 m_lines = 0;
};
