/*
 * Checks the clean-up that turns a drawing or a typed line into dash-separated numbers, and the
 * split of a text into the lines that are kept. Qt Test calls a slot's _data partner first, then
 * runs the slot once per row, fetching the columns by name. A new row must therefore stream its
 * values in column order and with the column types.
 */
#include "tools/CheckLines.h"

#include <QTest>

using namespace CheckLines;

class tst_CheckLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixNumbers_data();
    void fixNumbers();
    void keptLines_data();
    void keptLines();
};

void tst_CheckLines::fixNumbers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    // The limit counts numbers, so the 25 and 2015 of the date, coming after the sixth number, are
    // dropped.
    QTest::newRow("drawing with its long date")
        << "01-02-03-04-05-06  Saturday, July 25, 2015" << 6 << "01-02-03-04-05-06";
    QTest::newRow("set text with one bonus") << "5 12 23 34 45 BB:07" << 6 << "5-12-23-34-45-07";
    QTest::newRow("bonus cut off by the limit") << "05-12-23-34-45 BB:07" << 5 << "05-12-23-34-45";
    // The digit inside a bonus mark is not a number: the 1 of B1 and the 2 of B2 vanish, which
    // leaves 03 sixth and 11 seventh.
    QTest::newRow("two bonus marks, six") << "01-05-09-14-20 B1:03 B2:11" << 6 << "01-05-09-14-20-03";
    QTest::newRow("two bonus marks, seven") << "01-05-09-14-20 B1:03 B2:11" << 7 << "01-05-09-14-20-03-11";
    QTest::newRow("text before the first number") << "x 1 2 3 4 5 6 7" << 6 << "1-2-3-4-5-6";
    QTest::newRow("leading bonus mark, two") << "b1 05 06" << 2 << "05-06";
    QTest::newRow("leading bonus mark, six") << "b1 05 06" << 6 << "05-06";
    QTest::newRow("leading bonus mark, one") << "b1 05 06" << 1 << "05";
    QTest::newRow("leading zeros kept, runs of separators") << "  007 ,, 08;;\t9  " << 6 << "007-08-9";
    // One unbroken run of digits is one number and is not split into 3-0-7.
    QTest::newRow("digit game without separators") << "307" << 3 << "307";
    QTest::newRow("no digits") << "Saturday" << 6 << "";
    QTest::newRow("empty") << "" << 6 << "";
    // QChar::isDigit accepts U+0663, so a test built on it would not split here.
    QTest::newRow("non-ASCII digits are separators") << QString::fromUtf8("1\u0663 2") << 6 << "1-2";
}

void tst_CheckLines::fixNumbers()
{
    QFETCH(QString, line);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(FixNumbers(line, limit), expected);
    QCOMPARE(FixNumbersDrawn(line, limit), expected);
    QCOMPARE(FixNumbersPlayed(line, limit), expected);
}

void tst_CheckLines::keptLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("digitGame");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("Pick 3 digits without separators")
        << "307\n3-0-7\n30\n\n"
        << 3 << true << QStringList{QStringLiteral("307"), QStringLiteral("3-0-7")};
    QTest::newRow("Pick 1") << "7\r\n\r\n8" << 1 << true
                            << QStringList{QStringLiteral("7"), QStringLiteral("8")};
    // A lone \r, \r\n and \n each end a line; 123 has too few digits for four and is dropped.
    QTest::newRow("Pick 4 line ends of every kind")
        << "1234\r5-6-7-8\r\n9 9 9 9\n123" << 4 << true
        << QStringList{QStringLiteral("1234"), QStringLiteral("5-6-7-8"), QStringLiteral("9 9 9 9")};
    // Outside digit games length decides, not content: with a count of 6 the seven letters of
    // abcdefg stay and the five characters of 12345 go. Kept lines are not trimmed.
    QTest::newRow("lotto lines longer than the count are kept as typed")
        << "01-02-03-04-05-06  Sat\n 1 2 3 \nabcdefg\n12345" << 6 << false
        << QStringList{QStringLiteral("01-02-03-04-05-06  Sat"), QStringLiteral(" 1 2 3 "),
                       QStringLiteral("abcdefg")};
    QTest::newRow("one-number lotto line") << "7\n\n" << 1 << false << QStringList{QStringLiteral("7")};
    QTest::newRow("empty text") << "" << 3 << true << QStringList{};
}

void tst_CheckLines::keptLines()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, digitGame);
    QFETCH(QStringList, expected);
    QCOMPARE(KeptLines(text, count, digitGame), expected);
}

QTEST_GUILESS_MAIN(tst_CheckLines)
#include "tst_checklines.moc"
