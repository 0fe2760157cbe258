/*
 * Feeds byte strings and a LongLineDevice to LineReader and compares the whole sequence of lines
 * it gives, refusals included. Both readAll overloads end in one loop, which goes on after a
 * refused line and turns the refusal into a marker text, so a single list shows what was read,
 * what was refused and in which order. The table tests take their input from the _data slot of the
 * same name, one run per row.
 */
#include "transfer/LineReader.h"

#include "support/LongLineDevice.h"
#include "support/ResidentMemory.h"

#include <QBuffer>
#include <QTest>

class TestLineReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First, so that the peak memory it compares is the test's own.
    void refusesAHugeLineWithoutHoldingIt();
    void splitsEveryKindOfLineEnd_data();
    void splitsEveryKindOfLineEnd();
    void crLfAcrossTheReadBoundary();
    void refusesLinesPastTheLimit_data();
    void refusesLinesPastTheLimit();
};

namespace {

// The rows below build their input from this constant, but refused() spells the limit out as
// 65,536, so a change to MaxLineBytes needs that text changed as well.
constexpr qsizetype Limit = LineReader::MaxLineBytes;

// Every line read, a refused one as "<refused: message>".
QStringList readAll(QIODevice &device)
{
    LineReader reader(device);
    QStringList lines;
    QString line;
    for (;;) {
        // False from readLine has two meanings, and lineTooLong() tells them apart: a refused
        // line, after which reading goes on, or the end. The flag must be down again at the end of
        // the input, or this loop would never finish.
        if (reader.readLine(line))
            lines << line;
        else if (reader.lineTooLong())
            lines << QStringLiteral("<refused: ") + reader.errorString() + u'>';
        else
            break;
    }
    return lines;
}

QStringList readAll(QByteArray bytes)
{
    // QBuffer keeps a pointer to the array, not a copy; the by-value parameter is this function's
    // own and outlives the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readAll(buffer);
}

QString refused(int line)
{
    return QStringLiteral("<refused: Line %1 is longer than 65,536 bytes and was not read.>").arg(line);
}

} // namespace

// A 50 MB line costs no more memory than a few chunks, and the lines after it are read.
void TestLineReader::refusesAHugeLineWithoutHoldingIt()
{
    ResidentMemory::resetPeak();
    const qint64 before = ResidentMemory::peakKiB();
    LongLineDevice device("first\n", 50 * 1000 * 1000, "\r\nlast\n");
    const QStringList lines = readAll(device);
    const qint64 grown = ResidentMemory::peakKiB() - before;
    QCOMPARE(lines, (QStringList{QStringLiteral("first"), refused(2), QStringLiteral("last")}));
    // The bound is 8,192 KiB before the slack, while 50,000,000 bytes are about 48,800 KiB.
    QVERIFY2(grown < 8 * 1024 + ResidentMemory::sanitizerSlackKiB, qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(grown)));
}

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
    // The bytes hold three ends: LF, CR LF and CR. The last end closes its line and opens no
    // further one, so three empty lines come out, not four.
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

// The reader takes the file in chunks of 16 KiB: a CR LF split between two chunks is one
// line end, and a line longer than a chunk comes whole.
void TestLineReader::crLfAcrossTheReadBoundary()
{
    const qsizetype chunk = 16 * 1024;
    // 16,383 bytes of x make the CR the last byte of the first chunk and the LF the first byte of
    // the second.
    QByteArray bytes(chunk - 1, 'x');
    bytes += "\r\nnext\r\n";
    // 49,152 bytes with no line end after them span several chunks but stay under the limit, so
    // the line must be read and not refused.
    bytes += QByteArray(3 * chunk, 'y');
    const QStringList lines = readAll(bytes);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).size(), chunk - 1);
    QCOMPARE(lines.at(1), QStringLiteral("next"));
    QCOMPARE(lines.at(2).size(), 3 * chunk);
}

void TestLineReader::refusesLinesPastTheLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // The limit counts the line without its end: with its LF the first row's line takes Limit + 1
    // bytes and is still read.
    const QByteArray atLimit(Limit, 'x');
    const QByteArray over(Limit + 1, 'x');
    QTest::newRow("a line at the limit is read")
        << atLimit + "\nb" << QStringList{QString::fromLatin1(atLimit), QStringLiteral("b")};
    QTest::newRow("the last line at the limit is read")
        << "a\n" + atLimit << QStringList{QStringLiteral("a"), QString::fromLatin1(atLimit)};
    QTest::newRow("one byte over, LF")
        << "a\n" + over + "\nb" << QStringList{QStringLiteral("a"), refused(2), QStringLiteral("b")};
    // The CR LF after a refused line must go as one end, or an empty line would stand between the
    // refusal and "b".
    QTest::newRow("one byte over, CR LF") << over + "\r\nb\r\n"
                                          << QStringList{refused(1), QStringLiteral("b")};
    QTest::newRow("one byte over, lone CR") << over + "\rb" << QStringList{refused(1), QStringLiteral("b")};
    QTest::newRow("over at the end of the file")
        << "a\n" + over << QStringList{QStringLiteral("a"), refused(2)};
    QTest::newRow("two long lines") << over + '\n' + over + "\n\nc"
                                    << QStringList{refused(1), refused(2), QString(), QStringLiteral("c")};
}

void TestLineReader::refusesLinesPastTheLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(readAll(bytes), lines);
}

QTEST_GUILESS_MAIN(TestLineReader)
#include "tst_linereader.moc"
