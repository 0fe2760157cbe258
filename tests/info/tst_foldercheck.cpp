/*
 * Runs the folder check on three real temporary folders while a probe makes at most one chosen
 * step fail, then compares the recorded digits, the I/O flag and the files left behind. The digits
 * come in groups of four per folder, and an I/O failure cuts the string short at the step that
 * broke. A second test covers turning such a string into the hexadecimal code shown in the
 * messages.
 */
#include "info/FolderCheck.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The real file operations, with chosen steps failing in chosen folders (0 to 2), as a
// folder without permission would make them fail.
class FaultyProbe final : public FolderProbe
{
public:
    QStringList folders;
    int notWritable = -1; // reported as not writable (the file still works)
    int cannotWrite = -1; // the file cannot be created
    int cannotRead = -1;  // the file cannot be opened for reading
    // Only the first remove() in this folder is swallowed, so a later attempt on the same file
    // goes through and the folder can still end up empty.
    int deleteFailsOnce = -1;

    bool isWritable(const QString &folder) override
    {
        return index(folder) != notWritable && FolderProbe::isWritable(folder);
    }
    bool writeLine(const QString &path, const QString &line) override
    {
        if (index(path) == cannotWrite) {
            FolderProbe::writeLine(path, QString()); // a file left half made
            return false;
        }
        return FolderProbe::writeLine(path, line);
    }
    std::optional<QString> readFirstLine(const QString &path) override
    {
        return index(path) == cannotRead ? std::nullopt : FolderProbe::readFirstLine(path);
    }
    void remove(const QString &path) override
    {
        if (index(path) == deleteFailsOnce && !m_refused) {
            m_refused = true;
            return;
        }
        FolderProbe::remove(path);
    }

private:
    int index(const QString &path) const
    {
        // The slash keeps a folder from claiming a sibling whose name merely starts the same, such
        // as config and config2.
        for (int i = 0; i < folders.size(); ++i)
            if (path == folders[i] || path.startsWith(folders[i] + QLatin1Char('/')))
                return i;
        return -1;
    }
    bool m_refused = false;
};

} // namespace

class TestFolderCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void run_data();
    void run();
    void errorCode_data();
    void errorCode();
};

void TestFolderCheck::run_data()
{
    QTest::addColumn<QString>("step"); // the failing step and its folder
    QTest::addColumn<int>("folder");
    QTest::addColumn<QString>("checks");
    QTest::addColumn<bool>("ioFailure");

    QTest::newRow("all usable") << "" << -1 << "000000000000" << false;
    // A failed writability check is recorded as 1 and the run carries on, unlike an I/O failure,
    // so all twelve digits are present.
    QTest::newRow("first folder not writable: 800") << "notWritable" << 0 << "100000000000" << false;
    QTest::newRow("last delete fails: 1") << "deleteFailsOnce" << 2 << "000000000001" << false;
    QTest::newRow("create fails in the first folder") << "cannotWrite" << 0 << "0" << true;
    // Four digits from the first folder plus the second folder's writability digit make five; the
    // failed create adds none.
    QTest::newRow("create fails in the second folder") << "cannotWrite" << 1 << "00000" << true;
    // Two complete folders give 8 digits and the last adds two before its read fails, hence 10.
    QTest::newRow("read fails in the last folder") << "cannotRead" << 2 << "0000000000" << true;
}

void TestFolderCheck::run()
{
    QFETCH(QString, step);
    QFETCH(int, folder);
    QFETCH(QString, checks);
    QFETCH(bool, ioFailure);

    QTemporaryDir root;
    FaultyProbe probe;
    // The order here sets the index that the probe and the rows use: 0 is Preferences, 2 is
    // config.
    for (const char *name : {"Preferences", "Database", "config"}) {
        QVERIFY(QDir(root.path()).mkpath(QLatin1String(name)));
        probe.folders << QDir(root.path()).filePath(QLatin1String(name));
    }
    if (step == QLatin1String("notWritable"))
        probe.notWritable = folder;
    else if (step == QLatin1String("cannotWrite"))
        probe.cannotWrite = folder;
    else if (step == QLatin1String("cannotRead"))
        probe.cannotRead = folder;
    else if (step == QLatin1String("deleteFailsOnce"))
        probe.deleteFailsOnce = folder;

    const FolderCheckResult result = FolderCheck::Run(probe.folders, QStringLiteral("161231235959"), probe);
    QCOMPARE(result.checks, checks);
    QCOMPARE(result.ioFailure, ioFailure);
    // After an I/O failure this must be false even though the digits recorded until then are all
    // 0.
    QCOMPARE(result.allPassed(), step.isEmpty());
    // Whatever failed, no test file stays behind.
    for (const QString &path : std::as_const(probe.folders))
        QCOMPARE(QDir(path).entryList(QDir::Files), QStringList());
}

void TestFolderCheck::errorCode_data()
{
    QTest::addColumn<QString>("checks");
    QTest::addColumn<QString>("code");
    QTest::newRow("check 1 alone") << "100000000000" << "800";
    // Read as binary, the first digit is worth 2048 and the twelfth 1; their sum, 2049, is
    // hexadecimal 801.
    QTest::newRow("checks 1 and 12") << "100000000001" << "801";
    QTest::newRow("all twelve") << "111111111111" << "FFF";
    QTest::newRow("short text counts from its end") << "00001" << "1";
    QTest::newRow("nothing failed") << "0" << "0";
    // The x still holds its place: 4 + 0 + 1 gives 5.
    QTest::newRow("other characters add nothing") << "1x1" << "5";
}

void TestFolderCheck::errorCode()
{
    QFETCH(QString, checks);
    QFETCH(QString, code);
    QCOMPARE(FolderCheck::ErrorCode(checks), code);
    QCOMPARE(FolderCheck::ErrorMessage(checks),
             QStringLiteral("Errors found. Error code: \"%1\" on permissions.").arg(code));
    QCOMPARE(FolderCheck::IoErrorMessage(checks),
             QStringLiteral("IO Errors found. Error code: \"%1\" on permissions.").arg(code));
}

QTEST_GUILESS_MAIN(TestFolderCheck)
#include "tst_foldercheck.moc"
