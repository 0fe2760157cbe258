/*
 * Covers the print queue, a text whose first line is the LOTID and whose further lines each hold
 * one set of numbers. The read tests feed raw bytes through a device and compare the lines that
 * come out, and one test writes a queue to its real path inside a temporary environment and reads
 * it back. The last two tests follow a line on its way to the printer: setText reduces it to digit
 * runs joined by hyphens, and setNumbers turns such a text into integers.
 */
#include "playslips/PrintQueue.h"
#include "support/TempEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_PrintQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsLines_data();
    void readsLines();
    void refusesAQueueWithoutLotId();
    void writtenQueueReadsBack();
    void setText_data();
    void setText();
    void setNumbers();
};

// Lines must come out the same whether they end in CR, LF or CR LF, and a CR LF pair counts as one
// end, or each Windows line would be followed by an empty one.
void tst_PrintQueue::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    const QStringList three{u"1-2-3"_s, u"4 5 6"_s, u"7,8,9"_s};
    QTest::newRow("CR LF") << QByteArray("L6\r\n1-2-3\r\n4 5 6\r\n7,8,9\r\n") << three;
    QTest::newRow("CR") << QByteArray("L6\r1-2-3\r4 5 6\r7,8,9\r") << three;
    QTest::newRow("LF") << QByteArray("L6\n1-2-3\n4 5 6\n7,8,9\n") << three;
    QTest::newRow("mixed") << QByteArray("L6\r\n1-2-3\r4 5 6\n7,8,9\r\n") << three;
    QTest::newRow("last set without line end kept, trimmed")
        << QByteArray("L6\n1-2-3\n4 5 6\n  7,8,9 ") << three;
    // Trimming touches only a last line that has no line end. Inside the queue a line of three
    // spaces stays three spaces, so later sets keep their position.
    QTest::newRow("blank and space-only lines keep their place")
        << QByteArray("L6\n1-2-3\n\n   \n7,8,9\n") << QStringList{u"1-2-3"_s, u""_s, u"   "_s, u"7,8,9"_s};
    // What follows the last line end is trimmed first and then dropped if nothing is left.
    QTest::newRow("trailing spaces after the last line end give no line")
        << QByteArray("L6\r\n1-2-3\r\n   ") << QStringList{u"1-2-3"_s};
    QTest::newRow("only the LOTID") << QByteArray("L6") << QStringList{};
}

void tst_PrintQueue::readsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    PrintQueue queue;
    QString error;
    QVERIFY2(PrintQueue::read(buffer, queue, error), qPrintable(error));
    QCOMPARE(queue.lotId, QStringLiteral("L6"));
    QCOMPARE(queue.lines, lines);
}

void tst_PrintQueue::refusesAQueueWithoutLotId()
{
    // The arrays are copied into a variable that is not const because QBuffer takes a pointer to
    // the bytes it works on.
    for (QByteArray bytes : {QByteArray(), QByteArray("   ")}) {
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        PrintQueue queue;
        QString error;
        QVERIFY(!PrintQueue::read(buffer, queue, error));
        QVERIFY(!error.isEmpty());
    }
    QBuffer closed; // a device handed over unopened is opened for reading
    closed.setData("L6\n1");
    PrintQueue queue;
    QString error;
    QVERIFY(PrintQueue::read(closed, queue, error));
    QCOMPARE(queue.lines, QStringList{u"1"_s});
}

// What a writer leaves, the reader takes back line for line, whatever the line ends and
// characters; a queue that cannot be written says where and keeps the earlier one.
void tst_PrintQueue::writtenQueueReadsBack()
{
    TempEnvironment env;
    // The folder has to exist beforehand: write does not create it, as the failing write at the
    // end of this test shows.
    env.makeFolder(u"Documents/Quorvane v8 Files/Temp Files"_s);
    QString error;
    // CR LF ends the first line, the lone LF after it makes an empty second one, CR ends the
    // third, and "6" has no end: four lines in all. The accented letter would show a mismatch
    // between the encodings of writer and reader.
    QVERIFY2(PrintQueue::write(u"V001"_s, u"1 2 3\r\n\n4,5 \u00e9\r6"_s, error), qPrintable(error));
    QFile file(PrintQueue::path());
    PrintQueue queue;
    QVERIFY2(PrintQueue::read(file, queue, error), qPrintable(error));
    QCOMPARE(queue.lotId, u"V001"_s);
    QCOMPARE(queue.lines, (QStringList{u"1 2 3"_s, u""_s, u"4,5 \u00e9"_s, u"6"_s}));

    QVERIFY(QDir(env.documents() + u"/Quorvane v8 Files/Temp Files"_s).removeRecursively());
    QVERIFY(!PrintQueue::write(u"L001"_s, u"1"_s, error));
    QVERIFY(error.startsWith(PrintQueue::path()));
}

// Whatever is not a digit separates numbers, so the 1 in "Set 1:" counts as a number too. The
// digits inside the labels B1: and B2: are the exception and vanish with their label.
void tst_PrintQueue::setText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("spaces and commas") << " 3 14 15, 22 " << "3-14-15-22";
    QTest::newRow("bonus after BB:") << "01-02-03-04-05-06 BB:07" << "01-02-03-04-05-06-07";
    QTest::newRow("label with a number") << "Set 1: 4 5 6" << "1-4-5-6";
    // The result is still text, so zeros survive here. They go when setNumbers reads "007" as 7.
    QTest::newRow("leading zeros kept") << "007" << "007";
    QTest::newRow("bonus labels B1: and B2: carry no numbers") << "1 2 3 B1:4 B2:5" << "1-2-3-4-5";
    QTest::newRow("letters only") << "no numbers here" << "";
    QTest::newRow("spaces only") << "   " << "";
}

void tst_PrintQueue::setText()
{
    QFETCH(QString, line);
    QFETCH(QString, text);
    QCOMPARE(PrintQueue::setText(line), text);
}

void tst_PrintQueue::setNumbers()
{
    QList<int> numbers;
    QString error;
    QVERIFY(PrintQueue::setNumbers(u"007"_s, numbers, error));
    QCOMPARE(numbers, QList<int>{7});
    QVERIFY(PrintQueue::setNumbers(u"01-02-03-04-05-06-07"_s, numbers, error));
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // An empty text is a success with no numbers. The list still holds seven numbers from the call
    // before, so this also shows that old content is cleared.
    QVERIFY(PrintQueue::setNumbers(u""_s, numbers, error));
    QVERIFY(numbers.isEmpty());
    // A digit run beyond any whole number is reported by name, not wrapped into some mark.
    QVERIFY(!PrintQueue::setNumbers(u"1-99999999999"_s, numbers, error));
    QVERIFY(error.contains(u"99999999999"_s));
    // The 1 in front of the bad run was readable, yet it must not be left behind: a failed call
    // gives an empty list, not a partial one.
    QVERIFY(numbers.isEmpty());
}

QTEST_GUILESS_MAIN(tst_PrintQueue)
#include "tst_printqueue.moc"
