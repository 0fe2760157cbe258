/*
 * Presents a text file as UTF-8 bytes. The first read looks for a byte-order mark; UTF-16 is then
 * decoded through m_decoded, and other text goes straight from the source.
 */
#include "transfer/Utf8Source.h"

#include <cstring>

Utf8Source::Utf8Source(QIODevice &source) : m_source(source)
{
    open(QIODevice::ReadOnly);
}

void Utf8Source::readMark()
{
    m_markRead = true;
    const QByteArray head = m_source.peek(3);
    if (head.startsWith("\xEF\xBB\xBF")) {
        m_source.skip(3);
    } else if (head.startsWith("\xFF\xFE")) {
        m_source.skip(2);
        m_decoder.emplace(QStringConverter::Utf16LE);
    } else if (head.startsWith("\xFE\xFF")) {
        m_source.skip(2);
        m_decoder.emplace(QStringConverter::Utf16BE);
    }
}

qint64 Utf8Source::bytesAvailable() const
{
    // For UTF-16 this adds decoded bytes to bytes still undecoded, so it is not an exact count.
    return m_decoded.size() + m_source.bytesAvailable() + QIODevice::bytesAvailable();
}

qint64 Utf8Source::readData(char *data, qint64 maxSize)
{
    if (!m_markRead)
        readMark();
    if (!m_decoder)
        return m_source.read(data, maxSize);
    // The decoder keeps its state between chunks, so a character split across two of them is still
    // decoded whole.
    while (m_decoded.size() < maxSize) {
        const QByteArray chunk = m_source.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        m_decoded += QString(m_decoder->decode(chunk)).toUtf8();
    }
    const qint64 count = std::min<qint64>(maxSize, m_decoded.size());
    std::memcpy(data, m_decoded.constData(), size_t(count));
    m_decoded.remove(0, count);
    return count;
}

qint64 Utf8Source::writeData(const char *, qint64)
{
    return -1;
}
