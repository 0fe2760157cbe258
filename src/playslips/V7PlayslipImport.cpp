/*
 * Turns a version-7 definition into the current form by swapping its first line. read() splits the
 * bytes into lines and keeps them once the first one equals header(); contents() and the labels
 * then draw on those kept lines, and are empty until a read has succeeded.
 */
#include "playslips/V7PlayslipImport.h"

#include "playslips/PlayslipFile.h"

#include <QIODevice>

namespace {

// The lines of a text, each line end being "\r\n", "\n" or a lone "\r" (the line end of the
// older Mac programs); a last line without a line end counts.
QByteArrayList v7Lines(const QByteArray &data)
{
    QByteArrayList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data.at(i);
        if (c != '\n' && c != '\r')
            continue;
        lines.append(data.mid(start, i - start));
        // Steps over the "\n" of a pair, which would otherwise add an empty line: "a\r\nb" gives
        // "a" and "b".
        if (c == '\r' && i + 1 < data.size() && data.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        lines.append(data.mid(start));
    return lines;
}

} // namespace

const QByteArray &V7PlayslipImport::header()
{
    static const QByteArray text("// QUORVANE V7 PLAYSLIP DEFINITION FILE");
    return text;
}

QString V7PlayslipImport::notV7Message()
{
    return QStringLiteral("This does not appear to be a valid Quorvane V7 Playslip definition file.");
}

V7PlayslipImport::ReadResult V7PlayslipImport::read(QIODevice &device)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        m_error = device.errorString();
        return ReadResult::Unreadable;
    }
    const QByteArray data = device.readAll();
    QByteArrayList lines = v7Lines(data);
    // The empty test comes first, as first() needs at least one line.
    if (lines.isEmpty() || lines.first() != header()) {
        m_error = notV7Message();
        return ReadResult::NotV7;
    }
    m_lines = std::move(lines);
    m_error.clear();
    return ReadResult::Read;
}

QString V7PlayslipImport::lineText(int index) const
{
    // A file may end after its header; its labels are then empty.
    return index < m_lines.size() ? QString::fromUtf8(m_lines.at(index)) : QString();
}

QString V7PlayslipImport::Strip(const QString &text)
{
    return text.size() <= 2 ? QString() : text.mid(2);
}

QByteArray V7PlayslipImport::contents() const
{
    if (m_lines.isEmpty())
        return {};
    QByteArray out = PlayslipFile::header().toUtf8() + '\n';
    // Starts at 1 to drop the old header.
    for (qsizetype i = 1; i < m_lines.size(); ++i)
        out += m_lines.at(i) + '\n';
    return out;
}
