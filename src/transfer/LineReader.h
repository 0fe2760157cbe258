#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads a text device line by line, whatever line end the file was written with: LF, CR LF
// and a lone CR (old Macintosh files, and what the dBase converter writes) all end a line.
// The line end is not part of the line. A last line without a line end is still a line; a
// file that ends with a line end has no empty line after it. Text is read as UTF-8.
class LineReader
{
public:
    explicit LineReader(QIODevice &device);

    // The next line into `line`; false at the end of the device.
    bool readLine(QString &line);
    // True when no further line can be read.
    bool atEnd();
    // Lines handed out so far.
    qint64 linesRead() const { return m_lines; }

private:
    bool fill();

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    qint64 m_lines = 0;
};
