#include "transfer/LineReader.h"

#include <QBuffer>
#include <QTest>

class TestLineReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsEveryKindOfLineEnd_data();
    void splitsEveryKindOfLineEnd();
    void crLfAcrossTheReadBoundary();
};

namespace {
QStringList readAll(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer);
    QStringList lines;
    QString line;
    while (reader.readLine(line))
        lines << line;
    return lines;
}
} // namespace

void TestLineReader::splitsEveryKindOfLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("LF") << QByteArray("a\nb\nc\n") << abc;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc\r\n") << abc;
    QTest::newRow("lone CR") << QByteArray("a\rb\rc\r") << abc;
    QTest::newRow("mixed") << QByteArray("a\r\nb\rc\n") << abc;
    QTest::newRow("no end on the last line") << QByteArray("a\nb\nc") << abc;
    QTest::newRow("empty lines are lines")
        << QByteArray("\n\r\n\r") << QStringList{QString(), QString(), QString()};
    QTest::newRow("CR CR is two lines") << QByteArray("a\r\rb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9\n") << QStringList{QString::fromUtf8("caf\xc3\xa9")};
}

void TestLineReader::splitsEveryKindOfLineEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(readAll(bytes), lines);
}

// The reader takes the file in chunks of 64 KiB: a CR LF split between two chunks is one
// line end, and a line longer than a chunk comes whole.
void TestLineReader::crLfAcrossTheReadBoundary()
{
    const qsizetype chunk = 64 * 1024;
    QByteArray bytes(chunk - 1, 'x');
    bytes += "\r\nnext\r\n";
    bytes += QByteArray(3 * chunk, 'y');
    const QStringList lines = readAll(bytes);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).size(), chunk - 1);
    QCOMPARE(lines.at(1), QStringLiteral("next"));
    QCOMPARE(lines.at(2).size(), 3 * chunk);
}

QTEST_GUILESS_MAIN(TestLineReader)
#include "tst_linereader.moc"
