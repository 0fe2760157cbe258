#include "database/ui/StampedBackupCommand.h"
#include "main/ui/frmMain.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The main window's backup, through the database area's command it reaches by name: a
// time-stamped backup file in "Backup Files", and a backup that cannot be written said so
// instead of passing silently.
class TestAutoBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesATimeStampedBackup()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery lottery;
        lottery.name = QStringLiteral("Lotto");
        lottery.table = QStringLiteral("L001");
        QVERIFY(db.addLottery(lottery));
        QVERIFY(db.addDrawing(QStringLiteral("L001"), QStringLiteral("2020-01-01"), QStringLiteral("2100"),
                              {1, 2, 3, 4, 5, 6}));
        StampedBackupCommand::Register();

        // Without the folder the file cannot be made: the user is told.
        frmMain::instance()->BackupDatabase();
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().constFirst().startsWith(
            QStringLiteral("The database could not be backed up.")));

        const QDir folder(env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Backup Files")));
        frmMain::instance()->BackupDatabase();
        QCOMPARE(prompter->messages().size(), 1);
        const QStringList files = folder.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{12}\\.sql$")).match(files.constFirst()).hasMatch(),
                 qPrintable(files.constFirst()));
        QFile file(folder.filePath(files.constFirst()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count('\n'), 1 + 2 + 1 + 2); // and the two marks of its end
    }
};

QTEST_MAIN(TestAutoBackup)
#include "tst_autobackup.moc"
