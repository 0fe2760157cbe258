/*
 * Checks how playslip definition files are recognised, listed and copied out for the user. The
 * tests that touch the disk build their folders in a TempEnvironment, fill them with small
 * definition texts and compare what scan, ProcessPS and copyTo report with what was put there. An
 * entry's text is made from the header lines and the file name, so the settings below the header
 * play no part here. No state is shared between the tests, and each can run alone.
 */
#include "playslips/PlayslipExport.h"
#include "playslips/PlayslipFile.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray definitionText(const char *lottery, const char *saved)
{
    return QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// ") + lottery + "\n// " + saved +
           "\nA0:0\t// UOM = mm\n";
}

} // namespace

// QtTest runs each private slot as a test of its own and calls a slot once per row of the slot
// with the same name plus "_data".
class TestPlayslipExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A name qualifies with exactly four characters before the extension and with .dat in small
    // letters or capitals: L001.dat and ABCD.DAT pass, 12345.dat and ABC.dat do not.
    void qualifies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("qualifies");
        QTest::newRow("L001.dat") << u"L001.dat"_s << true;
        QTest::newRow("capitals") << u"ABCD.DAT"_s << true;
        QTest::newRow("stem of five") << u"12345.dat"_s << false;
        QTest::newRow("stem of three") << u"ABC.dat"_s << false;
        QTest::newRow("other extension") << u"L001.txt"_s << false;
    }
    void qualifies()
    {
        QFETCH(QString, name);
        QFETCH(bool, qualifies);
        QCOMPARE(PlayslipExport::qualifies(name), qualifies);
    }

    // Both folders are listed, sorted, the user's entries marked "*"; files of other names,
    // old headers and unreadable files are left out.
    void scan()
    {
        TempEnvironment env;
        const QString user = env.makeFolder(u"user"_s);
        const QString app = env.makeFolder(u"app"_s);
        env.makeFile(u"user/L002.dat"_s, definitionText("Zeta Lotto", "2026-02-01\t10:00"));
        env.makeFile(u"user/L001.dat"_s, definitionText("Alpha", "2026-01-01\t09:00"));
        // L001.dat is in both folders. Neither copy hides the other, and as their texts first
        // differ in the date, 2025-12-31 sorts before 2026-01-01.
        env.makeFile(u"app/L001.dat"_s, definitionText("Alpha", "2025-12-31\t08:00"));
        // With the header line alone the file still counts as a definition. Name and date come out
        // empty, which gives " (EMPT.dat), ", and the leading blank sorts it ahead of the letters.
        env.makeFile(u"app/EMPT.dat"_s, "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n");
        env.makeFile(u"app/L003.dat"_s, "// QUORVANE V7 PLAYSLIP DEFINITION FILE\n// Old\n// x\n");
        env.makeFile(u"app/L0004.dat"_s, definitionText("Too long", "x"));
        env.makeFile(u"app/L05.dat"_s, definitionText("Too short", "x"));
        // A folder whose name qualifies must not turn up as a playslip file.
        QVERIFY(QDir(app).mkdir(u"DIRS.dat"_s));

        QStringList read;
        const PlayslipExport::ScanResult result =
            PlayslipExport::scan(user, app, [&read](const QString &name) { read.append(name); });
        QStringList texts;
        for (const PlayslipExportEntry &entry : result.entries)
            texts.append(entry.text);
        QCOMPARE(texts, QStringList({u" (EMPT.dat), "_s, u"Alpha (L001.dat), 2025-12-31\t08:00"_s,
                                     u"Alpha (L001.dat), 2026-01-01\t09:00*"_s,
                                     u"Zeta Lotto (L002.dat), 2026-02-01\t10:00*"_s}));
        QVERIFY(result.userDefined);
        // Sorting mixes the two folders, so each entry has to carry its own folder for path() to
        // find the right one of the two L001.dat files.
        QCOMPARE(result.entries.at(1).path(), QDir(app).filePath(u"L001.dat"_s));
        QCOMPARE(result.entries.at(2).path(), QDir(user).filePath(u"L001.dat"_s));
        QVERIFY(read.contains(u"L003.dat"_s)); // shown while read, though not listed
        QVERIFY(!read.contains(u"L0004.dat"_s));

        // A user folder that does not exist is no error. Only the application's EMPT.dat and
        // L001.dat remain, hence two entries.
        const PlayslipExport::ScanResult appOnly = PlayslipExport::scan(env.root() + u"/missing"_s, app);
        QVERIFY(!appOnly.userDefined);
        QCOMPARE(appOnly.entries.size(), 2);
    }

    // A header line past the limit makes the file unreadable, with the line named; the
    // longest line taken still makes its entry.
    void headerLineLimit_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("entry"); // empty: refused
        QTest::addColumn<QString>("error");
        // The "// " in front of the name counts towards the limit. With 1024 allowed, 1021 letters
        // and these 3 characters just fit, and one more N makes 1025.
        const QByteArray longest(PlayslipExport::HeaderLineLimit - 3, 'N');
        QTest::newRow("longest name")
            << definitionText(longest.constData(), "2026-01-01")
            << QString::fromLatin1(longest) + u" (L001.dat), 2026-01-01"_s << QString();
        QTest::newRow("name too long") << definitionText((longest + "N").constData(), "2026-01-01")
                                       << QString() << u"line 2 is longer than 1024 characters"_s;
        // No line end follows the five million digits, so the refusal has to come from the limit
        // and not from a line end found later.
        QTest::newRow("date line without end")
            << "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Alpha\n// " + QByteArray(5000000, '2')
            << QString() << u"line 3 is longer than 1024 characters"_s;
        // A first line that is not the header is no definition, however long.
        QTest::newRow("first line too long")
            << "// QUORVANE V8 PLAYSLIP DEFINITION FILE" + QByteArray(2000, ' ') << QString() << QString();
    }
    void headerLineLimit()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, entry);
        QFETCH(QString, error);
        TempEnvironment env;
        const QString path = env.makeFile(u"L001.dat"_s, contents);
        QString reason;
        // There are three outcomes: an entry text for a definition, an empty text for a file that
        // is no definition, and no value, with a reason, for a file that cannot be read.
        const std::optional<QString> read = PlayslipExport::ProcessPS(path, &reason);
        QCOMPARE(read.has_value(), error.isEmpty());
        QCOMPARE(read.value_or(QString()), entry);
        QCOMPARE(reason, error);
        if (error.isEmpty())
            return;
        // Only refused rows get here. The same file seen through scan must move from the entries
        // to the unreadable list, with its path in front of the reason.
        const PlayslipExport::ScanResult scanned = PlayslipExport::scan(env.root(), QString());
        QVERIFY(scanned.entries.isEmpty());
        QCOMPARE(scanned.unreadable, QStringList{path + u" cannot be read: "_s + error});
    }

    void foundText()
    {
        QCOMPARE(PlayslipExport::foundText(0), u"0 playslip settings found."_s);
        QCOMPARE(PlayslipExport::foundText(1), u"1 playslip settings found."_s);
    }

    // A copy counts only when it is on the Desktop; a file there already is kept unless the
    // user chose to replace it, and a failed copy is never reported as copied.
    void copyToDesktop()
    {
        TempEnvironment env;
        const QString desktop = env.makeFolder(u"desk"_s);
        env.makeFile(u"user/L001.dat"_s, definitionText("Alpha", "x"));
        const PlayslipExportEntry entry{u"Alpha (L001.dat), x*"_s, u"L001.dat"_s, env.root() + u"/user"_s,
                                        true};
        QString error;
        QCOMPARE(PlayslipExport::copyTo(entry, desktop, false, &error), PlayslipExport::CopyResult::Copied);
        QFile copy(desktop + u"/L001.dat"_s);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), definitionText("Alpha", "x"));
        copy.close();

        // Different bytes go over the first copy, so the next checks can tell a kept file from a
        // replaced one.
        env.makeFile(u"desk/L001.dat"_s, "mine\n");
        QCOMPARE(PlayslipExport::copyTo(entry, desktop, false, &error), PlayslipExport::CopyResult::Exists);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("mine\n"));
        copy.close();
        QCOMPARE(PlayslipExport::copyTo(entry, desktop, true, &error), PlayslipExport::CopyResult::Copied);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), definitionText("Alpha", "x"));

        QCOMPARE(PlayslipExport::copyTo(entry, env.root() + u"/no desktop"_s, false, &error),
                 PlayslipExport::CopyResult::Failed);
        QVERIFY(!error.isEmpty());
        // L009.dat was never made, while the desktop folder exists and holds no such name, so this
        // failure comes from the missing source and not from the target.
        const PlayslipExportEntry gone{u"B (L009.dat), x*"_s, u"L009.dat"_s, env.root() + u"/user"_s, true};
        QCOMPARE(PlayslipExport::copyTo(gone, desktop, false, &error), PlayslipExport::CopyResult::Failed);
    }
};

QTEST_GUILESS_MAIN(TestPlayslipExport)
#include "tst_playslipexport.moc"
