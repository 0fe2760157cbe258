/*
 * Checks the text format of playslip definition files, from the exact lines written to what the
 * reader accepts, skips or refuses. Most tests go through memory: written turns a definition into
 * bytes, readInto takes bytes back into a definition, and withBody puts a valid header over a few
 * hand-written lines. The reader works from top to bottom, so an A27 line decides whether the O
 * lines after it count. Later tests save real files, look them up by lottery ID in the user's and
 * the application's folders, and convert typed numbers to and from their stored form.
 */
#include "playslips/PlayslipFile.h"

#include "support/FailingDevice.h"
#include "support/TempEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using Def = PlayslipDefinition;

// A bonus lottery's slip in millimetres, with its lists filled.
Def sampleDefinition(int specialMarks = 2, int overrides = 3, bool useOverride = true)
{
    Def d;
    d.lotteryName = QStringLiteral("Mega Sample 6/49");
    d.written = QDateTime(QDate(2026, 3, 14), QTime(9, 5));
    static const char *const values[] = {"0",    "190.5", "82.55", "5",  "2",  "2",  "37.5", "40",  "12.5", "10.25",
                                "14",   "60",    "2.5",   "4",  "5",  "1",  "4",    "3.2", "4.75", "7",
                                "7",    "0",     "3",     "3",  "5",  "2",  "1",    "1",   "3"};
    // The position in the array is the key, so the array needs a value for each key below
    // SettingCount. A new setting needs a new value in its place.
    for (int key = 0; key < Def::SettingCount; ++key)
        d.setSetting(key, QString::fromLatin1(values[key]));
    // Comes after the loop because the array already holds a value for this key, which the
    // argument has to replace.
    d.setSetting(Def::UseOverride, useOverride ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 0; i < specialMarks; ++i)
        d.specialMarks.append({QStringLiteral("Quick Pick %1").arg(i), QStringLiteral("1%1.50").arg(i), QStringLiteral(".75")});
    for (int i = 0; i < overrides; ++i)
        d.overrides.append({QStringLiteral("1-0-%1").arg(i + 1), QStringLiteral("Board 1, number %1").arg(i + 1),
                            QStringLiteral("%1.00").arg(24 + i), QStringLiteral("88.50")});
    return d;
}

// A failed write only warns here and returns whatever reached the buffer, so tests of refusals
// call write themselves.
QByteArray written(const Def &d)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PlayslipFile file;
    if (!file.write(buffer, d))
        qWarning() << file.errorString();
    return buffer.data();
}

// Reads into the caller's definition and not into a fresh one, which lets a test fill it
// beforehand and see what reading replaces and what it leaves.
bool readInto(const QByteArray &bytes, Def &d, QString *error = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    PlayslipFile file;
    const bool ok = file.read(buffer, d);
    if (error)
        *error = file.errorString();
    return ok;
}

QByteArray withBody(const QByteArray &body)
{
    return "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Sample\n" + body;
}

} // namespace

class TestPlayslipFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writeThenRead_data()
    {
        QTest::addColumn<int>("specialMarks");
        QTest::addColumn<int>("overrides");
        QTest::newRow("a few of each") << 2 << 3;
        QTest::newRow("no lists") << 0 << 0;
        // Entry numbers are padded to three digits but may grow: 1002 special marks run to S1001
        // and 1205 overrides to O1204, and none may be lost on the way back.
        QTest::newRow("past entry number 999") << 1002 << 1205;
    }

    void writeThenRead()
    {
        QFETCH(int, specialMarks);
        QFETCH(int, overrides);
        // The override box is on by default in the sample. With it off the overrides would not be
        // written, and the last comparison would fail.
        const Def original = sampleDefinition(specialMarks, overrides);
        Def back;
        QVERIFY(readInto(written(original), back));
        QCOMPARE(back.lotteryName, original.lotteryName);
        for (int key = 0; key < Def::SettingCount; ++key)
            QCOMPARE(back.setting(key), original.setting(key));
        QCOMPARE(back.specialMarks, original.specialMarks);
        QCOMPARE(back.overrides, original.overrides);
    }

    void writtenLines()
    {
        // Three header lines come first, so setting An is at index n + 3: A5 at 8, A14 at 17 and
        // A28 at 31. The eleven special marks fill 32 to 42, and the empty piece after the last
        // line end makes 44.
        Def d = sampleDefinition(11, 3, false);
        const QStringList lines = QString::fromUtf8(written(d)).split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("// QUORVANE V8 PLAYSLIP DEFINITION FILE"));
        QCOMPARE(lines.at(1), QStringLiteral("// Mega Sample 6/49"));
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("// 2026-03-14\t")), qPrintable(lines.at(2)));
        QCOMPARE(lines.at(3), QStringLiteral("A0:0\t// UOM = mm"));
        QCOMPARE(lines.at(4), QStringLiteral("A1:190.5\t// playslip horizontal width"));
        QCOMPARE(lines.at(8), QStringLiteral("A5:2\t// Right to left, then top to bottom"));
        QCOMPARE(lines.at(17), QStringLiteral("A14:5\t// Tick/Checkmark"));
        QCOMPARE(lines.at(18), QStringLiteral("A15:1\t// Blue"));
        QCOMPARE(lines.at(30), QStringLiteral("A27:0\t// Do not use override"));
        QCOMPARE(lines.at(31), QStringLiteral("A28:3"));
        QCOMPARE(lines.at(32), QStringLiteral("S000:Quick Pick 0\t10.50\t.75\t// Special mark 0"));
        QCOMPARE(lines.at(42), QStringLiteral("S010:Quick Pick 10\t110.50\t.75\t// Special mark 10"));
        // With the override box off the list is kept out of the file, and the file ends
        // with its last line's line end.
        QCOMPARE(lines.size(), 44);
        QCOMPARE(lines.last(), QString());

        d.specialMarks.clear();
        const QByteArray bare = written(d);
        // No list leaves a trace when it is empty or switched off: the three overrides are still
        // in the definition, yet A28 is the last line.
        QVERIFY(bare.endsWith("A28:3\n"));
    }

    void valueReading_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("TAB before the comment") << QByteArray("A14:5\t// Tick/Checkmark\n") << int(Def::Shape) << "5";
        // Once the comment is cut off, blanks and TABs left behind the value go too, so "190.5  \t
        // " is stored as "190.5".
        QTest::newRow("extra blanks before the comment")
            << QByteArray("A1:190.5  \t  // width\n") << int(Def::SlipWidth) << "190.5";
        QTest::newRow("comment right after the value") << QByteArray("A3:4// boards\n") << int(Def::BoardsAcross) << "4";
        // The whole number before the colon names the key. A10:7 sets key 10, and the A1 line
        // after it must not touch that value.
        QTest::newRow("A1 is not A10") << QByteArray("A10:7\nA1:3\n") << int(Def::FirstBonusMarkHor) << "7";
        // Both lines end in CR LF, and the CR must not stay in the value: the result is "2", not
        // "2\r".
        QTest::newRow("later line wins") << QByteArray("A2:1\r\nA2:2\r\n") << int(Def::SlipHeight) << "2";
        QTest::newRow("blanks around the line") << QByteArray("   A9:10.25\t// m   \n") << int(Def::FirstMarkVer)
                                                << "10.25";
        QTest::newRow("A01 is no key") << QByteArray("A01:9\n") << int(Def::SlipWidth) << "kept";
    }

    void valueReading()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, key);
        QFETCH(QString, value);
        Def d;
        // A value set beforehand tells a skipped line from a read one. For A01:9 it stays "kept"
        // while reading still succeeds, so an unknown key is passed over and is no error.
        d.setSetting(key, QStringLiteral("kept"));
        QVERIFY(readInto(withBody(body), d));
        QCOMPARE(d.setting(key).value_or(QString()), value);
    }

    void overrideLinesFollowA27_data()
    {
        QTest::addColumn<bool>("onBefore");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        const QByteArray o1 = "O000:1-0-1\tBoard 1, number 1\t24.00\t88.50\t// Override mark\n";
        const QByteArray o2 = "O001:1-0-2\tBoard 1, number 2\t27.20\t88.50\t// Override mark\n";
        QTest::newRow("after A27:1") << false << "A27:1\t// Use override\n" + o1 + o2 << QStringList{QStringLiteral("1-0-1"), QStringLiteral("1-0-2")};
        // The value is compared as a number: 1.0 switches the override on just as 1 does.
        QTest::newRow("A27 as 1.0") << false << "A27:1.0\n" + o1 << QStringList{QStringLiteral("1-0-1")};
        QTest::newRow("after A27:0") << true << "A27:0\t// Do not use override\n" + o1 << QStringList{};
        // The box starts off, so the first O line is dropped when it is reached. A27:1 then
        // switches it on for the second line only and does not bring the first back.
        QTest::newRow("before A27:1") << false << o1 + "A27:1\n" + o2 << QStringList{QStringLiteral("1-0-2")};
        // Without an A27 line the setting the definition had before reading still decides.
        QTest::newRow("no A27, box was on") << true << o1 << QStringList{QStringLiteral("1-0-1")};
    }

    void overrideLinesFollowA27()
    {
        QFETCH(bool, onBefore);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        Def d;
        d.setSetting(Def::UseOverride, onBefore ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(readInto(withBody(body), d));
        QStringList got;
        for (const OverrideMark &mark : d.overrides)
            got << mark.id;
        QCOMPARE(got, ids);
    }

    void entryFields()
    {
        Def d;
        // A successful read replaces the list, so this mark must not be among the expected ones.
        d.specialMarks.append({QStringLiteral("stale"), {}, {}});
        // S001 has no positions and gets empty ones, and S00 is skipped for having only two
        // digits. S1000 comes third in the list: entries are added in file order, and their number
        // is not used as a position.
        QVERIFY(readInto(withBody("S000:Quick Pick\t12.50\t30.00\t// Special mark 0\n"
                                  "S001:Name only\t// Special mark 1\n"
                                  "S00:too short\t1\t2\n"
                                  "S1000:Power Play\t1\t2\t// Special mark 1000\n"),
                         d));
        const QList<SpecialMark> expected = {{QStringLiteral("Quick Pick"), QStringLiteral("12.50"), QStringLiteral("30.00")},
                                             {QStringLiteral("Name only"), {}, {}},
                                             {QStringLiteral("Power Play"), QStringLiteral("1"), QStringLiteral("2")}};
        QCOMPARE(d.specialMarks, expected);
    }

    void refusedFirstLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The first line must match to the last character. Blanks are dropped around the lines of
        // the body, but a single one at the end here refuses the file.
        QTest::newRow("trailing blank") << QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE \n// x\nA1:5\n");
        QTest::newRow("previous version") << QByteArray("// QUORVANE V7 PLAYSLIP DEFINITION FILE\nA1:5\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header not first") << QByteArray("\n// QUORVANE V8 PLAYSLIP DEFINITION FILE\nA1:5\n");
    }

    void refusedFirstLine()
    {
        QFETCH(QByteArray, bytes);
        Def d;
        d.specialMarks.append({QStringLiteral("kept"), {}, {}});
        QString error;
        QVERIFY(!readInto(bytes, d, &error));
        QVERIFY(!error.isEmpty());
        // A refused file must leave the definition as it was: the old mark is still there, and the
        // A1:5 in three of the rows has not set the width.
        QCOMPARE(d.specialMarks.size(), 1);
        QVERIFY(!d.setting(Def::SlipWidth));
    }

    void failingDeviceIsNoSuccess()
    {
        // The bytes given to the device are a valid definition, so reading may fail only because
        // of the device itself.
        FailingDevice device(withBody("A1:5\n"));
        Def d;
        PlayslipFile file;
        QVERIFY(!file.read(device, d));
    }

    // A TAB separates the fields of an entry, "//" starts the comment and a line end closes the
    // entry. Text with one of these would come back cut short or split, so writing it is refused.
    void unwritableEntriesRefused_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("text");
        QTest::newRow("TAB in a special mark's name") << 0 << "Quick\tPick";
        QTest::newRow("// in a special mark's position") << 1 << "1//2";
        QTest::newRow("line end in an override's name") << 2 << "Board\n1";
        QTest::newRow("// in a setting") << 3 << "12//5";
    }

    void unwritableEntriesRefused()
    {
        QFETCH(int, where);
        QFETCH(QString, text);
        // The defaults of two special marks and three overrides are needed here, as the cases
        // below change specialMarks[1] and overrides[2].
        Def d = sampleDefinition();
        if (where == 0)
            d.specialMarks[1].name = text;
        else if (where == 1)
            d.specialMarks[0].h = text;
        else if (where == 2)
            d.overrides[2].name = text;
        else
            d.setSetting(Def::MarkWidth, text);

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PlayslipFile file;
        QVERIFY(!file.write(buffer, d));
        QVERIFY(!file.errorString().isEmpty());
        // Nothing may be written, not even the header, although the faulty entry sits far down in
        // the file. The whole definition is therefore checked before the first byte goes out.
        QVERIFY(buffer.data().isEmpty());
    }

    void failedSaveKeepsPreviousFile()
    {
        TempEnvironment env;
        const QString folder = env.makeFolder(QStringLiteral("slips"));
        const QString path = folder + QStringLiteral("/PB.dat");
        PlayslipFile file;
        QVERIFY2(file.save(path, sampleDefinition()), qPrintable(file.errorString()));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray good = saved.readAll();
        saved.close();

        // The bad name is in the last of four marks, so a save that wrote straight into the file
        // would already have replaced the good contents.
        Def bad = sampleDefinition(4);
        bad.specialMarks[3].name = QStringLiteral("a//b");
        QVERIFY(!file.save(path, bad));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), good);
        saved.close();
        // PB.dat must be alone in the folder, so a refused save leaves no half-written or
        // temporary file beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("PB.dat")});

        // A missing folder is not created. The save fails, and the message names the path.
        QVERIFY(!file.save(folder + QStringLiteral("/missing/PB.dat"), sampleDefinition()));
        QVERIFY(file.errorString().contains(QStringLiteral("missing")));
    }

    // An accepted ID becomes the file name with .dat added. One that could lead to another folder
    // or make an awkward name gives an empty name and is not repaired.
    void lotIdsAsFileNames_data()
    {
        QTest::addColumn<QString>("lotId");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << "US_PB" << "US_PB.dat";
        QTest::newRow("with a hyphen") << "UK-LOTTO" << "UK-LOTTO.dat";
        QTest::newRow("parent folder") << "../PB" << "";
        QTest::newRow("slash") << "a/b" << "";
        QTest::newRow("backslash") << "a\\b" << "";
        QTest::newRow("control character") << "PB\n" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank at the end") << "PB " << "";
    }

    void lotIdsAsFileNames()
    {
        QFETCH(QString, lotId);
        QFETCH(QString, fileName);
        QCOMPARE(PlayslipFiles::fileName(lotId), fileName);
        QCOMPARE(PlayslipFiles::userPath(lotId).isEmpty(), fileName.isEmpty());
        // Empty is expected for the two accepted IDs as well, so neither US_PB.dat nor
        // UK-LOTTO.dat may be in the searched folders when this runs.
        QCOMPARE(PlayslipFiles::find(lotId), QString());
    }

    void usersCopyFoundFirst()
    {
        TempEnvironment env;
        // makeFile takes a path below the environment's root, so the application folder's path is
        // made relative first. The content "x" is enough for finding the file, but it is no
        // definition.
        const QString shipped = env.makeFile(
            QDir(env.root()).relativeFilePath(env.appFolder() + QStringLiteral("/Lottery Playslip Files/PB.dat")), "x");
        QCOMPARE(PlayslipFiles::applicationPath(QStringLiteral("PB")), shipped);
        QCOMPARE(PlayslipFiles::find(QStringLiteral("PB")), shipped);

        QString error;
        QVERIFY(PlayslipFiles::saveUserCopy(QStringLiteral("../PB"), sampleDefinition(), error).isEmpty());
        QVERIFY(error.contains(QStringLiteral("../PB")));
        // The user's folder has to be there before the good save, as saving into a missing folder
        // fails.
        QVERIFY(QDir().mkpath(PlayslipFiles::userFolder()));
        const QString path = PlayslipFiles::saveUserCopy(QStringLiteral("PB"), sampleDefinition(), error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        QCOMPARE(path, QDir(env.documents()).filePath(QStringLiteral("Quorvane v8 Files/Playslip Files/PB.dat")));
        // Both folders now hold PB.dat and the user's copy wins. Before the save the same call
        // gave the shipped one.
        QCOMPARE(PlayslipFiles::find(QStringLiteral("PB")), path);

        Def back;
        PlayslipFile file;
        QVERIFY(file.load(path, back));
        QCOMPARE(back.specialMarks, sampleDefinition().specialMarks);
        // The shipped file exists but holds only "x", so loading fails on its contents. The next
        // load fails because there is no file at all.
        QVERIFY(!file.load(shipped, back));
        QVERIFY(!file.load(path + QStringLiteral(".gone"), back));
        QVERIFY(file.errorString().contains(QStringLiteral("PB.dat.gone")));

        QCOMPARE(PlayslipFiles::savedMessage(QStringLiteral("Sample 6/49"), path),
                 QStringLiteral("Your playslip settings for \"Sample 6/49\" has been saved under filename \"PB.dat\"\n\n"
                                "Path: \"") + QDir::toNativeSeparators(path) + QLatin1Char('"'));
    }

    void numberForms_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QString>("fixedMm");
        QTest::addColumn<QString>("fixedIn");
        // Typed text is kept with all its digits and rounded only for display: 12.34567 shows as
        // 12.35 with two decimals for millimetres and as 12.346 with three for inches.
        QTest::newRow("point") << "C" << "12.34567" << "12.34567" << "12.35" << "12.346";
        // The comma is read by the locale but stored as a point, and the closing zero goes:
        // "190,50" is kept as "190.5" and shown again as "190,50".
        QTest::newRow("decimal comma") << "de_DE" << "190,50" << "190.5" << "190,50" << "190,500";
        // Text that is no number becomes 0, just like an empty field, so the stored form can
        // always be read as a number.
        QTest::newRow("no number") << "C" << "abc" << "0" << "0.00" << "0.000";
        QTest::newRow("empty") << "C" << "" << "0" << "0.00" << "0.000";
        QTest::newRow("negative") << "C" << "-10" << "-10" << "-10.00" << "-10.000";
    }

    void numberForms()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, converted);
        QFETCH(QString, fixedMm);
        QFETCH(QString, fixedIn);
        const QLocale l(locale);
        // The locale is needed on the way in and on the way out, while the stored text between
        // them does not depend on it. That keeps a file readable under another locale.
        const QString stored = PlayslipFile::convert(typed, l);
        QCOMPARE(stored, converted);
        QCOMPARE(PlayslipFile::fix(stored, true, l), fixedMm);
        QCOMPARE(PlayslipFile::fix(stored, false, l), fixedIn);
    }
};

QTEST_GUILESS_MAIN(TestPlayslipFile)
#include "tst_playslipfile.moc"
