#include "core/ReportFile.h"

#include "core/ReportLines.h"
#include "platform/FileWrites.h"

#include <QDir>
#include <QLocale>
#include <QStorageInfo>
#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr qsizetype kBufferBytes = 1 << 20; // written out once the buffer holds this much
constexpr qint64 kReadBlock = 64 << 10;

// Calls `lineEnd` with the place of each line end among bytes `from` to `end`, in order.
template <typename LineEnd>
void forEachLineEnd(const char *bytes, qsizetype from, qsizetype end, LineEnd lineEnd)
{
    qsizetype at = from;
#if defined(__SSE2__)
    // Sixty-four bytes at a time: a report's lines are short, and a search called for each line,
    // or a test of each sixteen bytes, costs more than the line.
    const __m128i lineEndByte = _mm_set1_epi8('\n');
    const auto endsIn = [&](qsizetype at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at));
        return quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lineEndByte))));
    };
    for (; at + 64 <= end; at += 64) {
        for (quint64 found =
                 endsIn(at) | endsIn(at + 16) << 16 | endsIn(at + 32) << 32 | endsIn(at + 48) << 48;
             found != 0; found &= found - 1)
            lineEnd(at + std::countr_zero(found));
    }
#endif
    for (const char *p = bytes + at; (p = static_cast<const char *>(std::memchr(p, '\n', end - (p - bytes))));
         ++p)
        lineEnd(p - bytes);
}

} // namespace

ReportFile::ReportFile(const QString &folder, qint64 diskReserve, qint64 diskLookEvery)
    : m_file(QDir(folder).filePath(QStringLiteral(".report-XXXXXX.tmp"))), m_folder(folder),
      m_diskReserve(diskReserve), m_diskLookEvery(std::max<qint64>(diskLookEvery, 1))
{
    if (!QDir().mkpath(folder)) {
        fail(QStringLiteral("The folder \"%1\" could not be made.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    if (!m_file.open()) {
        fail(QStringLiteral("A report file could not be made in \"%1\" (%2).")
                 .arg(QDir::toNativeSeparators(folder), m_file.errorString()));
        return;
    }
    // The open file stays readable and writable; where removing an open file is refused, the
    // temporary file removes it when it closes.
    QFile::remove(m_file.fileName());
    const QStorageInfo disk(m_folder);
    if (disk.isValid() && disk.bytesAvailable() < m_diskReserve) {
        fail(
            QStringLiteral("The report was not started: the disk that holds \"%1\" has %2 MB free, less than "
                           "the %3 MB it keeps free.")
                .arg(QDir::toNativeSeparators(m_folder), FreeMegabytes(disk.bytesAvailable()),
                     Megabytes(m_diskReserve)));
        return;
    }
    m_buffer.reserve(kBufferBytes + 4096);
}

qint64 ReportFile::DiskReserveFor(const QString &folder)
{
    const QStorageInfo disk(folder);
    return disk.isValid() ? std::min(DefaultDiskReserve, disk.bytesTotal() / 4) : DefaultDiskReserve;
}

void ReportFile::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    m_buffer.clear();
}

bool ReportFile::keepsReserve(qint64 more)
{
    if (m_size + more < m_nextDiskLook)
        return true;
    const QStorageInfo disk(m_folder);
    if (!disk.isValid()) {
        m_nextDiskLook = m_size + more + m_diskLookEvery;
        return true;
    }
    // What may still be written, the bytes not yet written out included, before the disk keeps
    // less than the reserve.
    const qint64 room = disk.bytesAvailable() - (m_buffer.size() + more) - m_diskReserve;
    if (room >= 0) {
        // The next look comes before half of that room is taken, so that the disk keeps the
        // reserve until then even while others write to it.
        m_nextDiskLook = m_size + more + std::min(room / 2, m_diskLookEvery);
        return true;
    }
    fail(QStringLiteral("The report was stopped at %1 MB: it would leave less than %2 MB free on the disk "
                        "that holds \"%3\".")
             .arg(Megabytes(m_size), Megabytes(m_diskReserve), QDir::toNativeSeparators(m_folder)));
    return false;
}

void ReportFile::beginLine(qint64 at)
{
    if (m_lineCount % MarkEvery == 0)
        m_marks.append(at);
    ++m_lineCount;
    m_lineStart = at;
}

bool ReportFile::append(QStringView text)
{
    if (!isGood())
        return false;
    if (text.isEmpty())
        return true;
    // At most three bytes a UTF-16 unit.
    if (!keepsReserve(3 * text.size()))
        return false;
    const qsizetype from = m_buffer.size();
    m_buffer.resize(from + 3 * text.size());
    QStringEncoder encoder(QStringEncoder::Utf8);
    m_buffer.truncate(encoder.appendToBuffer(m_buffer.data() + from, text) - m_buffer.constData());
    return takeBuffered(from);
}

bool ReportFile::append(QByteArrayView utf8)
{
    if (!isGood())
        return false;
    if (utf8.isEmpty())
        return true;
    if (!keepsReserve(utf8.size()))
        return false;
    if (utf8.size() >= SliceBytes) {
        // A slice goes to the file as it came, after what waits, without a copy in the buffer.
        if (!flushBuffer())
            return false;
        takeLines(utf8, 0);
        return writeOut(utf8);
    }
    const qsizetype from = m_buffer.size();
    m_buffer.append(utf8);
    return takeBuffered(from);
}

bool ReportFile::takeBuffered(qsizetype from)
{
    takeLines(m_buffer, from);
    return m_buffer.size() < kBufferBytes || flushBuffer();
}

void ReportFile::takeLines(QByteArrayView bytes, qsizetype from)
{
    const qint64 base = m_size - from; // the report's offset of the first byte
    if (m_size == 0 || m_lastByte == '\n')
        beginLine(m_size);
    const qsizetype end = bytes.size();
    // A line end closes the line last begun, and opens one only when something follows it.
    forEachLineEnd(bytes.data(), from, end, [&](qsizetype at) {
        if (const qint64 size = base + at - m_lineStart; size > m_longestClosedSize) {
            m_longestClosedSize = size;
            m_longestClosed = m_lineCount - 1;
        }
        if (at + 1 < end)
            beginLine(base + at + 1);
    });
    m_size = base + end;
    m_lastByte = bytes.back();
}

bool ReportFile::writeOut(QByteArrayView bytes)
{
    if (!m_file.seek(m_size - bytes.size())) {
        fail(QStringLiteral("The report file could not be written (%1).").arg(m_file.errorString()));
        return false;
    }
    if (const QString reason = WriteAll(m_file, bytes); !reason.isEmpty()) {
        fail(QStringLiteral("The report file could not be written (%1).").arg(reason));
        return false;
    }
    return true;
}

bool ReportFile::flushBuffer()
{
    if (!isGood())
        return false;
    if (m_buffer.isEmpty())
        return true;
    if (!writeOut(m_buffer))
        return false;
    m_buffer.truncate(0);
    return true;
}

bool ReportFile::finish()
{
    if (!flushBuffer())
        return false;
    if (!m_file.flush()) {
        fail(QStringLiteral("The report file could not be written (%1).").arg(m_file.errorString()));
        return false;
    }
    return true;
}

qsizetype ReportFile::longestLine() const
{
    if (m_lineCount == 0)
        return 0;
    if (!endsWithLineEnd() && m_size - m_lineStart > m_longestClosedSize)
        return m_lineCount - 1;
    return m_longestClosed;
}

QByteArray ReportFile::readAt(qint64 start, qint64 size) const
{
    if (size <= 0 || !m_file.seek(start))
        return {};
    return m_file.read(size);
}

const ReportFile::Chunk &ReportFile::chunkOf(qsizetype index) const
{
    const qsizetype first = index - index % MarkEvery;
    for (const Chunk &chunk : m_chunks)
        if (chunk.first == first)
            return chunk;
    Chunk &chunk = m_chunks[m_nextChunk];
    m_nextChunk = (m_nextChunk + 1) % qsizetype(m_chunks.size());
    chunk.first = first;
    chunk.starts.clear();
    const qsizetype lines = std::min(MarkEvery, m_lineCount - first);
    const qint64 end = first / MarkEvery + 1 < m_marks.size() ? m_marks.at(first / MarkEvery + 1) : m_size;
    qint64 at = m_marks.at(first / MarkEvery);
    chunk.starts.append(at);
    // The starts of the chunk's other lines follow its first line ends.
    while (chunk.starts.size() < lines && at < end) {
        const QByteArray block = readAt(at, std::min(kReadBlock, end - at));
        if (block.isEmpty())
            break;
        const char *bytes = block.constData();
        for (const char *p = bytes;
             chunk.starts.size() < lines &&
             (p = static_cast<const char *>(std::memchr(p, '\n', block.size() - (p - bytes))));)
            chunk.starts.append(at + (++p - bytes));
        at += block.size();
    }
    // A file that reads short shows its missing lines empty.
    while (chunk.starts.size() < lines)
        chunk.starts.append(end);
    chunk.starts.append(end);
    return chunk;
}

ReportFile::Span ReportFile::lineSpan(qsizetype index) const
{
    if (index < 0 || index >= m_lineCount)
        return {};
    const Chunk &chunk = chunkOf(index);
    const qsizetype at = index - chunk.first;
    const qint64 start = chunk.starts.at(at);
    qint64 end = chunk.starts.at(at + 1);
    // The line end is the last one or two bytes, but a line of the last chunk may have none.
    const QByteArray tail = readAt(std::max(start, end - 2), end - std::max(start, end - 2));
    qsizetype cut = tail.size();
    if (cut > 0 && tail.at(cut - 1) == '\n')
        --cut;
    if (cut > 0 && tail.at(cut - 1) == '\r') // a line end of Windows
        --cut;
    end -= tail.size() - cut;
    return {start, end - start};
}

QString ReportFile::line(qsizetype index) const
{
    const Span span = lineSpan(index);
    return QString::fromUtf8(readAt(span.start, span.size));
}

QString ReportFile::shownLine(qsizetype index) const
{
    const Span span = lineSpan(index);
    const QByteArray head = readAt(span.start, std::min<qint64>(span.size, ReportLines::ShownHeadBytes));
    return ReportLines::ShownText(head, [&] {
        auto length = m_cutLengths.find(index);
        if (length == m_cutLengths.end()) {
            qint64 units = 0;
            for (qint64 at = 0; at < span.size; at += kReadBlock)
                units +=
                    ReportLines::Utf16Units(readAt(span.start + at, std::min(kReadBlock, span.size - at)));
            length = m_cutLengths.insert(index, units);
        }
        return *length;
    });
}

QString ReportFile::copyTo(QIODevice &device) const
{
    if (!isGood())
        return m_error;
    if (!m_file.seek(0))
        return m_file.errorString();
    QByteArray block(kBufferBytes, Qt::Uninitialized);
    for (qint64 left = m_size; left > 0;) {
        const qint64 got = m_file.read(block.data(), std::min<qint64>(block.size(), left));
        if (got <= 0)
            return got < 0 ? m_file.errorString() : QStringLiteral("the report file ended early");
        if (const QString reason = WriteAll(device, QByteArrayView(block.constData(), got));
            !reason.isEmpty())
            return reason;
        left -= got;
    }
    return {};
}

QString ReportFile::Megabytes(qint64 bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

QString ReportFile::FreeMegabytes(qint64 bytes)
{
    constexpr qint64 kMegabyte = qint64(1) << 20;
    const qint64 tenths = std::max<qint64>(bytes, 0) * 10 / kMegabyte;
    if (tenths >= 100)
        return QString::number(tenths / 10);
    return QLocale().toString(double(tenths) / 10.0, 'f', tenths % 10 == 0 ? 0 : 1);
}

QString ReportFile::text() const
{
    return QString::fromUtf8(readAt(0, m_size));
}
