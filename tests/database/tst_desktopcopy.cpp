/*
 * Checks the copies in two ways: by calling the copy functions directly, and by driving the two
 * windows and reading what they tell the user. Each test starts with a temporary environment, in
 * which makeDatabase then creates the program's database, so that order matters. A copy is judged
 * by opening it as a database of its own, not by comparing bytes. The failure tests put a file
 * where the Desktop folder belongs and may point HOME elsewhere, which leads the windows to the
 * fallback or to an error message.
 */
#include "core/DatabaseSetup.h"
#include "database/DesktopCopy.h"
#include "database/ui/DesktopCopyWindows.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

// The copies of the database file and of the data folder to the Desktop: whole and
// consistent while the database is being written, failures told as failures.
class TestDesktopCopy : public QObject
{
    Q_OBJECT

private:
    // A database at the program's own path with one table of `rows` rows.
    static void makeDatabase(int rows)
    {
        // SQLite creates a missing database file but not the folder it should lie in.
        QVERIFY(QDir().mkpath(QFileInfo(DatabaseSetup::DatabasePath()).absolutePath()));
        Database db;
        QVERIFY(db.Connect(DatabaseSetup::DatabasePath()));
        // The integer primary key numbers the rows from 1, which the writer thread below relies on
        // to spare the first 50.
        QVERIFY(db.SQLExecute(QStringLiteral("create table T (ID integer primary key, TEXT string)")));
        for (int i = 0; i < rows; ++i)
            QVERIFY(db.SQLExecute(QStringLiteral("insert into T (TEXT) values (?)"), {QString(200, u'x')}));
        QVERIFY(db.Commit());
    }
    // What `pragma integrity_check` says of the file, and its row count.
    static QStringList checkCopy(const QString &path)
    {
        Database copy;
        if (!copy.Connect(path, false))
            return {QStringLiteral("cannot open: ") + copy.ErrorMessage()};
        // A sound copy gives "ok" and "1". The second value is a yes or no, not the count, because
        // the number of rows keeps changing while another connection writes.
        return rowsOf(copy, QStringLiteral("pragma integrity_check")) +
               rowsOf(copy, QStringLiteral("select count(*) > 0 from T"));
    }
    // Leaves an empty file at the Desktop's path, so the folder neither exists nor can be created.
    // Unlike removed permissions, this also stops a test that runs as root.
    static void turnDesktopIntoFile(const TempEnvironment &env)
    {
        QVERIFY(QDir(env.desktop()).removeRecursively());
        QFile blocker(env.desktop());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Points HOME, the fallback of a Desktop that cannot be made, at `path` while it lives.
    struct HomeAt
    {
        // The member is initialised before the constructor's body runs, so it holds the old HOME
        // by the time the new one is set.
        QByteArray saved = qgetenv("HOME");
        explicit HomeAt(const QString &path) { qputenv("HOME", QFile::encodeName(path)); }
        ~HomeAt() { qputenv("HOME", saved); }
    };
    // Returns a value, so QVERIFY, which leaves with a bare return, cannot be used in here. If the
    // window does not appear, the click is left out and the caller fails on the missing message.
    // The cast gives both branches of the choice one common pointer type.
    static std::unique_ptr<DesktopCopyDialog> startCopy(bool folder)
    {
        std::unique_ptr<DesktopCopyDialog> window(
            folder ? static_cast<DesktopCopyDialog *>(new frmBackupFiles) : new frmCopyDB);
        window->show();
        if (QTest::qWaitForWindowExposed(window.get()))
            window->btnStart->click();
        return window;
    }

private Q_SLOTS:
    void copyTakenWhileAnotherConnectionWritesIsWhole()
    {
        TempEnvironment env;
        makeDatabase(50);
        std::atomic<bool> stop = false;
        std::atomic<int> commits = 0;
        // The thread opens a connection of its own, so the copy has to cope with a second user of
        // the file. It shares just the two atomics with the test.
        std::unique_ptr<QThread> writer(QThread::create([&] {
            Database db;
            if (!db.Connect(DatabaseSetup::DatabasePath()))
                return;
            while (!stop) {
                for (int i = 0; i < 20; ++i)
                    db.SQLExecute(QStringLiteral("insert into T (TEXT) values (?)"), {QString(500, u'y')});
                // Spares the rows of makeDatabase, so the table is not emptied and checkCopy can
                // expect rows. With IDs 51 to 70 from the first batch, it deletes 56, 63 and 70.
                // Inserts and deletes share one commit, so a copy could catch them half done.
                db.SQLExecute(QStringLiteral("delete from T where ID % 7 = 0 and ID > 50"));
                if (db.Commit())
                    ++commits;
            }
        }));
        writer->start();
        // Waits for a first commit, so that copying begins while the writer is at work. Asking
        // isFinished ends the wait if the thread could not connect, and the next check then fails.
        while (commits == 0 && !writer->isFinished())
            QThread::yieldCurrentThread();
        QVERIFY(commits > 0);
        const QString target = env.desktop() + QStringLiteral("/QV8_DATABASE.rsd");
        for (int round = 0; round < 5; ++round) {
            const int before = commits;
            QCOMPARE(DesktopCopy::CopyDatabase(DatabaseSetup::DatabasePath(), env.desktop()), QString());
            QCOMPARE(checkCopy(target), (QStringList{QStringLiteral("ok"), QStringLiteral("1")}));
            // Holds the next round back until something new was committed, so the five copies do
            // not all see the same state.
            while (commits == before && !writer->isFinished())
                QThread::yieldCurrentThread();
        }
        stop = true;
        writer->wait();
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
    }

    void folderCopyTakesTheTreeAndTheDatabaseWhole()
    {
        TempEnvironment env;
        makeDatabase(10);
        const QString data = QStringLiteral("Documents/Quorvane v8 Files/");
        env.makeFile(data + QStringLiteral("Wheels/a/b/c/deep.whl"), "deep");
        // An empty folder would be lost by a copy that creates folders only on the way to a file.
        env.makeFolder(data + QStringLiteral("Empty"));
        env.makeFile(data + QStringLiteral("Preferences"), "prefs");
        // An unchecked write leaves the WAL beside the file: the copy must hold it anyway.
        Database live;
        // This connection stays open through both copies: closing the last one would make SQLite
        // move the WAL into the database file and delete it, and the test would lose its point.
        QVERIFY(live.Connect(DatabaseSetup::DatabasePath()));
        QVERIFY(live.SQLExecute(QStringLiteral("insert into T (TEXT) values ('walled')")));
        QVERIFY(live.Commit());
        QVERIFY(QFileInfo::exists(DatabaseSetup::DatabasePath() + QStringLiteral("-wal")));

        const QString copy = env.desktop() + QStringLiteral("/Quorvane v8 Files/");
        for (int run = 0; run < 2; ++run) { // the second run replaces the first copy
            QCOMPARE(
                DesktopCopy::CopyInto(Locations::dataFolder(), env.desktop(), DatabaseSetup::DatabasePath()),
                QStringList());
            QFile deep(copy + QStringLiteral("Wheels/a/b/c/deep.whl"));
            QVERIFY(deep.open(QIODevice::ReadOnly));
            QCOMPARE(deep.readAll(), QByteArray("deep"));
            QVERIFY(QFileInfo(copy + QStringLiteral("Empty")).isDir());
            QVERIFY(QFileInfo::exists(copy + QStringLiteral("Preferences")));
            // With no WAL in the copy, the row found below must be in the copied database file
            // itself.
            QVERIFY(!QFileInfo::exists(copy + QStringLiteral("Database/QV8_DATABASE.rsd-wal")));
            Database taken;
            QVERIFY(taken.Connect(copy + QStringLiteral("Database/QV8_DATABASE.rsd"), false));
            QCOMPARE(rowsOf(taken, QStringLiteral("select count(*) from T where TEXT = 'walled'")),
                     QStringList{QStringLiteral("1")});
        }
    }

    void copyIntoAMissingFolderFails()
    {
        TempEnvironment env;
        makeDatabase(1);
        turnDesktopIntoFile(env);
        QVERIFY(DesktopCopy::CopyDatabase(DatabaseSetup::DatabasePath(), env.desktop())
                    .contains(QStringLiteral("does not exist")));
        // The whole failure is one entry in the list, not one for each file that was not copied.
        QCOMPARE(DesktopCopy::CopyInto(Locations::dataFolder(), env.desktop(), DatabaseSetup::DatabasePath())
                     .size(),
                 1);
        // The other way round: the target folder is there, but the source file is missing.
        QVERIFY(!DesktopCopy::CopyDatabase(env.root() + QStringLiteral("/missing.rsd"), env.documents())
                     .isEmpty());
    }

    void windowsReportSuccessAndClose_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("database") << false;
        QTest::newRow("folder") << true;
    }
    void windowsReportSuccessAndClose()
    {
        QFETCH(bool, folder);
        TempEnvironment env;
        makeDatabase(3);
        ScopedPrompter prompter;
        std::unique_ptr<DesktopCopyDialog> window(
            folder ? static_cast<DesktopCopyDialog *>(new frmBackupFiles) : new frmCopyDB);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The Return key alone must start the copy. The message is looked up without waiting, so
        // the copy has to be finished when keyClick returns.
        QTest::keyClick(window.get(), Qt::Key_Return);
        QCOMPARE(prompter->messages().size(), 1);
        if (folder) {
            QCOMPARE(
                prompter->messages().constFirst(),
                QStringLiteral("Your entire \"Quorvane v8 Files\" folder has been successfully copied to "
                               "your desktop (") +
                    QDir::toNativeSeparators(env.desktop()) +
                    QStringLiteral(").\n\nIf you ever need to restore this folder, just exit Quorvane and "
                                   "copy this folder back to your Documents folder."));
            QCOMPARE(
                checkCopy(env.desktop() + QStringLiteral("/Quorvane v8 Files/Database/QV8_DATABASE.rsd")),
                (QStringList{QStringLiteral("ok"), QStringLiteral("1")}));
        } else {
            QCOMPARE(prompter->messages().constFirst(),
                     QStringLiteral("The Quorvane database has been copied to your Desktop."));
            QCOMPARE(checkCopy(env.desktop() + QStringLiteral("/QV8_DATABASE.rsd")),
                     (QStringList{QStringLiteral("ok"), QStringLiteral("1")}));
        }
        QVERIFY(!window->isVisible());
    }

    // Takes over the same two rows, as both windows have to pass both tests.
    void windowsReportFailureAndStayOpen_data() { windowsReportSuccessAndClose_data(); }
    void windowsReportFailureAndStayOpen()
    {
        QFETCH(bool, folder);
        TempEnvironment env;
        makeDatabase(3);
        turnDesktopIntoFile(env);
        // No Desktop can be made and the home folder is no folder either.
        const HomeAt home(env.makeFile(QStringLiteral("home-file")));
        ScopedPrompter prompter;
        std::unique_ptr<DesktopCopyDialog> window(
            folder ? static_cast<DesktopCopyDialog *>(new frmBackupFiles) : new frmCopyDB);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->btnStart->click();
        QCOMPARE(prompter->messages().size(), 1);
        // Both windows must use this phrase, though their success messages differ.
        QVERIFY2(prompter->messages().constFirst().contains(QStringLiteral("could not be copied")),
                 qPrintable(prompter->messages().constFirst()));
        QVERIFY(!prompter->messages().constFirst().contains(QStringLiteral("successfully")));
        QCOMPARE(prompter->beeps(), 1);
        QVERIFY(window->isVisible());
    }

    // A missing Desktop folder is made, as a file manager makes it, and the message says where
    // the copy went; where none can be made the copy goes to the home folder and says so.
    void missingDesktopIsMadeOrHomeTakesTheCopy_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("canMake");
        QTest::newRow("database, Desktop made") << false << true;
        QTest::newRow("folder, Desktop made") << true << true;
        QTest::newRow("database, home") << false << false;
        QTest::newRow("folder, home") << true << false;
    }
    void missingDesktopIsMadeOrHomeTakesTheCopy()
    {
        QFETCH(bool, folder);
        QFETCH(bool, canMake);
        TempEnvironment env;
        makeDatabase(3);
        if (canMake)
            QVERIFY(QDir(env.desktop()).removeRecursively());
        else
            turnDesktopIntoFile(env);
        // The fallback lies inside the temporary environment, so the copy does not land in the
        // real home folder. It is set up for the Desktop rows as well, where the copy must not go
        // there.
        const HomeAt home(env.makeFolder(QStringLiteral("home")));
        const QString where = canMake ? env.desktop() : env.root() + QStringLiteral("/home");
        ScopedPrompter prompter;
        const auto window = startCopy(folder);
        QCOMPARE(prompter->messages().size(), 1);
        const QString told = prompter->messages().constFirst();
        QVERIFY2(told.contains(QDir::toNativeSeparators(where)), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("could not")), qPrintable(told));
        // The home folder is mentioned exactly when the copy went there, so a Desktop that was
        // simply created is not reported as a fallback.
        QCOMPARE(told.contains(QStringLiteral("home folder")), !canMake);
        const QString copy = where + (folder ? QStringLiteral("/Quorvane v8 Files/Database/QV8_DATABASE.rsd")
                                             : QStringLiteral("/QV8_DATABASE.rsd"));
        QCOMPARE(checkCopy(copy), (QStringList{QStringLiteral("ok"), QStringLiteral("1")}));
        QVERIFY(!window->isVisible());
    }

    void escapeClosesWithoutCopying()
    {
        TempEnvironment env;
        makeDatabase(1);
        ScopedPrompter prompter;
        frmCopyDB window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Copy Database to Desktop"));
        // Start was not pressed, so the window must close without a message and leave the Desktop
        // empty.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(prompter->messages().isEmpty());
        QVERIFY(QDir(env.desktop()).isEmpty());
    }
};

QTEST_MAIN(TestDesktopCopy)
#include "tst_desktopcopy.moc"
