#include "core/Schema.h"
#include "database/ExportDatabase.h"
#include "database/ui/BackupCommands.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The Backup, Restore and Optimize commands as the menu runs them: their dialogs, the file
// they write or read, and the one message each shows.
class TestBackupCommands : public QObject
{
    Q_OBJECT

private:
    static void fill(FixtureDatabase &fx)
    {
        FixtureDatabase::Lottery l;
        l.name = QStringLiteral("Lotto 3");
        l.table = QStringLiteral("L001");
        l.numbersDrawn = 3;
        QVERIFY(fx.addLottery(l));
        QVERIFY(fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-22"), QStringLiteral("1200"),
                              {31, 2, 15}));
        QVERIFY(fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-25"), QStringLiteral("1200"),
                              {4, 17, 9}));
    }
    static QStringList state(Database &db)
    {
        return rowsOf(db, QStringLiteral(
                              "select LOTTERYTABLE, LOTID, LOTTERYNAME, NUMBERSDRAWN from LOTTERIES")) +
               rowsOf(db, QStringLiteral("select * from L001 order by 1")) +
               rowsOf(db, QStringLiteral("select name from sqlite_master order by 1"));
    }

private Q_SLOTS:
    void backupWritesTheFileAndCounts()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        ScopedPrompter prompter;
        const QString path = env.root() + QStringLiteral("/b.sql");
        prompter->queueFile(path);
        BackupCommands::Backup();
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).file.title, QStringLiteral("Backup Database"));
        QCOMPARE(asked.at(0).file.actionCaption, QStringLiteral("Backup"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{12}\\.sql$"))
                    .match(asked.at(0).file.suggestedName)
                    .hasMatch());
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Database successfully backed up\\. 5 records backed up "
                                                   "in \\d+(\\.\\d{1,3})? seconds\\.$"))
                     .match(prompter->messages().constFirst())
                     .hasMatch(),
                 qPrintable(prompter->messages().constFirst()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count('\n'), 5);
    }

    void cancelledDialogsChangeNothing()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        ScopedPrompter prompter;
        const QStringList before = state(fx.db());
        prompter->queueFileCancel();
        BackupCommands::Backup();
        prompter->queueFileCancel();
        bool populated = false;
        BackupCommands::Restore([&] { populated = true; });
        QVERIFY(prompter->messages().isEmpty());
        QVERIFY(!populated);
        QCOMPARE(state(fx.db()), before);
    }

    // A backup that cannot be complete is a failure, with no file left behind.
    void failedBackupSaysSo()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table L001")) && fx.db().Commit());
        ScopedPrompter prompter;
        const QString path = env.root() + QStringLiteral("/b.sql");
        prompter->queueFile(path);
        BackupCommands::Backup();
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().constFirst().startsWith(
            QStringLiteral("The database could not be backed up.")));
        QVERIFY(prompter->messages().constFirst().contains(QStringLiteral("L001")));
        QVERIFY(!QFile::exists(path));
        // The routine the main window's automatic backup uses fails the same way.
        QCOMPARE(GlobalModule::ExportDatabase(path, true), 0);
        QCOMPARE(prompter->messages().size(), 2);
        QVERIFY(!QFile::exists(path));
    }

    void restoreChecksTheFirstLine_data()
    {
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lower-case create") << QByteArray("create table") << true;
        QTest::newRow("blank") << QByteArray("") << false;
        QTest::newRow("leading blanks") << QByteArray("  CREATE TABLE") << false;
        QTest::newRow("insert") << QByteArray("insert into") << false;
    }
    void restoreChecksTheFirstLine()
    {
        QFETCH(QByteArray, firstLine);
        QFETCH(bool, accepted);
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        const QString path = env.root() + QStringLiteral("/b.sql");
        QCOMPARE(GlobalModule::ExportDatabase(path), 5);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        text.replace(0, 12, firstLine + (firstLine.isEmpty() ? "\n" : ""));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size());
        file.close();
        QVERIFY(fx.db().SQLExecute(QStringLiteral("delete from L001")) && fx.db().Commit());
        const QStringList before = state(fx.db());

        ScopedPrompter prompter;
        prompter->queueFile(path);
        bool populated = false;
        BackupCommands::Restore([&] { populated = true; });
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).constFirst().file.suggestedName,
                 QStringLiteral("Quorvane Backup.sql"));
        QCOMPARE(prompter->messages().size(), 1);
        if (accepted) {
            QVERIFY2(prompter->messages().constFirst().startsWith(
                         QStringLiteral("Database restored. 5 records restored in ")),
                     qPrintable(prompter->messages().constFirst()));
            QVERIFY(populated);
            QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from L001")),
                     QStringList{QStringLiteral("2")});
        } else {
            QCOMPARE(prompter->messages().constFirst(),
                     QStringLiteral("This is not a valid Quorvane v8 backup file."));
            QCOMPARE(prompter->beeps(), 1);
            QVERIFY(!populated);
            QCOMPARE(state(fx.db()), before);
        }
    }

    // A file that fails past its first line: the message names the line, nothing changed.
    void refusedRestoreSaysWhichLine()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        const QString path = env.makeFile(QStringLiteral("b.sql"),
                                          Schema::createLotteries().toUtf8() + "\ndrop table LOTDEF\n");
        const QStringList before = state(fx.db());
        ScopedPrompter prompter;
        prompter->queueFile(path);
        bool populated = false;
        BackupCommands::Restore([&] { populated = true; });
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().constFirst().startsWith(
            QStringLiteral("Errors reported during restoration process.")));
        QVERIFY(prompter->messages().constFirst().contains(QStringLiteral("Line 2")));
        QVERIFY(!prompter->messages().constFirst().contains(QStringLiteral("Database restored")));
        QVERIFY(populated);
        QCOMPARE(state(fx.db()), before);
    }

    void optimizeUsesTheTempFolder()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        const QStringList before = state(fx.db());
        ScopedPrompter prompter;
        // Without the "Temp Files" folder the dump cannot be written, and nothing is dropped.
        BackupCommands::Optimize();
        QVERIFY(prompter->messages().constLast().startsWith(
            QStringLiteral("The database could not be optimized.")));
        QCOMPARE(state(fx.db()), before);
        const QString temp = env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Temp Files"));
        BackupCommands::Optimize();
        QCOMPARE(prompter->messages().constLast(), QStringLiteral("Database successfully optimized."));
        QCOMPARE(state(fx.db()), before);
        QVERIFY(QDir(temp).isEmpty());
    }
};

QTEST_MAIN(TestBackupCommands)
#include "tst_backupcommands.moc"
