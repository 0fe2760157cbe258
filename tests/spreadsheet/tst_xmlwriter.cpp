/*
 * Feeds the same sequence of write calls to XmlWriter and to Qt's QXmlStreamWriter, each over a
 * memory buffer, and compares the bytes. Qt's output is the expected value, so no XML is spelled
 * out here. Two further tests cover characters XML forbids and a device that fails.
 */
#include "spreadsheet/XmlWriter.h"
#include "support/FailingDevice.h"

#include <QBuffer>
#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// What QXmlStreamWriter writes for `events`, with the auto-formatting the spreadsheets use.
template <typename Events> QByteArray qtWrites(Events events)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    // XmlWriter gets no such settings in ourWrites, so its fixed layout has to match line breaks
    // and a one-space indent.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    events(xml);
    return buffer.data();
}

template <typename Events> QByteArray ourWrites(Events events)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlWriter xml(&buffer);
    events(xml);
    // Read while the writer still exists, so all bytes must have reached the buffer by the end of
    // events; both sequences used here finish with writeEndDocument.
    return buffer.data();
}

} // namespace

// The spreadsheet files' XML writer writes byte for byte what QXmlStreamWriter writes (the
// files were written by it before), leaves out what XML cannot hold, and reports a device
// that refuses its bytes.
class tst_XmlWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesWhatQtWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("7") << QStringLiteral("s21");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("markup characters") << QStringLiteral("a<b>&\"c'") << QStringLiteral("<&>\"'");
        QTest::newRow("white space") << QStringLiteral("a\tb\nc\rd") << QStringLiteral("a\tb\nc\rd");
        // Covers UTF-8 lengths of two, three and four bytes; the last character is a surrogate
        // pair in the QString.
        QTest::newRow("beyond ASCII") << QStringLiteral("Zürich \u20ac \U0001F600")
                                      << QStringLiteral("\u00e9\U0001F600");
        // 3 << 19 is 1,572,864 characters of text and 1 << 20 is 1,048,576 of attribute value. The
        // & and é after the long run check that escaping and encoding still work there.
        QTest::newRow("larger than a block") << QString(3 << 19, u'x') + QStringLiteral("&\u00e9")
                                             << QString(1 << 20, u'y');
    }
    void writesWhatQtWrites()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        // The auto parameter lets one lambda drive both writer types, which share these method
        // names but no base class is needed.
        const auto events = [&](auto &xml) {
            xml.writeStartDocument();
            xml.writeStartElement(QStringLiteral("Workbook"));
            xml.writeAttribute(QStringLiteral("xmlns:ss"), QStringLiteral("urn:x"));
            xml.writeTextElement(QStringLiteral("Author"), QString());
            xml.writeTextElement(QStringLiteral("Company"), text);
            xml.writeStartElement(QStringLiteral("Table"));
            xml.writeEmptyElement(QStringLiteral("Column"));
            // Belongs to the Column just before it: an empty element still takes attributes until
            // the next element or text is written. The second Column has none.
            xml.writeAttribute(QStringLiteral("ss:Width"), QStringLiteral("50"));
            xml.writeEmptyElement(QStringLiteral("Column"));
            xml.writeStartElement(QStringLiteral("Row"));
            xml.writeStartElement(QStringLiteral("Cell"));
            xml.writeAttribute(QStringLiteral("ss:StyleID"), value);
            xml.writeStartElement(QStringLiteral("Data"));
            xml.writeCharacters(text);
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeStartElement(QStringLiteral("Cell"));
            xml.writeEndElement(); // nothing inside
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeStartElement(QStringLiteral("WorksheetOptions"));
            xml.writeEmptyElement(QStringLiteral("Selected"));
            // Here that is WorksheetOptions, then Workbook.
            xml.writeEndDocument(); // closes what is still open
        };
        QCOMPARE(ourWrites(events), qtWrites(events));
    }

    // Control characters, non-characters and lone surrogates are left out; the rest stays.
    void leavesOutWhatXmlCannotHold()
    {
        const QString kept = QStringLiteral("a\tb") + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral("c");
        const QString given = QStringLiteral("a\u0001\tb\u000b") + QChar(0xD83D) + QChar(0xDE00) + QChar(0xFFFE) +
                              QChar(0xDC00) + QStringLiteral("c") + QChar(0xD800);
        const auto write = [](const QString &text) {
            return [text](auto &xml) {
                xml.writeStartElement(QStringLiteral("Data"));
                xml.writeAttribute(QStringLiteral("v"), text);
                xml.writeCharacters(text);
                xml.writeEndDocument();
            };
        };
        const QByteArray ours = ourWrites(write(given));
        // Qt's writer gets the text already stripped, so the result does not depend on how it
        // treats forbidden characters.
        QCOMPARE(ours, qtWrites(write(kept)));
        QXmlStreamReader reader(ours);
        // atEnd also turns true on a parse error, so the loop ends either way and hasError tells
        // which it was.
        while (!reader.atEnd())
            reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    }

    void reportsADeviceThatRefusesItsBytes()
    {
        FailingDevice device;
        XmlWriter xml(&device);
        xml.writeStartElement(QStringLiteral("Workbook"));
        xml.writeEndDocument();
        // Asked only after writeEndDocument, so the test does not require an earlier call to
        // notice the failure.
        QVERIFY(xml.hasError());
        QVERIFY(!xml.errorString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_XmlWriter)
#include "tst_xmlwriter.moc"
