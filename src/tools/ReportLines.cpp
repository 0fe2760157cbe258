/*
 * Keeps a growing text as one UTF-8 buffer and finds its lines by byte offset. append() records in
 * m_starts where lines begin and tracks the longest finished one, so longestLine() has only the
 * still open last line left to compare, and line() decodes just the bytes between two starts.
 */
#include "tools/ReportLines.h"

#include <cstring>

void ReportLines::append(QStringView text)
{
    if (text.isEmpty())
        return;
    const qsizetype from = m_utf8.size();
    // Text may continue an open line: "ab\ncd" then "e\n" gives starts 0 and 3 and the lines "ab"
    // and "cde".
    if (from == 0 || m_utf8.endsWith('\n'))
        m_starts.append(from);
    m_utf8 += text.toUtf8();
    // Taken after the append, which may move the buffer.
    const char *bytes = m_utf8.constData();
    const qsizetype end = m_utf8.size();
    // A line end closes the line last begun, and opens one only when something follows it.
    for (const char *p = bytes + from;
         (p = static_cast<const char *>(std::memchr(p, '\n', end - (p - bytes))));) {
        if (const qsizetype size = (p - bytes) - m_starts.last(); size > m_longestClosedSize) {
            m_longestClosedSize = size;
            m_longestClosed = m_starts.size() - 1;
        }
        ++p;
        if (p - bytes == end)
            break;
        m_starts.append(p - bytes);
    }
}

qsizetype ReportLines::longestLine() const
{
    if (m_starts.isEmpty())
        return 0;
    if (!endsWithLineEnd() && m_utf8.size() - m_starts.last() > m_longestClosedSize)
        return m_starts.size() - 1;
    return m_longestClosed;
}

QString ReportLines::line(qsizetype index) const
{
    if (index < 0 || index >= m_starts.size())
        return {};
    const qsizetype start = m_starts.at(index);
    qsizetype end = index + 1 < m_starts.size() ? m_starts.at(index + 1) : m_utf8.size();
    if (end > start && m_utf8.at(end - 1) == '\n')
        --end;
    return QString::fromUtf8(m_utf8.constData() + start, end - start);
}
