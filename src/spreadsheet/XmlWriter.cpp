#include "spreadsheet/XmlWriter.h"

#include <QIODevice>

#include <cstring>

namespace {

// Bytes gathered before they go to the device.
constexpr qsizetype kBlockSize = qsizetype(1) << 20;

// The entity that stands for `c`, or null when it is written as it is. Tab, line feed and
// carriage return are kept as they are in text and written as references in attribute
// values, where a reader would otherwise turn them into spaces.
constexpr const char *entityOf(char16_t c, bool attribute)
{
    switch (c) {
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'&':
        return "&amp;";
    case u'"':
        return "&quot;";
    case u'\t':
        return attribute ? "&#9;" : nullptr;
    case u'\n':
        return attribute ? "&#10;" : nullptr;
    case u'\r':
        return attribute ? "&#13;" : nullptr;
    default:
        return nullptr;
    }
}

// For each ASCII character: whether it needs more than a copy (an entity, or a control
// character to keep or leave out), in text (first row) and in attribute values.
struct SpecialCharacters
{
    bool inText[128] = {};
    bool inAttribute[128] = {};
    constexpr SpecialCharacters()
    {
        for (int c = 0; c < 128; ++c) {
            inText[c] = c < 0x20 || entityOf(char16_t(c), false);
            inAttribute[c] = c < 0x20 || entityOf(char16_t(c), true);
        }
    }
};
constexpr SpecialCharacters kSpecial;

} // namespace

XmlWriter::XmlWriter(QIODevice *device) : m_device(device), m_block(new char[kBlockSize])
{
    m_open.reserve(16);
}

XmlWriter::~XmlWriter() = default;

char *XmlWriter::room(qsizetype size)
{
    if (m_used + size > kBlockSize)
        flush();
    char *at = m_block.get() + m_used;
    m_used += size;
    return at;
}

void XmlWriter::flush()
{
    if (!m_failed && m_used > 0 && m_device->write(m_block.get(), m_used) != m_used) {
        m_failed = true;
        m_errorString = m_device->errorString();
    }
    m_used = 0;
}

void XmlWriter::put(char c)
{
    *room(1) = c;
}

void XmlWriter::put(const char *text)
{
    const qsizetype size = qsizetype(std::strlen(text));
    std::memcpy(room(size), text, size_t(size));
}

void XmlWriter::putName(QStringView name)
{
    putEscaped(name, false);
}

void XmlWriter::putEscaped(QStringView text, bool attribute)
{
    const QChar *at = text.data();
    const QChar *const end = at + text.size();
    while (at < end) {
        // A run of plain ASCII goes in with one check of room.
        const bool *special = attribute ? kSpecial.inAttribute : kSpecial.inText;
        const QChar *run = at;
        const QChar *const runEnd = end - at > kBlockSize ? at + kBlockSize : end;
        while (run < runEnd && run->unicode() < 0x80 && !special[run->unicode()])
            ++run;
        if (run > at) {
            char *out = room(run - at);
            for (; at < run; ++at)
                *out++ = char(at->unicode());
            continue;
        }
        const char16_t c = at->unicode();
        if (const char *entity = entityOf(c, attribute)) {
            put(entity);
            ++at;
        } else if (c < 0x20) {
            // Tab, line feed and carriage return stay; other control characters go.
            if (c == u'\t' || c == u'\n' || c == u'\r')
                put(char(c));
            ++at;
        } else if (c < 0x800) {
            char *out = room(2);
            out[0] = char(0xC0 | (c >> 6));
            out[1] = char(0x80 | (c & 0x3F));
            ++at;
        } else if (QChar::isHighSurrogate(c) && at + 1 < end && (at + 1)->isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(c, (at + 1)->unicode());
            char *out = room(4);
            out[0] = char(0xF0 | (u >> 18));
            out[1] = char(0x80 | ((u >> 12) & 0x3F));
            out[2] = char(0x80 | ((u >> 6) & 0x3F));
            out[3] = char(0x80 | (u & 0x3F));
            at += 2;
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            ++at; // no character of XML
        } else {
            char *out = room(3);
            out[0] = char(0xE0 | (c >> 12));
            out[1] = char(0x80 | ((c >> 6) & 0x3F));
            out[2] = char(0x80 | (c & 0x3F));
            ++at;
        }
    }
}

void XmlWriter::indent(qsizetype level)
{
    char *out = room(level + 1);
    *out++ = '\n';
    std::memset(out, ' ', size_t(level));
}

bool XmlWriter::finishStartElement(bool contents)
{
    const bool hadText = m_wroteText;
    m_wroteText = contents;
    if (!m_inStartElement)
        return hadText;
    if (m_inEmptyElement) {
        put("/>");
        m_open.pop_back();
        m_lastWasStartElement = false;
    } else {
        put('>');
    }
    m_inStartElement = m_inEmptyElement = false;
    return hadText;
}

void XmlWriter::writeStartDocument()
{
    finishStartElement(false);
    put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

void XmlWriter::writeStartElement(const QString &name)
{
    if (!finishStartElement(false))
        indent(qsizetype(m_open.size()));
    m_open.push_back(name);
    put('<');
    putName(name);
    m_inStartElement = m_lastWasStartElement = true;
}

void XmlWriter::writeEmptyElement(const QString &name)
{
    writeStartElement(name);
    m_inEmptyElement = true;
}

void XmlWriter::writeAttribute(QStringView name, QStringView value)
{
    put(' ');
    putName(name);
    put("=\"");
    putEscaped(value, true);
    put('"');
}

void XmlWriter::writeCharacters(QStringView text)
{
    finishStartElement(true);
    putEscaped(text, false);
}

void XmlWriter::writeTextElement(const QString &name, QStringView text)
{
    writeStartElement(name);
    writeCharacters(text);
    writeEndElement();
}

void XmlWriter::writeEndElement()
{
    if (m_open.empty())
        return;
    if (m_inStartElement && !m_inEmptyElement) {
        // Nothing inside: the element closes as an empty one.
        put("/>");
        m_lastWasStartElement = m_inStartElement = false;
        m_open.pop_back();
        return;
    }
    if (!finishStartElement(false) && !m_lastWasStartElement)
        indent(qsizetype(m_open.size()) - 1);
    if (m_open.empty())
        return;
    m_lastWasStartElement = false;
    put("</");
    putName(m_open.back());
    m_open.pop_back();
    put('>');
}

void XmlWriter::writeEndDocument()
{
    while (!m_open.empty())
        writeEndElement();
    put('\n');
    flush();
}
