#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class QIODevice;

// The XML writer of the spreadsheet files: the part of QXmlStreamWriter they use, writing
// what that writer writes with auto-formatting one space a level, but gathering the UTF-8 in
// large blocks before they go to the device. QXmlStreamWriter hands its device every small
// piece on its own, which made the save of a large sheet take seconds.
// Characters that XML 1.0 cannot hold (control characters other than tab, line feed and
// carriage return; U+FFFE, U+FFFF; unpaired surrogates) are left out of texts and attribute
// values, so the document is well-formed whatever text it is given.
class XmlWriter
{
public:
    explicit XmlWriter(QIODevice *device);
    ~XmlWriter();

    void writeStartDocument(); // <?xml version="1.0" encoding="UTF-8"?>
    void writeStartElement(const QString &name);
    void writeEmptyElement(const QString &name);
    void writeAttribute(QStringView name, QStringView value);
    void writeCharacters(QStringView text);
    void writeTextElement(const QString &name, QStringView text);
    void writeEndElement();
    // Closes every open element and hands everything gathered to the device.
    void writeEndDocument();

    // True once the device refused a block; errorString() then says why.
    bool hasError() const { return m_failed; }
    QString errorString() const { return m_errorString; }

private:
    void put(char c);
    void put(const char *text);
    void putName(QStringView name);
    void putEscaped(QStringView text, bool attribute);
    void indent(qsizetype level);
    // Ends a start tag still open; `contents`: text follows. True when text came before.
    bool finishStartElement(bool contents);
    // Room for `size` more bytes in the block, handing the block on first when it is full.
    char *room(qsizetype size);
    void flush();

    QIODevice *m_device;
    std::unique_ptr<char[]> m_block;
    qsizetype m_used = 0;
    std::vector<QString> m_open; // names of the open elements, outermost first
    bool m_inStartElement = false;
    bool m_inEmptyElement = false;
    bool m_lastWasStartElement = false;
    bool m_wroteText = false;
    bool m_failed = false;
    QString m_errorString;
};
