/*
 * Checks the packing of drawings into records of two date bytes followed by one byte for each
 * number. Encode makes one record, Decode and Read split bytes back into drawings, and WriteFile
 * stores a whole list. A record holds no count of its own numbers, so a test that reads drawings
 * back has to pass the count they were written with. Bytes worked out by hand pin the layout
 * itself, while the round trip through a file shows that writing and reading agree.
 */
#include "lottery/BdsCodec.h"
#include "platform/Random.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

PastDrawing drawing(int year, int month, int day, QList<int> numbers)
{
    return {QDate(year, month, day), std::move(numbers)};
}

// Takes both lists by value, so sorting leaves the caller's lists alone. The order of the drawings
// does not matter, but the order of numbers within a drawing does. Only dates are sorted on, so
// two drawings of one date could end up in either order and compare as different; callers should
// keep dates distinct.
bool sameDrawings(QList<PastDrawing> a, QList<PastDrawing> b)
{
    const auto byDate = [](const PastDrawing &x, const PastDrawing &y) { return x.date < y.date; };
    std::sort(a.begin(), a.end(), byDate);
    std::sort(b.begin(), b.end(), byDate);
    // Has to precede the loop, which indexes b by the size of a.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).date != b.at(i).date || a.at(i).numbers != b.at(i).numbers)
            return false;
    return true;
}

} // namespace

// Qt Test finds the rows for a slot through the slot of the same name ending in _data, so the two
// must be renamed together.
class tst_BdsCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedBytes_data();
    void workedBytes();
    void fillerBitIsIgnored();
    void randomRoundTrip();
    void emptyFile();
    void sizeLimit_data();
    void sizeLimit();
    void truncatedLastRecordRefused();
    void recordWithoutRealDateRefused();
    void writerRefusesWhatItCannotHold_data();
    void writerRefusesWhatItCannotHold();
    void fileReplacedWhole();
};

void tst_BdsCodec::workedBytes_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("byte0");
    QTest::addColumn<int>("byte1");

    // The low seven bits of byte 0 count years from 1950 and bit 7 is the month's 8; byte 1 has
    // the month's low three bits above a five-bit day. Here 2011 gives 61 and October is 8 + 2, so
    // the bytes are 128 + 61 = 189 and 2 * 32 + 27 = 91.
    QTest::newRow("27 October 2011") << QDate(2011, 10, 27) << 189 << 91;
    QTest::newRow("31 December 1950") << QDate(1950, 12, 31) << 128 << 159;
    // Month 7 is below 8, so byte 0 is the bare year, 70, and byte 1 is 7 * 32 + 4 = 228.
    QTest::newRow("July keeps bit 7 clear") << QDate(2020, 7, 4) << 70 << 228;
    // 2077 - 1950 = 127 fills all seven year bits. August is exactly 8, so nothing of the month is
    // left for byte 1, which is just the day.
    QTest::newRow("last year") << QDate(2077, 8, 1) << 255 << 1;
}

void tst_BdsCodec::workedBytes()
{
    QFETCH(QDate, date);
    QFETCH(int, byte0);
    QFETCH(int, byte1);
    Random random(7);
    const QByteArray record = BdsCodec::Encode({date, {12}}, random);
    QCOMPARE(record.size(), 3);
    QCOMPARE(int(quint8(record.at(0))), byte0);
    QCOMPARE(int(quint8(record.at(1))), byte1);
    // 12 is stored as 12 or as 140.
    QVERIFY(quint8(record.at(2)) == 12 || quint8(record.at(2)) == 140);

    const BdsCodec::ReadResult read = BdsCodec::Decode(record, 1);
    QCOMPARE(read.drawings.size(), 1);
    QCOMPARE(read.drawings.first().date, date);
    QCOMPARE(read.drawings.first().numbers, QList<int>{12});
}

void tst_BdsCodec::fillerBitIsIgnored()
{
    const QByteArray plain("\xBD\x5B\x0C", 3);
    // 0x8C is 0x0C with bit 7 set, and both must read as 12.
    const QByteArray filled("\xBD\x5B\x8C", 3);
    QCOMPARE(BdsCodec::Decode(plain, 1).drawings.first().numbers, QList<int>{12});
    QCOMPARE(BdsCodec::Decode(filled, 1).drawings.first().numbers, QList<int>{12});
}

void tst_BdsCodec::randomRoundTrip()
{
    Random random(20111027);
    QList<PastDrawing> drawings;
    // 300 stretches of 155 days are 46,500 days, which end in 2077 and so stay within the years a
    // record can hold. Distinct dates are also what sameDrawings needs to pair the drawings up.
    for (int i = 0; i < 300; ++i) {
        // One drawing in each stretch of 155 days, so that every date differs.
        const QDate date = QDate(1950, 1, 1).addDays(i * 155 + random.InRange(0, 154));
        QList<int> numbers;
        for (int k = 0; k < 6; ++k)
            numbers << random.InRange(0, 127);
        drawings << PastDrawing{date, numbers};
    }
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("D001.bds"));
    // Starts at -1 so that the later check for 0 shows that WriteFile sets it.
    int skipped = -1;
    QString error;
    QVERIFY2(BdsCodec::WriteFile(path, drawings, random, &skipped, &error), qPrintable(error));
    QCOMPARE(skipped, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Two date bytes and six numbers make 8 bytes a record, and the file has no header.
    QCOMPARE(file.size(), qint64(300 * 8));
    const BdsCodec::ReadResult read = BdsCodec::Read(file, 6);
    QCOMPARE(read.refused, 0);
    QVERIFY(!read.truncated);
    QVERIFY(sameDrawings(read.drawings, drawings));
}

void tst_BdsCodec::emptyFile()
{
    const BdsCodec::ReadResult read = BdsCodec::Decode(QByteArray(), 6);
    QVERIFY(read.drawings.isEmpty());
    QVERIFY(!read.truncated);
    QVERIFY(read.error.isEmpty());
}

// A file past the size limit is refused whole with a message; one at the limit is read.
void tst_BdsCodec::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("error");
    QTest::newRow("at the limit") << BdsCodec::SizeLimit << QString();
    QTest::newRow("one byte more") << BdsCodec::SizeLimit + 1
                                   << QStringLiteral("The dataset file is larger than 8,000,000 bytes.");
}

void tst_BdsCodec::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(QString, error);
    QByteArray data(size, '\0');
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const BdsCodec::ReadResult read = BdsCodec::Read(buffer, 6);
    QCOMPARE(read.error, error);
    // A record of zero bytes has month 0 and therefore no real date, so at the limit each of the
    // size / 8 records counts as refused.
    QCOMPARE(read.refused, error.isEmpty() ? int(size / 8) : 0);
}

void tst_BdsCodec::truncatedLastRecordRefused()
{
    Random random(1);
    const QByteArray whole = BdsCodec::Encode(drawing(2013, 1, 9, {1, 2, 3}), random);
    // Three numbers make a 5-byte record, so these 8 bytes are one whole record and 3 bytes over.
    // The whole one must still be returned.
    const BdsCodec::ReadResult read = BdsCodec::Decode(whole + whole.left(3), 3);
    QCOMPARE(read.drawings.size(), 1);
    QVERIFY(read.truncated);
}

void tst_BdsCodec::recordWithoutRealDateRefused()
{
    // Month 0 (both month parts clear) and 30 February.
    const QByteArray noMonth("\x3F\x05\x01", 3);
    // 0x5E is 010 11110 in bits, month 2 and day 30; 0x3F is 63 years after 1950, with the month's
    // high bit clear.
    const QByteArray february30("\x3F\x5E\x01", 3);
    const BdsCodec::ReadResult read = BdsCodec::Decode(noMonth + february30, 1);
    QVERIFY(read.drawings.isEmpty());
    QCOMPARE(read.refused, 2);
}

void tst_BdsCodec::writerRefusesWhatItCannotHold_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QList<int>>("numbers");

    QTest::newRow("year before 1950") << QDate(1949, 12, 31) << QList<int>{1};
    QTest::newRow("year after 2077") << QDate(2078, 1, 1) << QList<int>{1};
    // 128 would need bit 7, which reading ignores, so it would come back as 0.
    QTest::newRow("number above 127") << QDate(2000, 1, 1) << QList<int>{128};
    QTest::newRow("negative number") << QDate(2000, 1, 1) << QList<int>{-1};
}

void tst_BdsCodec::writerRefusesWhatItCannotHold()
{
    QFETCH(QDate, date);
    QFETCH(QList<int>, numbers);
    Random random(3);
    QVERIFY(BdsCodec::Encode({date, numbers}, random).isEmpty());

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("D002.bds"));
    int skipped = 0;
    QString error;
    // A drawing that cannot be encoded does not fail the file: it is counted in skipped and the
    // others are written.
    QVERIFY(BdsCodec::WriteFile(path, {{date, numbers}, drawing(2001, 2, 3, {5})}, random, &skipped, &error));
    QCOMPARE(skipped, 1);
    QCOMPARE(QFileInfo(path).size(), qint64(3));
}

void tst_BdsCodec::fileReplacedWhole()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("D003.bds"));
    Random random(5);
    int skipped = 0;
    QString error;
    QVERIFY(BdsCodec::WriteFile(path, {drawing(2001, 1, 1, {1}), drawing(2001, 1, 2, {2})}, random, &skipped,
                                &error));
    // The second list is shorter than the first, so bytes left from the first write would show up
    // as a further drawing.
    QVERIFY(BdsCodec::WriteFile(path, {drawing(2002, 5, 5, {9})}, random, &skipped, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const BdsCodec::ReadResult read = BdsCodec::Read(file, 1);
    QVERIFY(sameDrawings(read.drawings, {drawing(2002, 5, 5, {9})}));
}

QTEST_GUILESS_MAIN(tst_BdsCodec)
#include "tst_bdscodec.moc"
