#include "core/DataFolders.h"
#include "core/Folders.h"
#include "core/StepReporter.h"
#include "database/BackupColumns.h"
#include "database/ExportDatabase.h"
#include "database/ui/BackupCommands.h"
#include "database/ui/ReloadWindow.h"
#include "database/ui/RepairCommands.h"
#include "platform/Database.h"
#include "support/FakeMainWindow.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureDatabase.h"
#include "support/NotAFile.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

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

    // Restore of `path`, its question answered Yes, or Optimize.
    static void startReload(bool restore, const QString &path, ScriptedPrompter &prompter)
    {
        if (restore) {
            prompter.queueFile(path);
            prompter.queueAnswer(Answer::Action);
            BackupCommands::Restore();
        } else {
            BackupCommands::Optimize();
        }
    }

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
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
        QCOMPARE(asked.at(0).file.filters, QStringList{QStringLiteral("Database Backups (*.sql)")});
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{12}\\.sql$"))
                    .match(asked.at(0).file.suggestedName)
                    .hasMatch());
        QCOMPARE(prompter->messages().size(), 1);
        // Records are rows, one lottery and two drawings, not the file's five statements.
        QVERIFY2(QRegularExpression(QStringLiteral("^Database successfully backed up\\. 3 records backed up "
                                                   "in \\d+(\\.\\d{1,3})? seconds\\.$"))
                     .match(prompter->messages().constFirst())
                     .hasMatch(),
                 qPrintable(prompter->messages().constFirst()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count('\n'), 5 + 2); // and the two marks of its end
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
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        BackupCommands::Restore();
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QVERIFY(prompter->messages().isEmpty());
        QCOMPARE(main.rebuilt, 0);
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
        prompter->queueAnswer(Answer::Action);
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        BackupCommands::Restore();
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).constFirst().file.suggestedName,
                 QString()); // no backup made yet
        QCOMPARE(prompter->messages().size(), 1);
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), accepted ? 1 : 0);
        if (accepted) {
            QVERIFY2(prompter->messages().constFirst().startsWith(
                         QStringLiteral("Database restored. 3 records restored in ")),
                     qPrintable(prompter->messages().constFirst()));
            QCOMPARE(main.rebuilt, 1);
            QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from L001")),
                     QStringList{QStringLiteral("2")});
        } else {
            QCOMPARE(
                prompter->messages().constFirst(),
                QStringLiteral("This is not a valid Quorvane v8 backup file.\n\nThe database was left as it "
                               "was."));
            QCOMPARE(prompter->beeps(), 1);
            QCOMPARE(main.rebuilt, 0);
            QCOMPARE(state(fx.db()), before);
        }
    }

    void restoreRefusesWhatIsNoFile_data() { NotAFile::addRows(); }

    // What is no file is refused on the window thread before anything reads it (a pipe held the
    // window in open() until something wrote to it): one message names it, nothing is asked.
    void restoreRefusesWhatIsNoFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        const QStringList before = state(fx.db());
        const QString path = NotAFile::make(env.root(), what, QStringLiteral("Quorvane Backup.sql"));
        QVERIFY(!path.isEmpty());
        ScopedPrompter prompter;
        prompter->queueFile(path);
        {
            const NotAFile::Watchdog watchdog(10, "Restore of what is no file");
            BackupCommands::Restore();
        }
        QVERIFY(!ReloadWindow::isRunning());
        QCOMPARE(prompter->messages(), QStringList{QStringLiteral("\"%1\" cannot be read: it is %2, not a file.")
                                                       .arg(QDir::toNativeSeparators(path), kind)});
        QVERIFY(prompter->requestsOf(ScriptedPrompter::Kind::Ask).isEmpty());
        QCOMPARE(state(fx.db()), before);
    }

    // A file that fails past its first line: the message names the line, nothing changed.
    void refusedRestoreSaysWhichLine()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        const QString path =
            env.makeFile(QStringLiteral("b.sql"), BackupColumns::LotteriesLine() + "\ndrop table LOTDEF\n");
        const QStringList before = state(fx.db());
        ScopedPrompter prompter;
        prompter->queueFile(path);
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        BackupCommands::Restore();
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().constFirst().startsWith(
            QStringLiteral("Errors reported during restoration process.")));
        QVERIFY(prompter->messages().constFirst().contains(QStringLiteral("Line 2")));
        QVERIFY(
            prompter->messages().constFirst().endsWith(QStringLiteral("The database was left as it was.")));
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 0);
        QVERIFY(!prompter->messages().constFirst().contains(QStringLiteral("Database restored")));
        QCOMPARE(main.rebuilt, 1);
        QCOMPARE(state(fx.db()), before);
    }

    // What another program put beside a drawing table (an index, a trigger) changes no row read:
    // Backup saves every drawing, and Remove Orphans, which a refusal used to point to, leaves the
    // lottery alone. Optimize keeps a plain index; a trigger it would drop unseen it names instead.
    void backupReadsWhatAnotherProgramPutBeside_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::addColumn<QString>("optimized");
        QTest::newRow("an index") << "create index XL001 on L001(N1)"
                                  << "Database successfully optimized.";
        QTest::newRow("a trigger") << "create trigger TL001 after delete on L001 begin select 1; end"
                                   << "The database could not be optimized. Optimize makes the table L001 again "
                                      "and keeps its plain indices, but not the trigger TL001, which the program "
                                      "does not make. The statement drop trigger \"TL001\" in the SQL Interface "
                                      "removes it; Optimize can then go on. Nothing was changed.";
    }
    void backupReadsWhatAnotherProgramPutBeside()
    {
        QFETCH(QString, beside);
        QFETCH(QString, optimized);
        TempEnvironment env;
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Temp Files"));
        FixtureDatabase fx;
        fill(fx);
        Database other;
        QVERIFY(other.Connect(fx.path()));
        QVERIFY(other.SQLExecute(beside) && other.Commit());
        other.Close();
        const QStringList before = state(fx.db());
        ScopedPrompter prompter;
        const QString path = env.root() + QStringLiteral("/b.sql");
        prompter->queueFile(path);
        BackupCommands::Backup();
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().constFirst().startsWith(
                     QStringLiteral("Database successfully backed up. 3 records backed up in ")),
                 qPrintable(prompter->messages().constFirst()));
        QVERIFY(QFile::exists(path));

        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        RepairCommands::RemoveOrphans();
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 0);
        QCOMPARE(prompter->messages().constLast(), QStringLiteral("No orphans found."));
        QCOMPARE(state(fx.db()), before);

        BackupCommands::Optimize();
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QCOMPARE(prompter->messages().constLast(), optimized);
        QCOMPARE(state(fx.db()), before); // the index made again, or nothing changed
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
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QVERIFY(prompter->messages().constLast().startsWith(
            QStringLiteral("The database could not be optimized.")));
        QCOMPARE(state(fx.db()), before);
        const QString temp = env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Temp Files"));
        // What an optimize killed part-way left goes; other files of the folder stay.
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Temp Files/temp.sql.Ab12Cd"), "create");
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Temp Files/queue.txt"), "kept");
        BackupCommands::Optimize();
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QCOMPARE(prompter->messages().constLast(), QStringLiteral("Database successfully optimized."));
        QCOMPARE(state(fx.db()), before);
        QCOMPARE(QDir(temp).entryList(QDir::Files), QStringList{QStringLiteral("queue.txt")});
    }

    // An optimize killed after its dump leaves "temp.sql"; the next start removes it.
    void startRemovesAKilledOptimizesDump()
    {
        TempEnvironment env;
        const QString dump =
            env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Temp Files/temp.sql"), "x");
        struct Steps : StepReporter
        {
            void step(const char *) override {}
            void status(const QString &) override {}
        } steps;
        DataFolders::Make(steps);
        QVERIFY(!QFileInfo::exists(dump));
        QCOMPARE(DataFolders::OptimizeDumpPath(), dump);
    }

    // A restore replaces every lottery: it asks first, saying how many go and how many come,
    // and No changes nothing.
    void restoreAsksFirst()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        FixtureDatabase::Lottery second;
        second.name = QStringLiteral("Lotto 4");
        second.table = QStringLiteral("L002");
        second.numbersDrawn = 4;
        QVERIFY(fx.addLottery(second));
        const QString path = env.root() + QStringLiteral("/b.sql");
        QCOMPARE(GlobalModule::ExportDatabase(path), 7);
        second.name = QStringLiteral("Lotto 5");
        second.table = QStringLiteral("L003");
        QVERIFY(fx.addLottery(second));
        const QStringList before =
            state(fx.db()) + rowsOf(fx.db(), QStringLiteral("select count(*) from L003"));
        ScopedPrompter prompter;
        prompter->queueFile(path);
        prompter->queueAnswer(Answer::Cancel);
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        // What the progress window says until the answer: the check, never the restore.
        QStringList said;
        const auto status = [&said] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (const auto *label = top->findChild<QLabel *>(QStringLiteral("labStatus"));
                    label && top->objectName() == QLatin1String("frmReloadProgress") && top->isVisible() &&
                    !said.contains(label->text()))
                    said << label->text();
        };
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, status);
        BackupCommands::Restore();
        status();
        watch.start(0);
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        watch.stop();
        QVERIFY2(!said.isEmpty() && said.constFirst() == QStringLiteral("Checking the backup file... 0%") &&
                     said.filter(QStringLiteral("Restoring")).isEmpty(),
                 qPrintable(said.join(u'|')));
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().text,
                 QStringLiteral("Restore replaces all 3 lotteries and their 2 drawings with "
                                "the 2 lotteries and 2 drawings in this file. Go on?"));
        QCOMPARE(asked.constFirst().question.explanation, QString());        // the file marks its end
        QCOMPARE(asked.constFirst().question.defaultAnswer, Answer::Cancel); // Return keeps the database
        QVERIFY(prompter->messages().isEmpty());
        QCOMPARE(state(fx.db()) + rowsOf(fx.db(), QStringLiteral("select count(*) from L003")), before);

        prompter->queueFile(path);
        prompter->queueAnswer(Answer::Action);
        BackupCommands::Restore();
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QCOMPARE(main.rebuilt, 1);
        QVERIFY2(prompter->messages().constLast().startsWith(QStringLiteral("Database restored. 4 records")),
                 qPrintable(prompter->messages().constLast()));
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select LOTTERYNAME from LOTTERIES order by 1")),
                 (QStringList{QStringLiteral("Lotto 3"), QStringLiteral("Lotto 4")}));
    }

    // Backup and Restore tell their seconds in the one form the user writes numbers in, with
    // the zero before the decimal comma: "in 0,004 seconds" under de_DE, for both.
    void secondsAreTheUsersNumbers()
    {
        const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        ScopedPrompter prompter;
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        const QString path = env.root() + QStringLiteral("/b.sql");
        prompter->queueFile(path);
        BackupCommands::Backup();
        startReload(true, path, *prompter);
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        const QStringList told = prompter->messages();
        QCOMPARE(told.size(), 2);
        for (const QString &message : told)
            QVERIFY2(QRegularExpression(QStringLiteral(" in \\d+(,\\d{1,3})? seconds\\.$")).match(message).hasMatch(),
                     qPrintable(message));
    }

    // Restore offers the newest backup that Backup made, in the folder where Backup starts, and
    // no name where it made none: never a name no backup has.
    void restoreOffersTheNewestBackup()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        ScopedPrompter prompter;
        prompter->queueFileCancel();
        BackupCommands::Restore();
        const QString folder = GlobalModule::DefLoc(QStringLiteral("Backup Files"));
        FileRequest offered = prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).value(0).file;
        QCOMPARE(offered.initialFolder, folder);
        QCOMPARE(offered.suggestedName, QString());

        QVERIFY(QDir(folder).mkpath(QStringLiteral("991231235959.sql"))); // a folder is no backup
        for (const char *name : {"250101120000.sql", "Quorvane Backup.sql", "991231235959.sql.txt", "9912312359590.sql"})
            QVERIFY(QFile(QDir(folder).filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly));
        // Backup names its file by the moment: that name is the one Restore offers next.
        prompter->queueFileCancel();
        BackupCommands::Backup();
        const QString stamped = prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).value(0).file.suggestedName;
        QVERIFY(QFile(QDir(folder).filePath(stamped)).open(QIODevice::WriteOnly));
        prompter->queueFileCancel();
        BackupCommands::Restore();
        offered = prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).value(1).file;
        QCOMPARE(offered.suggestedName, stamped);
        QCOMPARE(offered.initialFolder, folder);
    }

    // While another connection holds a write transaction, Restore and Optimize wait for it on
    // their worker, under the busy time-out of every worker's connection, without asking the
    // window's question to wait again, and then succeed; the seconds a restore reports are its
    // work's, not the wait's.
    void restoreAndOptimizeWaitForAnotherWriter_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore") << true;
        QTest::newRow("optimize") << false;
    }
    void restoreAndOptimizeWaitForAnotherWriter()
    {
        QFETCH(bool, restore);
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        const QString path = env.root() + QStringLiteral("/b.sql");
        QCOMPARE(GlobalModule::ExportDatabase(path), 5);
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Temp Files"));
        const QStringList before = state(fx.db());

        constexpr int holdMs = 2500;
        std::atomic<bool> holding{false}, released{false};
        QString holderError;
        std::unique_ptr<QThread> holder(QThread::create([&] {
            Database other;
            if (!other.Connect(fx.path(), false) ||
                !other.SQLExecute(QStringLiteral("update LOTTERIES set LOTTERYNAME = LOTTERYNAME"))) {
                holderError = other.ErrorMessage();
                holding = true;
                return;
            }
            holding = true;
            QThread::msleep(holdMs);
            if (!other.Commit())
                holderError = other.ErrorMessage();
            released = true;
        }));
        holder->start();
        QTRY_VERIFY(holding);
        QVERIFY2(holderError.isEmpty(), qPrintable(holderError));
        // The first question stands open until the holder lets go; a few more would be a
        // change that can never go on.
        int asked = 0;
        Database::setBusyQuestion([&](const QString &) {
            while (!released)
                QThread::msleep(10);
            return ++asked <= 3;
        });
        const auto noQuestion = qScopeGuard([] { Database::setBusyQuestion({}); });

        ScopedPrompter prompter;
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        startReload(restore, path, *prompter);
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QVERIFY(holder->wait(30000));
        QVERIFY2(holderError.isEmpty(), qPrintable(holderError));
        const QString told = prompter->messages().constLast();
        if (restore) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("^Database restored\. 3 records restored in ([0-9.]+) "
                                                  "seconds\.$"))
                    .match(told);
            QVERIFY2(match.hasMatch(), qPrintable(told));
            QVERIFY2(match.captured(1).toDouble() * 1000 < holdMs / 2, qPrintable(told));
        } else {
            QCOMPARE(told, QStringLiteral("Database successfully optimized."));
        }
        QCOMPARE(asked, 0);
        QCOMPARE(state(fx.db()), before);
    }

    // A file an earlier version wrote has no mark of its end, so one cut short cannot be told
    // from a whole one: the question says what it holds against what it replaces, lotteries
    // and drawings, and why to look, before anything changes.
    void restoreShowsWhatAnOlderFileHolds_data()
    {
        QTest::addColumn<int>("statements"); // of the whole file's five, those kept
        QTest::addColumn<QString>("coming");
        QTest::newRow("whole") << 5 << QStringLiteral("with the 1 lottery and 2 drawings in this file");
        QTest::newRow("cut in the drawings")
            << 4 << QStringLiteral("with the 1 lottery and 1 drawing in this file");
        QTest::newRow("cut after its first line")
            << 1 << QStringLiteral("with this file, which holds no lottery");
    }
    void restoreShowsWhatAnOlderFileHolds()
    {
        QFETCH(int, statements);
        QFETCH(QString, coming);
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        const QString whole = env.root() + QStringLiteral("/whole.sql");
        QCOMPARE(GlobalModule::ExportDatabase(whole), 5);
        QFile file(whole);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.startsWith("--") && !line.isEmpty())
                lines << line;
        }
        QCOMPARE(lines.size(), 5);
        const QString path =
            env.makeFile(QStringLiteral("older.sql"), lines.mid(0, statements).join('\n') + '\n');
        const QStringList before = state(fx.db());
        ScopedPrompter prompter;
        prompter->queueFile(path);
        prompter->queueAnswer(Answer::Cancel);
        BackupCommands::Restore();
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().text,
                 QStringLiteral("Restore replaces the 1 lottery and its 2 drawings ") + coming +
                     QStringLiteral(". Go on?"));
        QVERIFY2(asked.constFirst().question.explanation.contains(QStringLiteral("cut short")),
                 qPrintable(asked.constFirst().question.explanation));
        QCOMPARE(state(fx.db()), before);
    }

    // A backup or optimize onto a full disk gives the system's reason, never "Unknown error",
    // as a sentence of its own. A file size limit stands in for the full disk; the backup is
    // larger than one write of the writer.
    void fullDiskGivesTheSystemsReason()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        fill(fx);
        QVERIFY(fx.db().SQLExecute(QStringLiteral(
            "with recursive k(i) as (select 1 union all select i + 1 from k where i < 4000) "
            "insert into L001 select date('1990-01-01', '+' || i || ' days'), '1200', 1, 2, 3 from k")));
        QVERIFY(fx.db().Commit());
        ScopedPrompter prompter;
        const QString path = env.root() + QStringLiteral("/b.sql");
        prompter->queueFile(path);
        {
            FileSizeLimit full(4096);
            QVERIFY(full.isActive());
            BackupCommands::Backup();
        }
        const QString told = prompter->messages().constLast();
        QVERIFY2(told.startsWith(QStringLiteral("The database could not be backed up.")), qPrintable(told));
        QVERIFY2(told.endsWith(QStringLiteral(": ") + FileSizeLimit::reason() + u'.'), qPrintable(told));
        QVERIFY(!QFileInfo::exists(path));

        // Optimize writes the same dump first: the reason and what follows it are sentences.
        QVERIFY(QDir().mkpath(QFileInfo(DataFolders::OptimizeDumpPath()).path()));
        {
            FileSizeLimit full(4096);
            QVERIFY(full.isActive());
            BackupCommands::Optimize();
            QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        }
        const QString optimize = prompter->messages().constLast();
        QVERIFY2(optimize.startsWith(QStringLiteral("The database could not be optimized.")),
                 qPrintable(optimize));
        QVERIFY2(optimize.endsWith(QStringLiteral(": ") + FileSizeLimit::reason() +
                                   QStringLiteral(". Nothing was changed.")),
                 qPrintable(optimize));
    }

    // Restore and Optimize work on a worker under a window of their own: the window answers
    // while they work (its percent moves), and Stop in it, during the replay when the old
    // tables are already dropped, leaves the database as it was.
    void stopInTheProgressWindowLeavesTheDatabase_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("doing");
        QTest::addColumn<int>("replayFrom"); // the percent at which the replay has begun
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("escape"); // Escape instead of the Stop button
        const QString restored = QStringLiteral("The restore was stopped: the database was left as it was.");
        const QString optimized = QStringLiteral("The optimize was stopped: the database was left as it was.");
        QTest::newRow("restore") << true << QStringLiteral("Restoring the database") << 5 << restored << false;
        QTest::newRow("restore, Escape")
            << true << QStringLiteral("Restoring the database") << 5 << restored << true;
        QTest::newRow("optimize") << false << QStringLiteral("Optimizing the database") << 70 << optimized
                                  << false;
    }
    void stopInTheProgressWindowLeavesTheDatabase()
    {
        QFETCH(bool, restore);
        QFETCH(QString, doing);
        QFETCH(int, replayFrom);
        QFETCH(QString, told);
        QFETCH(bool, escape);
        TempEnvironment env;
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Temp Files"));
        FixtureDatabase fx;
        fill(fx);
        Database &db = fx.db();
        // Enough drawings for the replay to take a few seconds.
        QVERIFY(db.SQLExecute(QStringLiteral(
            "with recursive d(i) as (select 1 union all select i + 1 from d where i < 300000) "
            "insert into L001 select date('2016-01-01', '+' || i || ' days'), '1200', i % 49, i % 47, i % 43 "
            "from d")));
        QVERIFY(db.Commit());
        const QString path = env.root() + QStringLiteral("/b.sql");
        QVERIFY(GlobalModule::ExportDatabase(path) > 300000);
        QVERIFY(db.SQLExecute(QStringLiteral("delete from L001 where DRAWDATE > '2500-01-01'")) && db.Commit());
        const auto summary = [&] {
            return rowsOf(db, QStringLiteral("select count(*), sum(N1), max(DRAWDATE) from L001")) +
                   rowsOf(db, QStringLiteral("select LOTTERYTABLE, LOTID, LOTTERYNAME from LOTTERIES")) +
                   rowsOf(db, QStringLiteral("select name from sqlite_master order by 1"));
        };
        const QStringList before = summary();

        ScopedPrompter prompter;
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        startReload(restore, path, *prompter);
        QVERIFY(ReloadWindow::isRunning());
        QWidget *window = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmReloadProgress") && top->isVisible())
                window = top;
        QVERIFY(window);
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        auto *status = window->findChild<QLabel *>(QStringLiteral("labStatus"));
        QVERIFY(status);
        // The percent moves while the window thread turns: the window answers.
        const auto percent = [&] {
            const QString text = status->text();
            return text.startsWith(doing + QStringLiteral("... ")) ? text.section(u' ', -1).chopped(1).toInt() : -1;
        };
        QVERIFY2(QTest::qWaitFor([&] { return percent() >= replayFrom; }, 60000), qPrintable(status->text()));
        QVERIFY2(percent() < 100, qPrintable(status->text()));
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStop")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QCOMPARE(prompter->messages(), QStringList{told});
        QCOMPARE(summary(), before);
        QVERIFY(!db.InTransaction());
    }
};

QTEST_MAIN(TestBackupCommands)
#include "tst_backupcommands.moc"
