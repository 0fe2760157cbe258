#include "transfer/LineReader.h"

#include <QIODevice>

namespace {
constexpr qint64 ChunkSize = 64 * 1024;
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

bool LineReader::readLine(QString &line)
{
    if (atEnd())
        return false;
    qsizetype scanFrom = m_pos;
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = scanFrom; i < m_buffer.size(); ++i) {
            const char c = m_buffer.at(i);
            if (c == '\n' || c == '\r') {
                end = i;
                break;
            }
        }
        if (end >= 0) {
            // A CR at the very end of the buffer may be the first half of CR LF.
            if (m_buffer.at(end) == '\r' && end + 1 >= m_buffer.size() && !m_eof) {
                const qsizetype offset = end - m_pos;
                fill(); // moves the unread rest to the front of the buffer
                end = m_pos + offset;
            }
            line = QString::fromUtf8(m_buffer.constData() + m_pos, end - m_pos);
            qsizetype next = end + 1;
            if (m_buffer.at(end) == '\r' && next < m_buffer.size() && m_buffer.at(next) == '\n')
                ++next;
            m_pos = next;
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
