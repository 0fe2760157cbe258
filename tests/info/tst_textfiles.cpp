/*
 * Tests TextFiles::Write on real files in a temporary folder, both when it succeeds and when the
 * room runs out. Write returns an empty string on success and the reason otherwise. Each test also
 * lists the folder afterwards, so a helper file left beside the report makes it fail.
 */
#include "info/TextFiles.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one when the contents are
// compared.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class tst_TextFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writeReplacesOrAppends_data();
    void writeReplacesOrAppends();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
};

void tst_TextFiles::writeReplacesOrAppends_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("append");
    QTest::addColumn<QByteArray>("expected");

    // The text passed in ends with one line feed and the file with two: Write adds one of its own.
    // The é is stored as UTF-8, the two bytes c3 a9.
    QTest::newRow("replace") << true << false << QByteArray("Game: 1-2-3 \xc3\xa9\n\n");
    QTest::newRow("append") << true << true << QByteArray("old report\nGame: 1-2-3 \xc3\xa9\n\n");
    QTest::newRow("append to a new file") << false << true << QByteArray("Game: 1-2-3 \xc3\xa9\n\n");
}

void tst_TextFiles::writeReplacesOrAppends()
{
    QFETCH(bool, exists);
    QFETCH(bool, append);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    if (exists) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old report\n") == 11);
    }
    QCOMPARE(TextFiles::Write(path, QStringLiteral("Game: 1-2-3 é\n"), append), QString());
    QCOMPARE(readAll(path), expected);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.txt")});
}

void tst_TextFiles::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<bool>("append");
    QTest::newRow("replace") << false;
    QTest::newRow("append") << true;
}

// A disk that fills up half-way through the new report: the old file stays as it was, whole
// and alone, and the failure says why.
void tst_TextFiles::failedWriteLeavesTheOldFile()
{
    QFETCH(bool, append);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    // 27 bytes repeated 40 times make 1080, so the limit below is 2080. The new report has 47
    // times 200, or 9400 bytes, and overruns it whether it replaces the old text or follows it.
    const QByteArray old = QByteArray("Game: 1-2-3\n. . . No wins.\n").repeated(40);
    {
        // The inner block closes the file, so the old report is wholly on disk before the limit is
        // set.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    const QString report = QStringLiteral("Game: 4-5-6\n. . . 4-5-6 (line 1) wins straight\n").repeated(200);
    QString failure;
    {
        FileSizeLimit limit(old.size() + 1000);
        // If the limit did not take hold, the write would succeed and the test would say nothing
        // about a full disk.
        QVERIFY(limit.isActive());
        failure = TextFiles::Write(path, report, append);
    }
    QVERIFY2(failure.contains(QStringLiteral("could not be written")) &&
                 failure.contains(FileSizeLimit::reason()),
             qPrintable(failure));
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.txt")});
}

QTEST_GUILESS_MAIN(tst_TextFiles)
#include "tst_textfiles.moc"
