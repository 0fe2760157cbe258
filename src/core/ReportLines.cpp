#include "core/ReportLines.h"

#include "core/LongLines.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstring>

void ReportLines::append(QStringView text)
{
    if (text.isEmpty())
        return;
    const qsizetype from = m_utf8.size();
    if (from == 0 || m_utf8.endsWith('\n'))
        m_starts.append(from);
    // The last line may grow: its length is counted again when it is next shown.
    m_cutLengths.remove(m_starts.size() - 1);
    // At most three bytes a UTF-16 unit, encoded straight into the report's room.
    const qsizetype most = from + 3 * text.size();
    if (most > m_utf8.capacity()) {
        // Grown through reserve, which reallocates in place: a large block's pages are moved,
        // not copied. Left to an append, growth copies the whole report into new memory in
        // one step (135 ms for 64 MB on a slow machine).
        m_utf8.reserve(std::max(2 * m_utf8.capacity(), most));
    }
    m_utf8.resize(most);
    QStringEncoder encoder(QStringEncoder::Utf8);
    m_utf8.truncate(encoder.appendToBuffer(m_utf8.data() + from, text) - m_utf8.constData());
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

QByteArrayView ReportLines::lineBytes(qsizetype index) const
{
    if (index < 0 || index >= m_starts.size())
        return {};
    const qsizetype start = m_starts.at(index);
    qsizetype end = index + 1 < m_starts.size() ? m_starts.at(index + 1) : m_utf8.size();
    if (end > start && m_utf8.at(end - 1) == '\n')
        --end;
    if (end > start && m_utf8.at(end - 1) == '\r') // a line end of Windows
        --end;
    return QByteArrayView(m_utf8).sliced(start, end - start);
}

QString ReportLines::line(qsizetype index) const
{
    return QString::fromUtf8(lineBytes(index));
}

QString ReportLines::shownLine(qsizetype index) const
{
    const QByteArrayView bytes = lineBytes(index);
    return ShownText(bytes, [&] {
        auto length = m_cutLengths.find(index);
        if (length == m_cutLengths.end())
            length = m_cutLengths.insert(index, Utf16Units(bytes));
        return *length;
    });
}

qint64 ReportLines::Utf16Units(QByteArrayView bytes)
{
    qint64 units = 0;
    for (const char c : bytes)
        units += ((uchar(c) & 0xC0) != 0x80) + (uchar(c) >= 0xF0);
    return units;
}

QString ReportLines::CutText(const QString &head, qint64 units)
{
    return LongLines::CutLineHead(head, units, ShownLimit);
}
