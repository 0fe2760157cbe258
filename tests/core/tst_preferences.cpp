/*
 * Checks how WritePrefFile and ReadPrefFile carry the global settings and the download flags to
 * disk and back. The preferences file has a clear header followed by scrambled key:value lines;
 * the flags file beside it holds plain three-digit numbers. The helpers have their own scramble
 * and unscramble, so an error shared by Encrypt and Decrypt cannot hide. The tests change global
 * state, so init and cleanup give each row a new temporary environment and prompter. PrefsLoaded
 * decides whether a write may replace files that are already there: a test that writes over a file
 * must set it or read first.
 */
#include "core/DataService.h"
#include "core/Defaults.h"
#include "core/DownloadFlags.h"
#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace GlobalModule;

using Getter = std::function<QVariant()>;
// Lets a Getter be stored in a test data column and fetched again by QFETCH, which needs a known
// metatype.
Q_DECLARE_METATYPE(Getter)

namespace {

const QString kHeader = QStringLiteral("Quorvane v8 Preferences File");
const QString kFlagsHeader = QStringLiteral("Quorvane v8 Download Flags");

// The line scramble written out by hand: Base64 of the UTF-8 bytes, every character shifted up
// by the difference of two digits that go in front, the whole written backwards.
QString scramble(const QString &plain, int first = 3, int second = 1)
{
    const int shift = std::abs(first - second);
    QString text = QString::number(first) + QString::number(second);
    for (const char c : plain.toUtf8().toBase64())
        text += QLatin1Char(char(c + shift));
    std::reverse(text.begin(), text.end());
    return text;
}

QString unscramble(QString line)
{
    // Reversing first brings the two digits to the front, where the shift is read. The line must
    // hold at least those two characters; an empty plain text gives exactly two, and then the
    // result is empty.
    std::reverse(line.begin(), line.end());
    const int shift = std::abs(line.at(0).digitValue() - line.at(1).digitValue());
    QByteArray base64;
    for (const QChar c : line.mid(2))
        base64 += char(c.unicode() - shift);
    return QString::fromUtf8(QByteArray::fromBase64(base64));
}

// One setting as the tests see it: the member's name for messages and row names, its key in the
// file, and a pair of functions to set and read it, so that one loop can serve members of
// different types.
struct Field
{
    const char *name;
    char key;
    std::function<void(Settings &)> set;
    std::function<QVariant(const Settings &)> get;
    QString text; // the value as the file holds it
};

// clang-format off
#define FIELD(key, member, value, text)                                                                 \
    Field{#member, key, [](Settings &s) { s.member = value; },                                          \
          [](const Settings &s) { return QVariant::fromValue(s.member); }, text}
// clang-format on

// Every setting with a value other than its default, in file order.
const QList<Field> &fields()
{
    // Built once and kept for the whole run, so references from fields() stay valid. The last
    // argument is the text expected in the file, which differs from the value for flags, written
    // as 1 or 0, and for the tab under *, written as its character code 9.
    static const QList<Field> list = {
        FIELD('a', TipNumber, 17, QStringLiteral("17")),
        FIELD('b', ShowTips, false, QStringLiteral("0")),
        FIELD('d', RememberWinSize, true, QStringLiteral("1")),
        FIELD('e', WinWd, 1024, QStringLiteral("1024")),
        FIELD('f', WinHt, 768, QStringLiteral("768")),
        FIELD('g', WinTp, -20, QStringLiteral("-20")),
        FIELD('h', WinLf, 33, QStringLiteral("33")),
        FIELD('i', DefaultFileLoc, QStringLiteral("C:/My: Files"), QStringLiteral("C:/My: Files")),
        FIELD('j', AutoBackup, true, QStringLiteral("1")),
        FIELD('k', AutoUpdate, true, QStringLiteral("1")),
        FIELD('l', AutoSave, true, QStringLiteral("1")),
        FIELD('m', AutoSort, false, QStringLiteral("0")),
        FIELD('n', Locale, QStringLiteral("Québec"), QStringLiteral("Québec")),
        FIELD('p', PrinterXOffset, QStringLiteral("1.25"), QStringLiteral("1.25")),
        FIELD('q', PrinterYOffset, QStringLiteral("-0.5"), QStringLiteral("-0.5")),
        FIELD('r', PUOM, QStringLiteral("inches"), QStringLiteral("inches")),
        FIELD('s', LastUpdate, QStringLiteral("2024-02-29"), QStringLiteral("2024-02-29")),
        FIELD('t', Conflict, QStringLiteral("APPEND"), QStringLiteral("APPEND")),
        FIELD('u', Ring, false, QStringLiteral("0")),
        FIELD('v', UpdateCheckInterval, 4, QStringLiteral("4")),
        FIELD('w', LastUpdateCheckDate, 45000, QStringLiteral("45000")),
        FIELD('x', DateFormat, QStringLiteral("DD/MM/YY"), QStringLiteral("DD/MM/YY")),
        FIELD('y', TimeFormat, QStringLiteral("24"), QStringLiteral("24")),
        FIELD('z', HideWheels, true, QStringLiteral("1")),
        FIELD('0', DisplayExtraneous, false, QStringLiteral("0")),
        FIELD('1', FirstDay, 6, QStringLiteral("6")),
        FIELD('2', Precision, QStringLiteral("#.000"), QStringLiteral("#.000")),
        FIELD('3', HideAlerts, true, QStringLiteral("1")),
        FIELD('4', ThreadPriority, 20, QStringLiteral("20")),
        FIELD('5', UseIntegralBrowser, true, QStringLiteral("1")),
        FIELD('6', PreferredDate, 3, QStringLiteral("3")),
        FIELD('7', ShowLastViewed, true, QStringLiteral("1")),
        FIELD('8', LastViewed, 12, QStringLiteral("12")),
        FIELD('9', DateControlFormat, 3, QStringLiteral("3")),
        FIELD('!', Calibrated, true, QStringLiteral("1")),
        FIELD('@', CalUOMLI, 1, QStringLiteral("1")),
        FIELD('#', CalLIH, 7, QStringLiteral("7")),
        FIELD('$', CalLIV, 93, QStringLiteral("93")),
        FIELD('%', Logging, 2, QStringLiteral("2")),
        FIELD('^', IUUpdating, 250, QStringLiteral("250")),
        FIELD('*', SugNumSeparator, QStringLiteral("\t"), QStringLiteral("9")),
        FIELD('(', Lang, 3, QStringLiteral("3")),
        FIELD(')', iPathVal, 1, QStringLiteral("1")),
        FIELD('-', ExcelCol, -1, QStringLiteral("-1")),
        FIELD('_', ExcelRows, false, QStringLiteral("0")),
        FIELD('=', ExcelColumns, false, QStringLiteral("0")),
        FIELD('+', ExcelDateStyle, 7, QStringLiteral("7")),
        FIELD('{', SLBackground, QStringLiteral("Light Blue"), QStringLiteral("Light Blue")),
        FIELD('}', SLForeground, QStringLiteral("Navy"), QStringLiteral("Navy")),
        FIELD('|', SLTextSize, QStringLiteral("14"), QStringLiteral("14")),
        FIELD('~', InetAlert, false, QStringLiteral("0")),
        FIELD('&', ScriptKey, QStringLiteral("own key"), QStringLiteral("own key")),
    };
    return list;
}

#undef FIELD

QString flagsPath()
{
    return QFileInfo(PrefFilePath()).dir().filePath(QStringLiteral("quorvan8.dlf"));
}

QByteArray contents(const QString &path)
{
    // A file that cannot be opened gives the same empty result as an empty file, so a test that
    // compares contents should first make sure that there are some.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList lines(const QString &path)
{
    QStringList result = QString::fromUtf8(contents(path)).split(QLatin1Char('\n'));
    // The final newline leaves an empty last piece, which is dropped here; an empty file therefore
    // gives an empty list. Blank lines further up are kept.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

// The setting lines of the preferences file in plain text.
QStringList plainLines()
{
    QStringList result;
    const QStringList all = lines(PrefFilePath());
    for (qsizetype i = 1; i < all.size(); ++i)
        result << unscramble(all.at(i));
    return result;
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // A failed QVERIFY returns from this helper alone: the test is marked as failed, but the
    // caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

void writePrefs(const QStringList &plain)
{
    QString text = kHeader + QLatin1Char('\n');
    for (const QString &line : plain)
        text += scramble(line) + QLatin1Char('\n');
    writeFile(PrefFilePath(), text);
}

void compareAllSettings(const Settings &actual, const Settings &expected)
{
    // The first setting that differs is named and ends the comparison. A setting missing from
    // fields() is not compared, so a new one has to be added there.
    for (const Field &field : fields())
        QVERIFY2(field.get(actual) == field.get(expected), field.name);
}

} // namespace

class tst_Preferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void roundTripsEveryKey_data();
    void roundTripsEveryKey();
    void writesClearHeaderThenScrambledLinesInKeyOrder();
    void leavesOutEmptyLocaleAndBlanksZeroDayNumber();
    void readsValueForms_data();
    void readsValueForms();
    void skipsDamagedLines_data();
    void skipsDamagedLines();
    void readsNothingWithoutOwnHeader_data();
    void readsNothingWithoutOwnHeader();
    void leavesUnreadFileAlone();
    void reportsFailures_data();
    void reportsFailures();
    void downloadFlagsRoundTrip();
    void downloadFlagsByTableName_data();
    void downloadFlagsByTableName();
    void downloadFlagsSkipBadLines();

private:
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<ScopedPrompter> m_prompter;
    // Set by a test that provokes a message; otherwise cleanup fails the test for any message
    // shown.
    bool m_messagesExpected = false;
};

void tst_Preferences::init()
{
    m_env = std::make_unique<TempEnvironment>();
    QVERIFY(m_env->isValid());
    m_prompter = std::make_unique<ScopedPrompter>();
    // WritePrefFile does not create this folder; without it the write fails, as one row of
    // reportsFailures shows.
    m_env->makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Preferences"));
    // These globals outlive a test, so leftovers from the previous row could otherwise decide the
    // result of this one.
    PrefsLoaded = false;
    DataMap.fill(false);
    iPath.clear();
    m_messagesExpected = false;
}

void tst_Preferences::cleanup()
{
    if (!m_messagesExpected)
        QCOMPARE((*m_prompter)->messages(), QStringList());
    m_prompter.reset();
    m_env.reset();
    PrefsLoaded = false;
}

void tst_Preferences::scrambleRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << QString();
    QTest::newRow("setting line") << QStringLiteral("t:OVERWRITE");
    QTest::newRow("colons and backslashes") << QStringLiteral("i:C:\\Users\\Me:x");
    QTest::newRow("accents") << QStringLiteral("n:Québec");
    QTest::newRow("outside the basic plane") << QStringLiteral("x:🎲 dice");
    // 300 characters become 400 in Base64; a line break put into them would fail the printable
    // check and split the setting over two lines.
    QTest::newRow("long") << QString(300, QLatin1Char('z'));
}

// The program's scramble and the one written out above agree in both directions, and the
// scrambled text is printable ASCII.
void tst_Preferences::scrambleRoundTrip()
{
    QFETCH(QString, plain);
    // Encrypt picks its digits at random, so its text cannot be compared with a fixed one; it is
    // decoded in both ways instead.
    const QString line = Encrypt(plain);
    QCOMPARE(Decrypt(line), plain);
    QCOMPARE(unscramble(line), plain);
    // Here the first digit is the smaller one, 0 against 3, so Decrypt has to take the difference
    // without its sign.
    QCOMPARE(Decrypt(scramble(plain, 0, 3)), plain);
    for (const QChar c : line)
        QVERIFY(c.unicode() >= 0x20 && c.unicode() < 0x7F);
}

void tst_Preferences::roundTripsEveryKey_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < fields().size(); ++i)
        QTest::newRow(fields().at(i).name) << i;
}

// All settings away from their defaults at once: each lands on its own line as key:value and
// comes back after a reset to the defaults.
void tst_Preferences::roundTripsEveryKey()
{
    QFETCH(int, index);
    const Field &field = fields().at(index);
    ApplyDefaults();
    const Settings defaults = settings;
    // All settings are changed although the row checks one, so a key that overwrites another
    // setting shows up, and the row's name tells which setting suffered.
    for (const Field &each : fields())
        each.set(settings);
    const Settings written = settings;
    // With a value equal to the default, the comparison at the end would pass even if the key were
    // never read.
    QVERIFY2(field.get(written) != field.get(defaults), "the test value must differ from the default");
    PrefsLoaded = true;

    WritePrefFile();
    QVERIFY(plainLines().contains(QChar(QLatin1Char(field.key)) + QLatin1Char(':') + field.text));

    // Removes the written values from memory, so that what is compared can only come from the
    // file.
    ApplyDefaults();
    ReadPrefFile();
    QCOMPARE(field.get(settings), field.get(written));
}

void tst_Preferences::writesClearHeaderThenScrambledLinesInKeyOrder()
{
    QCOMPARE(PrefFilePath(),
             QDir(m_env->documents()).filePath(QStringLiteral("Quorvane v8 Files/Preferences/quorvan8.prf")));
    ApplyDefaults();
    // The default Locale is empty and would have no line; with it set, the file has 52 settings
    // and the header, 53 lines.
    settings.Locale = QStringLiteral("Ohio");
    // The second write depends on this: while PrefsLoaded is false, a file that exists is left as
    // it is, and first and second would be equal.
    PrefsLoaded = true;

    WritePrefFile();
    const QStringList first = lines(PrefFilePath());
    const QStringList firstPlain = plainLines();
    WritePrefFile();
    const QStringList second = lines(PrefFilePath());

    QCOMPARE(first.size(), 53);
    QCOMPARE(first.first(), kHeader);
    QString keys;
    for (const QString &line : firstPlain) {
        QCOMPARE(line.at(1), QLatin1Char(':'));
        keys += line.at(0);
    }
    QCOMPARE(keys, QStringLiteral("abdefghijklmnpqrstuvwxyz0123456789!@#$%^*()-_=+{}|~&"));
    QVERIFY(firstPlain.contains(QStringLiteral("t:OVERWRITE")));

    // Fresh random digits on every write, the same settings underneath.
    QVERIFY(first != second);
    QCOMPARE(plainLines(), firstPlain);
}

void tst_Preferences::leavesOutEmptyLocaleAndBlanksZeroDayNumber()
{
    ApplyDefaults();
    settings.LastUpdateCheckDate = 0;
    PrefsLoaded = true;
    WritePrefFile();

    const QStringList plain = plainLines();
    QCOMPARE(plain.size(), 51);
    QVERIFY(!std::any_of(plain.begin(), plain.end(), [](const QString &l) { return l.startsWith(u'n'); }));
    QVERIFY(plain.contains(QStringLiteral("w:")));

    // Both are changed to tell the two cases apart: a missing line leaves the value in memory,
    // here Ohio, while the empty value after w: is read as 0 and replaces 77.
    settings.Locale = QStringLiteral("Ohio");
    settings.LastUpdateCheckDate = 77;
    ReadPrefFile();
    QCOMPARE(settings.Locale, QStringLiteral("Ohio"));
    QCOMPARE(settings.LastUpdateCheckDate, 0);
}

void tst_Preferences::readsValueForms_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<Getter>("setting");
    QTest::addColumn<QVariant>("expected");

    const Getter excelCol = [] { return QVariant(int(settings.ExcelCol)); };
    const Getter tipNumber = [] { return QVariant(settings.TipNumber); };
    const Getter separator = [] { return QVariant(settings.SugNumSeparator); };

    QTest::newRow("stored 255 is no shading")
        << QStringList{QStringLiteral("-:255")} << excelCol << QVariant(-1);
    QTest::newRow("shading -1") << QStringList{QStringLiteral("-:-1")} << excelCol << QVariant(-1);
    QTest::newRow("header row flag by number")
        << QStringList{QStringLiteral("_:1.0")} << Getter([] { return QVariant(settings.ExcelRows); })
        << QVariant(true);
    QTest::newRow("line-number column flag by number")
        << QStringList{QStringLiteral("=:1.0")} << Getter([] { return QVariant(settings.ExcelColumns); })
        << QVariant(true);
    // The first line sets the flag and the second has to clear it: if 1.0 were skipped as
    // unreadable, the value would stay true. ExcelRows and ExcelColumns differ, as they take 1.0
    // as true.
    QTest::newRow("other flags true only for 1")
        << QStringList{QStringLiteral("b:1"), QStringLiteral("b:1.0")}
        << Getter([] { return QVariant(settings.ShowTips); }) << QVariant(false);
    QTest::newRow("later line wins") << QStringList{QStringLiteral("a:1"), QStringLiteral("a:2")} << tipNumber
                                     << QVariant(2);
    QTest::newRow("integer from leading number")
        << QStringList{QStringLiteral("a:12abc")} << tipNumber << QVariant(12);
    QTest::newRow("integer not a number is 0")
        << QStringList{QStringLiteral("a:5"), QStringLiteral("a:abc")} << tipNumber << QVariant(0);
    QTest::newRow("fraction truncated") << QStringList{QStringLiteral("a:7.9")} << tipNumber << QVariant(7);
    QTest::newRow("empty day number is 0")
        << QStringList{QStringLiteral("w:5"), QStringLiteral("w:")}
        << Getter([] { return QVariant(settings.LastUpdateCheckDate); }) << QVariant(0);
    QTest::newRow("separator code 9 is a tab")
        << QStringList{QStringLiteral("*:9")} << separator << QVariant(QStringLiteral("\t"));
    // 44 is the code of the comma, so the first line stores a comma, and code 0 must leave it
    // there.
    QTest::newRow("separator code of no character ignored")
        << QStringList{QStringLiteral("*:44"), QStringLiteral("*:0")} << separator
        << QVariant(QStringLiteral(","));
    QTest::newRow("text split at the first colon only")
        << QStringList{QStringLiteral("i:C:\\a:b")}
        << Getter([] { return QVariant(settings.DefaultFileLoc); }) << QVariant(QStringLiteral("C:\\a:b"));
    QTest::newRow("site 1 is the mirror")
        << QStringList{QStringLiteral("):1")} << Getter([] { return QVariant(iPath); })
        << QVariant(QStringLiteral("http://") + DataServiceMirrorHost + QStringLiteral("/remacc/"));
    // init has cleared iPath, so the address can only have been set by ReadPrefFile, which does so
    // even when the file has no line for it.
    QTest::newRow("without the site line, iPath still follows it")
        << QStringList{} << Getter([] { return QVariant(iPath); })
        << QVariant(QStringLiteral("http://") + DataServicePrimaryHost + QStringLiteral("/remacc/"));
}

void tst_Preferences::readsValueForms()
{
    QFETCH(QStringList, file);
    QFETCH(Getter, setting);
    QFETCH(QVariant, expected);
    writePrefs(file);
    ReadPrefFile();
    QVERIFY(PrefsLoaded);
    QCOMPARE(setting(), expected);
}

void tst_Preferences::skipsDamagedLines_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::newRow("not Base64") << QStringLiteral("!!not*base64!!");
    QTest::newRow("no colon") << scramble(QStringLiteral("a99"));
    QTest::newRow("unknown key") << scramble(QStringLiteral("c:99"));
    QTest::newRow("key of two characters") << scramble(QStringLiteral("ab:99"));
    QTest::newRow("empty line") << QString();
    QTest::newRow("clear text") << QStringLiteral("a:99");
}

void tst_Preferences::skipsDamagedLines()
{
    QFETCH(QString, damaged);
    ApplyDefaults();
    const Settings before = settings;
    // The damaged line stands between two good ones: v:4 shows that reading got that far, and 1:6
    // that it went on afterwards.
    writeFile(PrefFilePath(), kHeader + QLatin1Char('\n') + scramble(QStringLiteral("v:4")) +
                                  QLatin1Char('\n') + damaged + QLatin1Char('\n') +
                                  scramble(QStringLiteral("1:6")) + QLatin1Char('\n'));
    ReadPrefFile();
    QVERIFY(PrefsLoaded);
    QCOMPARE(settings.UpdateCheckInterval, 4);
    QCOMPARE(settings.FirstDay, 6);
    // The two good values are put back, so the comparison of all settings shows that the damaged
    // line changed nothing else.
    settings.UpdateCheckInterval = before.UpdateCheckInterval;
    settings.FirstDay = before.FirstDay;
    compareAllSettings(settings, before);
}

void tst_Preferences::readsNothingWithoutOwnHeader_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("text");
    QTest::newRow("no file") << false << QString();
    QTest::newRow("empty file") << true << QString();
    // The a:12 line is well formed; only the header keeps it from being read.
    QTest::newRow("other header") << true
                                  << (QStringLiteral("Quorvane v7 Preferences File\n") +
                                      scramble(QStringLiteral("a:12")) + QLatin1Char('\n'));
}

// The start-up values stay, and the write that follows makes a proper file.
void tst_Preferences::readsNothingWithoutOwnHeader()
{
    QFETCH(bool, exists);
    QFETCH(QString, text);
    if (exists)
        writeFile(PrefFilePath(), text);
    ApplyDefaults();
    const Settings before = settings;

    ReadPrefFile();
    compareAllSettings(settings, before);
    // Having nothing to read still counts as loaded, and only so may the write below replace the
    // empty or foreign file.
    QVERIFY(PrefsLoaded);

    WritePrefFile();
    QCOMPARE(lines(PrefFilePath()).value(0), kHeader);
    QCOMPARE(plainLines().size(), 51);
}

// A start-up that failed before reading must not replace the stored files with defaults;
// without stored files there is nothing to protect.
void tst_Preferences::leavesUnreadFileAlone()
{
    ApplyDefaults();
    WritePrefFile();
    QVERIFY(QFile::exists(PrefFilePath()));
    QVERIFY(QFile::exists(flagsPath()));

    // Both files now differ from what the program holds, so an overwrite would be seen.
    // PrefsLoaded is still false, as WritePrefFile does not set it.
    writePrefs({QStringLiteral("a:12")});
    writeFile(flagsPath(), kFlagsHeader + QStringLiteral("\n007\n"));
    const QByteArray storedPrefs = contents(PrefFilePath());
    const QByteArray storedFlags = contents(flagsPath());
    WritePrefFile();
    QCOMPARE(contents(PrefFilePath()), storedPrefs);
    QCOMPARE(contents(flagsPath()), storedFlags);

    // Once the files have been read the same write goes through, shown by a:13 in place of a:12.
    ReadPrefFile();
    QCOMPARE(settings.TipNumber, 12);
    QVERIFY(DataMap[7]);
    settings.TipNumber = 13;
    WritePrefFile();
    QVERIFY(plainLines().contains(QStringLiteral("a:13")));
}

void tst_Preferences::reportsFailures_data()
{
    QTest::addColumn<bool>("reading");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("what"); // followed by the file's name and the system's reason
    QTest::newRow("file that cannot be opened")
        << true << false << QStringLiteral("1B2")
        << QStringLiteral("The preferences file \"%1\" could not be opened: ");
    QTest::newRow("no Preferences folder")
        << false << false << QStringLiteral("0A6")
        << QStringLiteral("The preferences could not be saved to \"%1\": ");
    QTest::newRow("full disk") << false << true << QStringLiteral("0A6")
                               << QStringLiteral("The preferences could not be saved to \"%1\": ");
}

void tst_Preferences::reportsFailures()
{
    QFETCH(bool, reading);
    QFETCH(bool, fullDisk);
    QFETCH(QString, module);
    QFETCH(QString, what);
    // Set before the first check, so that cleanup raises no second failure if a check here ends
    // the test early.
    m_messagesExpected = true;
    if (reading) {
        QVERIFY(QDir().mkpath(PrefFilePath())); // a folder where the file belongs
        ReadPrefFile();
        QVERIFY(!PrefsLoaded);
    } else if (fullDisk) {
        PrefsLoaded = true;
        WritePrefFile();
        const QByteArray before = contents(PrefFilePath());
        QVERIFY(!before.isEmpty());
        settings.TipNumber += 1;
        {
            // The object lives for the failing write only. That write must neither cut nor replace
            // the stored file, whose bytes are compared after the block.
            FileSizeLimit full(16);
            QVERIFY(full.isActive());
            WritePrefFile();
        }
        QCOMPARE(contents(PrefFilePath()), before);
    } else {
        QVERIFY(QDir(QFileInfo(PrefFilePath()).path()).removeRecursively());
        PrefsLoaded = true;
        WritePrefFile();
        QVERIFY(!QFile::exists(PrefFilePath()));
    }
    const QStringList messages = (*m_prompter)->messages();
    // Exactly one message, although the flags file belongs in the same folder and is written by
    // the same call.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("in module '") + module + QLatin1Char('\'')),
             qPrintable(messages.first()));
    const QString named = what.arg(QDir::toNativeSeparators(PrefFilePath()));
    QVERIFY2(messages.first().startsWith(named), qPrintable(messages.first()));
    // The reason follows: a sentence of its own, not an empty one, and the system's own.
    QVERIFY2(messages.first().mid(named.size()).indexOf(QLatin1Char('.')) > 2, qPrintable(messages.first()));
    QVERIFY2(!messages.first().contains(QStringLiteral("Unknown error")), qPrintable(messages.first()));
    if (fullDisk)
        QVERIFY2(messages.first().mid(named.size()).startsWith(FileSizeLimit::reason()),
                 qPrintable(messages.first()));
}

void tst_Preferences::downloadFlagsRoundTrip()
{
    ApplyDefaults();
    for (const char *table : {"D000", "D007", "D999"})
        FlagLottery(QString::fromLatin1(table));
    const auto written = DataMap;
    PrefsLoaded = true;
    WritePrefFile();
    // The flags file is plain text: numbers in rising order, padded to three digits, so 7 becomes
    // 007.
    QCOMPARE(contents(flagsPath()), QByteArray("Quorvane v8 Download Flags\n000\n007\n999\n"));

    ApplyDefaults();
    QVERIFY(std::none_of(DataMap.begin(), DataMap.end(), [](bool flag) { return flag; }));
    ReadPrefFile();
    QVERIFY(DataMap == written);
    QVERIFY(IsFlagged(QStringLiteral("D007")));
    QVERIFY(!IsFlagged(QStringLiteral("D008")));
}

// A flag belongs to the table number after the name's first letter; a name without one of
// 0 to 999 there has no flag and sets none.
void tst_Preferences::downloadFlagsByTableName_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("number"); // -1: none
    QTest::newRow("D007") << "D007" << 7;
    QTest::newRow("D101") << "D101" << 101;
    QTest::newRow("D000") << "D000" << 0;
    QTest::newRow("D999") << "D999" << 999;
    QTest::newRow("four digits") << "D1000" << -1;
    QTest::newRow("letter alone") << "D" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters") << "DUS" << -1;
    QTest::newRow("letter among digits") << "D0x7" << -1;
    QTest::newRow("sign") << "D-1" << -1;
}

void tst_Preferences::downloadFlagsByTableName()
{
    QFETCH(QString, table);
    QFETCH(int, number);
    ApplyDefaults();
    QVERIFY(!IsFlagged(table));
    FlagLottery(table);
    QCOMPARE(IsFlagged(table), number >= 0);
    // The count catches a flag set at a wrong index, and for a name without a number it proves
    // that nothing was set at all.
    QCOMPARE(std::count(DataMap.begin(), DataMap.end(), true), number >= 0 ? 1 : 0);
    if (number >= 0)
        QVERIFY(DataMap[std::size_t(number)]);
}

void tst_Preferences::downloadFlagsSkipBadLines()
{
    // Of these, abc, 1000, -1 and the blank line are passed over, while 42 is accepted with spaces
    // around it and 12 without padding. There is no preferences file in this test, so the flags
    // are read independently of it.
    writeFile(flagsPath(), kFlagsHeader + QStringLiteral("\n007\nabc\n1000\n-1\n\n 42 \n12\n"));
    // Set beforehand and absent from the file: it has to be gone afterwards, since reading
    // replaces the flags and does not add to them.
    DataMap[500] = true;
    ReadPrefFile();
    QList<int> set;
    for (int i = 0; i < int(DataMap.size()); ++i) {
        if (DataMap[std::size_t(i)])
            set << i;
    }
    QCOMPARE(set, (QList<int>{7, 12, 42}));
}

// Settings and files need no GUI, so a core application is enough. The moc output is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Preferences)
#include "tst_preferences.moc"
