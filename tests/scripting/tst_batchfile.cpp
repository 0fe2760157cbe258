/*
 * Checks the batch file format, the delay texts and the sorting of rows by file name, all in
 * memory. A batch file holds one row a line, with step, script and delay parted by tabs, and ends
 * in an empty line. The helpers read() and write() wrap the two file functions, so the tests deal
 * in bytes and lists of BatchRow.
 */
#include "scripting/BatchFile.h"

#include <QBuffer>
#include <QTest>

using namespace scriptfiles;

namespace {

// A failure ends the program through qFatal, because QVERIFY leaves with a plain return and so
// cannot be used in a function that returns a value.
QList<BatchRow> read(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<BatchRow> rows;
    if (!ReadBatchFile(buffer, rows))
        qFatal("a batch file could not be read from memory");
    return rows;
}

QByteArray write(const QList<BatchRow> &rows)
{
    QByteArray bytes;
    // The buffer writes straight into this array, so the bytes are complete on return without
    // closing it first.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteBatchFile(buffer, rows))
        qFatal("a batch file could not be written to memory");
    return bytes;
}

} // namespace

class TestBatchFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesAndReadsBack()
    {
        // The steps count up from 1 because reading numbers the rows anew; other steps would not
        // come back equal.
        const QList<BatchRow> rows = {
            {QStringLiteral("1"), QStringLiteral("Trend.bas"), QStringLiteral("5")},
            {QStringLiteral("2"), QStringLiteral("Night.bat"), QStringLiteral("60 (1 minute)")},
            {QStringLiteral("3"), QStringLiteral("Größe.ebas"), QString()}};
        const QByteArray file = write(rows);
        // The text is UTF-8. The literal is broken before the "e" because that letter is a
        // hexadecimal digit and would otherwise be taken into the escape in front of it. The third
        // row has no delay but keeps its tab, so it still has three fields.
        QCOMPARE(file, QByteArray("1\tTrend.bas\t5\n2\tNight.bat\t60 (1 minute)\n3\tGr\xc3\xb6\xc3\x9f"
                                  "e.ebas\t\n\n"));
        QCOMPARE(read(file), rows);
        // Without rows only the closing empty line is left.
        QCOMPARE(write({}), QByteArray("\n"));
    }

    void readsOnlyThreeFieldLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("scripts");
        // The steps 7 and 9 of the file are dropped, and the rows get 1 and 2 by their place.
        QTest::newRow("steps renumbered") << QByteArray("7\ta.bas\t5\n9\tb.bas\t5\n\n")
                                          << QStringList{QStringLiteral("a.bas"), QStringLiteral("b.bas")};
        // Two, four and one fields are skipped without an error. The one good line becomes step 1,
        // so skipped lines do not use up a number.
        QTest::newRow("too few and too many fields skipped")
            << QByteArray("1\ta.bas\n2\tb.bas\t5\n3\tc\td.bas\t5\nplain\n")
            << QStringList{QStringLiteral("b.bas")};
        QTest::newRow("no last line end")
            << QByteArray("1\ta.bas\t5") << QStringList{QStringLiteral("a.bas")};
        // Two tabs make three empty fields, which is a row. The empty line at the end of a file
        // has just one field and so is none.
        QTest::newRow("empty cells kept") << QByteArray("\t\t\n") << QStringList{QString()};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void readsOnlyThreeFieldLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, scripts);
        const QList<BatchRow> rows = read(file);
        // Compared before the loop, so that both lists can be indexed with the same counter.
        QCOMPARE(rows.size(), scripts.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).script, scripts.at(i));
            QCOMPARE(rows.at(i).step, QString::number(i + 1));
        }
    }

    // A delay is the number of seconds at the start of the text, up to the first blank, turned
    // into milliseconds. Anything shorter than 5 seconds, and any text without a number, gives
    // 5000.
    void delays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("7.5") << QStringLiteral("7.5") << 7500;
        QTest::newRow("empty") << QString() << 5000;
        QTest::newRow("with a caption") << QStringLiteral("60 (1 minute)") << 60000;
        QTest::newRow("whole") << QStringLiteral("5") << 5000;
        QTest::newRow("below the shortest pause") << QStringLiteral("4.999") << 5000;
        // 5.0019 seconds are 5001.9 milliseconds, and the fraction is cut, not rounded.
        QTest::newRow("just above it") << QStringLiteral("5.0019") << 5001;
        QTest::newRow("one") << QStringLiteral("1") << 5000;
        QTest::newRow("not a number") << QStringLiteral("soon") << 5000;
        QTest::newRow("negative") << QStringLiteral("-30") << 5000;
        // Only the 1 counts, which is below the shortest pause. Reading the 20 would give 20000,
        // and joining the digits 120000.
        QTest::newRow("number before a blank only") << QStringLiteral("1 20") << 5000;
        // Letters directly after the number are passed over, so the unit does no harm.
        QTest::newRow("trailing text") << QStringLiteral("12s") << 12000;
        // The product does not fit an int and stops at its highest value instead of wrapping to a
        // negative delay.
        QTest::newRow("too large") << QStringLiteral("99999999999") << 2147483647;
    }
    void delays()
    {
        QFETCH(QString, text);
        QFETCH(int, milliseconds);
        QCOMPARE(GetDelay(text), milliseconds);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<BatchRowKind>("kind");
        QTest::newRow("script") << QStringLiteral("Trend.bas") << BatchRowKind::Script;
        QTest::newRow("script in capitals") << QStringLiteral("TREND.BAS") << BatchRowKind::Script;
        // This name ends in "bas" as well, so the longer ending has to be recognised before the
        // plain script's.
        QTest::newRow("enciphered") << QStringLiteral("Secret.ebas") << BatchRowKind::EncipheredScript;
        QTest::newRow("enciphered in capitals")
            << QStringLiteral("Secret.EBAS") << BatchRowKind::EncipheredScript;
        // The enciphered kind needs the dot before its ending, while the script kind is satisfied
        // with "bas" alone.
        QTest::newRow("ends in ebas without a dot") << QStringLiteral("Celebas") << BatchRowKind::Script;
        QTest::newRow("batch") << QStringLiteral("Night.bat") << BatchRowKind::BatchFile;
        QTest::newRow("other") << QStringLiteral("notes.txt") << BatchRowKind::Other;
        QTest::newRow("empty") << QString() << BatchRowKind::Other;
    }
    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(BatchRowKind, kind);
        QCOMPARE(KindOfRow(name), kind);
    }

    void unwritableDeviceFails()
    {
        // The buffer is never opened, so writing to it fails, and the function must report that
        // with false instead of claiming success.
        QBuffer closed;
        QVERIFY(
            !WriteBatchFile(closed, {{QStringLiteral("1"), QStringLiteral("a.bas"), QStringLiteral("5")}}));
    }
};

QTEST_GUILESS_MAIN(TestBatchFile)
#include "tst_batchfile.moc"
