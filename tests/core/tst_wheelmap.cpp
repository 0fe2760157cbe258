/*
 * Feeds a tab-separated wheel catalogue to a reader through a device and checks what it keeps: the
 * accepted rows, the numbers of the lines they came from and the lines it skipped. A line that is
 * no wheel costs only itself. A catalogue over the size limit or a failing device makes the whole
 * read fail, with an error text and no rows.
 */
#include "core/WheelMapReader.h"
#include "support/FailingDevice.h"

#include <QBuffer>
#include <QTest>

class TestWheelMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesBecomeRows()
    {
        QByteArray data =
            "5-10-6-3-5.dat\tTen numbers, 3 if 5\t5\t10\t6\t3\t5\n"
            "\n"                                                          // blank: skipped
            "6-12-22-4-6.dat\tDouble d'Alembert\t6\t12\t22\t4\t6\tDOCS\n" // eighth field ignored
            "bad.dat\tno tickets\t6\t12\tmany\t4\t6\r\n"                  // not a number: skipped
            "short.dat\ttoo few\t6\t12\r\n"                               // numbers missing: skipped
            "3-7-7-2-2.dat\t Fano plane \t 3 \t7\t7\t2\t2";               // no line end
        // QBuffer works on the byte array itself, not on a copy, so data has to outlive it.
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        WheelMapReader reader;
        QVERIFY(reader.read(buffer));
        QCOMPARE(reader.skippedLines(), 3);
        QCOMPARE(reader.skippedLineNumbers(), (QList<int>{2, 4, 5}));
        QCOMPARE(reader.rowLines(), (QList<int>{1, 3, 6}));
        const QList<QVariantList> expected = {
            {QStringLiteral("5-10-6-3-5.dat"), QStringLiteral("Ten numbers, 3 if 5"), 5, 10, 6, 3, 5,
             QStringLiteral("PROG")},
            {QStringLiteral("6-12-22-4-6.dat"), QStringLiteral("Double d'Alembert"), 6, 12, 22, 4, 6,
             QStringLiteral("PROG")},
            {QStringLiteral("3-7-7-2-2.dat"), QStringLiteral(" Fano plane "), 3, 7, 7, 2, 2,
             QStringLiteral("PROG")},
        };
        QCOMPARE(reader.rows().size(), expected.size());
        for (int r = 0; r < expected.size(); ++r) {
            // Cells are compared as text, so the stored type doesn't matter here. The blanks
            // around 3 are gone while those around the title stay, and column eight is PROG even
            // where the line said DOCS.
            for (int c = 0; c < 8; ++c)
                QCOMPARE(reader.rows().at(r).at(c).toString(), expected.at(r).at(c).toString());
        }
    }

    // A catalogue past the size limit is refused whole; one at the limit is read.
    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("at the limit") << WheelMapReader::SizeLimit << true;
        QTest::newRow("one byte more") << WheelMapReader::SizeLimit + 1 << false;
    }
    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        // One wheel, then one long line that is no wheel.
        const QByteArray line = "5-10-6-3-5.dat\tx\t5\t10\t6\t3\t5\n";
        // The filler brings the total to exactly size bytes and has no line end, so it forms one
        // last line without tabs.
        QByteArray data = line + QByteArray(size - line.size(), 'x');
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        WheelMapReader reader;
        QCOMPARE(reader.read(buffer), read);
        QCOMPARE(reader.errorString(),
                 read ? QString() : QStringLiteral("the file is larger than 4,000,000 bytes"));
        // At the limit the first line still gives its row; one byte more loses even that valid
        // row.
        QCOMPARE(reader.rows().size(), read ? 1 : 0);
    }

    void readFailureIsReported()
    {
        // The device is given a well-formed wheel line, so the empty row list below can't be put
        // down to bad text.
        FailingDevice device("5-10-6-3-5.dat\tx\t5\t10\t6\t3\t5\n");
        WheelMapReader reader;
        QVERIFY(!reader.read(device));
        QCOMPARE(reader.errorString(), QStringLiteral("Input/output error"));
        QVERIFY(reader.rows().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWheelMap)
#include "tst_wheelmap.moc"
