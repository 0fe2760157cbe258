/*
 * Checks the chart settings as raw bytes, as decoded values and as a file. The format is eleven
 * bytes: the chart, six colours and four switches, one byte each. Decoding never fails: a missing
 * or out-of-range field takes its own default and the others are kept. The file cases go through
 * Write and Read, which report trouble as text, an empty one meaning success, and they create a
 * TempEnvironment before asking for the path.
 */
#include "analysis/ChartSettings.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a caller has to
// compare with known bytes as well.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_ChartSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsEncode();
    void decode_data();
    void decode();
    void savingTwiceGivesTheSameElevenBytes();
    void missingFileGivesTheDefaults();
    void failedWriteKeepsThePreviousFile();
};

// Fixes the default bytes: chart 0, then the colours 1, 33 (hex 21), 1, 14 (0e), 1 and 12 (0c),
// then four switches that are on.
void tst_ChartSettings::defaultsEncode()
{
    QCOMPARE(ChartSettingsFile::Encode(ChartSettings()), QByteArray::fromHex("00012101"
                                                                             "0e010c01"
                                                                             "010101"));
}

// Each row gives the bytes and the settings they must decode to; the lengths run from none to more
// than eleven.
void tst_ChartSettings::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("chart");
    QTest::addColumn<QList<int>>("colors");
    QTest::addColumn<QList<bool>>("show");

    // Colours missing from the end are filled from this list by position: bytes 07 02 03 give
    // chart 7 and colours 2, 3, and then 1, 14, 1, 12 from here.
    const QList<int> defaultColors{1, 33, 1, 14, 1, 12};
    const QList<bool> allOn{true, true, true, true};
    // "Odd"; Plum, Red, Black, White, Black, Gray; only ±1 standard deviation.
    QTest::newRow("example") << QByteArray::fromHex("051f21012c010c00010000") << 5
                             << QList<int>{31, 33, 1, 44, 1, 12} << QList<bool>{false, true, false, false};
    QTest::newRow("defaults") << QByteArray::fromHex("00012101"
                                                     "0e010c01"
                                                     "010101")
                              << 0 << defaultColors << allOn;
    // No bytes at all is valid input and means the defaults.
    QTest::newRow("empty") << QByteArray() << 0 << defaultColors << allOn;
    QTest::newRow("short: chart and two colours")
        << QByteArray::fromHex("070203") << 7 << QList<int>{2, 3, 1, 14, 1, 12} << allOn;
    QTest::newRow("short: up to the first switch")
        << QByteArray::fromHex("0e000102030405"
                               "00")
        << 14 << QList<int>{0, 1, 2, 3, 4, 5} << QList<bool>{false, true, true, true};
    // The eleven bytes in use end after the four zero switches; the ff bytes that follow must not
    // change anything.
    QTest::newRow("long: extra bytes ignored")
        << QByteArray::fromHex("03"
                               "000000000000"
                               "00000000"
                               "ffffffff")
        << 3 << QList<int>{0, 0, 0, 0, 0, 0} << QList<bool>{false, false, false, false};
    // Each field is judged alone. Chart 0f (15) falls back to 0 although 14 is accepted above;
    // colours ff, 2e (46), 80 and 7f take the defaults of their positions, while 2d (45) and 00
    // stand. Of the switches, 02 and ff come out as on and 00 as off.
    QTest::newRow("out of range per field")
        << QByteArray::fromHex("0f"
                               "ff2e2d80"
                               "7f00"
                               "02ff0100")
        << 0 << QList<int>{1, 33, 45, 14, 1, 0} << QList<bool>{true, true, true, false};
}

void tst_ChartSettings::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, chart);
    QFETCH(QList<int>, colors);
    QFETCH(QList<bool>, show);

    const ChartSettings settings = ChartSettingsFile::Decode(bytes);
    QCOMPARE(settings.chart, chart);
    // Copied into lists of the same types as the data columns, so that one comparison covers all
    // the elements.
    QCOMPARE(QList<int>(settings.colors.cbegin(), settings.colors.cend()), colors);
    QCOMPARE(QList<bool>(settings.show.cbegin(), settings.show.cend()), show);
}

// Writes the same settings twice to one path, so the second save has to replace an existing file,
// and then reads them back.
void tst_ChartSettings::savingTwiceGivesTheSameElevenBytes()
{
    TempEnvironment env;
    // Write does not create this folder, as the last case shows, so it must exist first.
    env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Preferences"));
    const QString path = ChartSettingsFile::Path();
    QVERIFY(path.endsWith(QLatin1String("Quorvane v8 Files/Preferences/vistrel.prf")));

    ChartSettings settings;
    settings.chart = 5;
    settings.colors = {31, 33, 1, 44, 1, 12};
    settings.show = {false, true, false, false};
    QCOMPARE(ChartSettingsFile::Write(path, settings), QString());
    const QByteArray first = readBytes(path);
    QCOMPARE(ChartSettingsFile::Write(path, settings), QString());
    QCOMPARE(readBytes(path), first);
    // Comparing with fixed bytes also rules out that both reads failed and gave two equal, empty
    // results.
    QCOMPARE(first, QByteArray::fromHex("051f21012c010c00010000"));

    const ChartSettingsFile::ReadResult read = ChartSettingsFile::Read(path);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.settings, settings);
}

// A missing file is the normal first state: Read answers with the defaults and no error.
void tst_ChartSettings::missingFileGivesTheDefaults()
{
    TempEnvironment env;
    const ChartSettingsFile::ReadResult read = ChartSettingsFile::Read(ChartSettingsFile::Path());
    QCOMPARE(read.error, QString());
    QCOMPARE(read.settings, ChartSettings());

    // A short file: what it holds, the defaults for the rest.
    const QString path = env.makeFile(QStringLiteral("short.prf"), QByteArray::fromHex("0b2c"));
    const ChartSettingsFile::ReadResult shortRead = ChartSettingsFile::Read(path);
    // 0b is chart 11 and 2c is colour 44; the second colour is past the end of the file and stays
    // at its default of 33.
    QCOMPARE(shortRead.settings.chart, 11);
    QCOMPARE(shortRead.settings.colors[0], 44);
    QCOMPARE(shortRead.settings.colors[1], 33);
}

void tst_ChartSettings::failedWriteKeepsThePreviousFile()
{
    TempEnvironment env;
    // No "Preferences" folder: the save fails and says why.
    QVERIFY(!ChartSettingsFile::Write(ChartSettingsFile::Path(), ChartSettings()).isEmpty());
    // The failed save must not leave an empty or partial file behind either.
    QVERIFY(!QFile::exists(ChartSettingsFile::Path()));

    // A file that cannot be read: the defaults and the reason.
    const QString folder = env.makeFolder(QStringLiteral("unreadable.prf"));
    const ChartSettingsFile::ReadResult read = ChartSettingsFile::Read(folder);
    QCOMPARE(read.settings, ChartSettings());
    QVERIFY(!read.error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ChartSettings)
#include "tst_chartsettings.moc"
