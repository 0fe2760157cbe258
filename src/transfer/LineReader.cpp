#include "transfer/LineReader.h"

#include "transfer/import/ImportRules.h"

#include <QIODevice>

namespace {
constexpr qint64 ChunkSize = 16 * 1024;
}

LineReader::LineReader(QIODevice &device) : m_device(device) {}

// Appends the next chunk of the device to what is left of the buffer; false when the device
// has nothing more.
bool LineReader::fill()
{
    if (m_eof)
        return false;
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const QByteArray chunk = m_device.read(ChunkSize);
    if (chunk.isEmpty()) {
        m_eof = true;
        return false;
    }
    m_buffer.append(chunk);
    return true;
}

bool LineReader::atEnd()
{
    while (m_pos >= m_buffer.size())
        if (!fill())
            return true;
    return false;
}

QString LineReader::errorString() const
{
    if (!m_tooLong)
        return QString();
    return QStringLiteral("Line ") + ImportRules::Count(m_lines) + QStringLiteral(" is longer than ") +
           ImportRules::Count(MaxLineBytes) + QStringLiteral(" bytes and was not read.");
}

// The first CR or LF at or after `from`, or -1.
qsizetype LineReader::lineEnd(qsizetype from) const
{
    for (qsizetype i = from; i < m_buffer.size(); ++i) {
        const char c = m_buffer.at(i);
        if (c == '\n' || c == '\r')
            return i;
    }
    return -1;
}

// A CR at the very end of the buffer may be the first half of CR LF: the next chunk is read
// before it is judged. Returns where the line end at `end` stands afterwards.
qsizetype LineReader::settleCr(qsizetype end)
{
    if (m_buffer.at(end) != '\r' || end + 1 < m_buffer.size() || m_eof)
        return end;
    const qsizetype offset = end - m_pos;
    fill(); // moves the unread rest to the front of the buffer
    return m_pos + offset;
}

// Where the next line begins after the line end at `end`.
qsizetype LineReader::pastLineEnd(qsizetype end) const
{
    const qsizetype next = end + 1;
    if (m_buffer.at(end) == '\r' && next < m_buffer.size() && m_buffer.at(next) == '\n')
        return next + 1;
    return next;
}

bool LineReader::readLine(QString &line)
{
    m_tooLong = false;
    if (atEnd())
        return false;
    qsizetype scanFrom = m_pos;
    for (;;) {
        const qsizetype end = lineEnd(scanFrom);
        if (end >= 0 ? end - m_pos > MaxLineBytes : m_buffer.size() - m_pos > MaxLineBytes) {
            line.clear();
            return refuseLongLine(end);
        }
        if (end >= 0) {
            const qsizetype settled = settleCr(end);
            line = QString::fromUtf8(m_buffer.constData() + m_pos, settled - m_pos);
            m_pos = pastLineEnd(settled);
            ++m_lines;
            return true;
        }
        const qsizetype scanned = m_buffer.size() - m_pos;
        if (!fill()) {
            line = QString::fromUtf8(m_buffer.constData() + m_pos, m_buffer.size() - m_pos);
            m_pos = m_buffer.size();
            ++m_lines;
            return true;
        }
        scanFrom = m_pos + scanned;
    }
}

// Reads on to the end of a line too long to hold, keeping no more than a chunk of it at a
// time. `end` is its line end when already in the buffer, else -1.
bool LineReader::refuseLongLine(qsizetype end)
{
    ++m_lines;
    m_tooLong = true;
    while (end < 0) {
        m_pos = m_buffer.size(); // drops what was scanned at the next fill
        if (!fill())
            return false;
        end = lineEnd(m_pos);
    }
    m_pos = pastLineEnd(settleCr(end));
    return false;
}
