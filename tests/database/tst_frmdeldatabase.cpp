/*
 * Runs the rebuild window against a real database file on disk, with its question answered by a
 * script and quitting replaced by a counter. A test prepares the shared connection, queues an
 * answer, opens the window and presses a key or button, then looks at the file, the connection,
 * the messages and the counter together. The deletion is handed to the quitting callback as its
 * last step, so the counter rises just when that step reports success. Deletion is also called
 * without a window, for a path that cannot be removed.
 */
#include "core/DatabaseSetup.h"
#include "core/GlobalModule.h"
#include "core/Schema.h"
#include "core/ui/WindowRegistry.h"
#include "database/DatabaseDeletion.h"
#include "database/ui/frmDelDatabase.h"
#include "platform/Database.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// Force Database Rebuild: Cancel in every form leaves the database alone; Yes closes the
// connection, deletes the database file with its companions and nothing else, and quits.
class TestDelDatabase : public QObject
{
    Q_OBJECT

private:
    // A private data folder whose database, holding one row, is the shared connection.
    struct Setup
    {
        // Must come before the path, which is worked out as the members are built and is meant to
        // lie in this environment's folders.
        TempEnvironment env;
        QString path = DatabaseSetup::DatabasePath();
        int quits = 0;

        Setup()
        {
            // SQLite creates a missing database file but not the folders above it.
            QDir().mkpath(QFileInfo(path).path());
            auto db = std::make_unique<Database>();
            const bool ok =
                db->Connect(path) && db->SQLExecute(Schema::createLotteries()) &&
                db->SQLExecute(QStringLiteral("insert into LOTTERIES (LOTTERYTABLE) values ('L000')")) &&
                db->Commit();
            // Ends the whole run: without this database the tests that use it would prove nothing.
            if (!ok)
                qFatal("the test database cannot be made");
            // Hands ownership to the global holder. The open flag is a separate variable, so setup
            // and teardown both have to change the two together.
            GlobalModule::setDb(std::move(db));
            GlobalModule::DBOpen = true;
        }
        // The body runs before the members are destroyed, so the connection is closed before the
        // environment that holds its file goes away.
        ~Setup()
        {
            GlobalModule::setDb(nullptr);
            GlobalModule::DBOpen = false;
        }
        // Nothing here owns the window. The guarded pointer turns null when the window deletes
        // itself, which is how the Cancel tests see it close.
        QPointer<frmDelDatabase> open()
        {
            // Quits as the program does once its last step, the deletion, has gone through.
            auto *w = new frmDelDatabase([this](const std::function<bool()> &lastStep) {
                if (lastStep())
                    ++quits;
            });
            w->show();
            return QTest::qWaitForWindowExposed(w) ? w : nullptr;
        }
        // True when the file, the flag, the live connection and the single stored row are all
        // still there. The checks stop at the first failure, so the query is reached just on an
        // open connection.
        bool untouched() const
        {
            return QFileInfo::exists(path) && GlobalModule::DBOpen && GlobalModule::db()->IsConnected() &&
                   rowsOf(*GlobalModule::db(), QStringLiteral("select count(*) from LOTTERIES")) ==
                       QStringList{QStringLiteral("1")};
        }
    };

private Q_SLOTS:
    // Return is tested beside Escape because it must press Cancel too, not the button that deletes
    // everything.
    void keysPressCancel_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void keysPressCancel()
    {
        QFETCH(int, key);
        Setup s;
        ScopedPrompter prompter;
        QPointer<frmDelDatabase> w = s.open();
        QVERIFY(w);
        QTest::keyClick(w.data(), Qt::Key(key));
        // The window is deleted through the event loop some time after the key, so the test has to
        // wait for it.
        QTRY_VERIFY(!w);
        // Cancelling here asks nothing; the question belongs to the rebuild button.
        QVERIFY(prompter->requests().isEmpty());
        QVERIFY(s.untouched());
        QCOMPARE(s.quits, 0);
    }

    void cancelInTheQuestionChangesNothing()
    {
        Setup s;
        ScopedPrompter prompter;
        // Queued before the click, since the question is put and answered while the click is being
        // handled.
        prompter->queueAnswer(Answer::Cancel);
        QPointer<frmDelDatabase> w = s.open();
        QVERIFY(w);
        w->btnRebuild->click();
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().question.message,
                 QStringLiteral("Are you sure you want to rebuild the database? All data will be lost."));
        QCOMPARE(asked.first().question.explanation,
                 QStringLiteral("Click 'Yes' to continue, or 'Cancel' to cancel this operation."));
        QCOMPARE(asked.first().question.actionCaption, QStringLiteral("Yes"));
        QTRY_VERIFY(!w);
        QVERIFY(s.untouched());
        QCOMPARE(s.quits, 0);
    }

    void yesDeletesOnlyTheDatabase()
    {
        Setup s;
        // Another connection keeps the write-ahead log and its index beside the file.
        Database other;
        QVERIFY(other.Connect(s.path));
        QVERIFY(other.SQLExecute(QStringLiteral("insert into LOTTERIES (LOTTERYTABLE) values ('L001')")) &&
                other.Commit());
        // Checks the starting point: if the companion files did not exist now, finding them gone
        // later would prove nothing. The second connection stays open through the rebuild for the
        // same reason.
        QVERIFY(QFileInfo::exists(s.path + QStringLiteral("-wal")));
        QVERIFY(QFileInfo::exists(s.path + QStringLiteral("-shm")));
        const QString dataFolder = QFileInfo(QFileInfo(s.path).path()).path();
        // Files of other kinds in the data folders, one of them in the Database folder itself,
        // which a deletion by folder would take along.
        const QStringList kept = {
            s.env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Database/notes.txt"), "x"),
            s.env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Wheels/w.dat"), "w"),
            s.env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Backup Files/b.sql"), "b")};
        ScopedPrompter prompter;
        prompter->queueAnswer(Answer::Action);
        QPointer<frmDelDatabase> w = s.open();
        QVERIFY(w);
        w->btnRebuild->click();
        QVERIFY(!GlobalModule::DBOpen);
        QVERIFY(!GlobalModule::db()->IsConnected());
        // The empty suffix stands for the database file itself, the other two for its log and
        // index.
        for (const char *suffix : {"", "-wal", "-shm"})
            QVERIFY2(!QFileInfo::exists(s.path + QLatin1String(suffix)), suffix);
        for (const QString &file : kept)
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("Database has been deleted. Quorvane will quit now.\n\n"
                                            "When you restart Quorvane, it will recreate a new database.")});
        // The deletion reported success, and did so once.
        QCOMPARE(s.quits, 1);
        QVERIFY(QDir(dataFolder).exists());
        // Deleting through the guarded pointer does no harm if the window has already gone, since
        // it then gives null.
        delete w.data();
    }

    // Changes a script run still holds are its own: the rebuild neither drops them nor takes
    // the file from below the run, and says why.
    void refusedWhileAScriptHoldsChanges()
    {
        Setup s;
        // Its address identifies the owner; the value plays no part.
        const int run = 0;
        {
            // Marks the insert as belonging to the run and leaves it uncommitted. The scope ends
            // before the click, so the window acts as somebody else, and the text given here is
            // the name that appears in the refusal.
            const Database::OwnerScope scope(&run, QStringLiteral("A script that is still running"));
            QVERIFY(
                GlobalModule::db()->SQLExecute(QStringLiteral("insert into LOTTERIES (LOTTERYTABLE) values "
                                                              "('L002')")));
        }
        ScopedPrompter prompter;
        prompter->queueAnswer(Answer::Action);
        QPointer<frmDelDatabase> w = s.open();
        QVERIFY(w);
        w->btnRebuild->click();
        QCOMPARE(
            prompter->messages(),
            QStringList{QStringLiteral("The database was not deleted: A script that is still running holds "
                                       "changes to the database that are not saved yet; please try again "
                                       "when it has ended.")});
        QCOMPARE(s.quits, 0);
        QVERIFY(QFileInfo::exists(s.path));
        QVERIFY(GlobalModule::DBOpen);
        // Takes up the same owner again, by the same address, so that the pending change can be
        // committed as the run's own.
        const Database::OwnerScope scope(&run, QStringLiteral("A script that is still running"));
        QVERIFY(GlobalModule::db()->Commit());
        // The row from the setup and the run's own row: the refused rebuild lost neither.
        QCOMPARE(rowsOf(*GlobalModule::db(), QStringLiteral("select count(*) from LOTTERIES")),
                 QStringList{QStringLiteral("2")});
        delete w.data();
    }

    void yesWithTheFileAlreadyGone()
    {
        Setup s;
        // Removes the file while the shared connection is still open on it. The rebuild must still
        // close that connection and count a file already gone as a success.
        QVERIFY(QFile::remove(s.path));
        ScopedPrompter prompter;
        prompter->queueAnswer(Answer::Action);
        QPointer<frmDelDatabase> w = s.open();
        QVERIFY(w);
        w->btnRebuild->click();
        QVERIFY(!GlobalModule::DBOpen);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().first().startsWith(QStringLiteral("Database has been deleted.")));
        QCOMPARE(s.quits, 1);
        delete w.data();
    }

    // A file that will not go is said so; nothing beside it is removed.
    void deletionThatFailsSaysWhy()
    {
        TempEnvironment env;
        // A folder takes the place of the database file, with something inside it, so that neither
        // removing a file nor removing an empty folder can succeed.
        const QString path = env.makeFolder(QStringLiteral("QV8_DATABASE.rsd"));
        env.makeFile(QStringLiteral("QV8_DATABASE.rsd/inside"), "x");
        const QString wal = env.makeFile(QStringLiteral("QV8_DATABASE.rsd-wal"), "w");
        const DatabaseDeletion::Outcome outcome = DatabaseDeletion::Delete(path);
        QVERIFY(!outcome.deleted);
        QVERIFY(outcome.error.contains(path));
        // The log beside it survives, so companions must not be removed when the main file cannot
        // be.
        QVERIFY(QFileInfo::exists(wal));
        // A path where nothing exists counts as deleted.
        QVERIFY(DatabaseDeletion::Delete(env.root() + QStringLiteral("/none.rsd")).deleted);
    }

    void openedTwiceIsOneWindow()
    {
        Setup s;
        // An empty callback is enough, as nothing in this test presses the rebuild button.
        frmDelDatabase::Register({});
        QWidget *first = WindowRegistry::show(QStringLiteral("frmDelDatabase"));
        QVERIFY(first);
        QCOMPARE(WindowRegistry::show(QStringLiteral("frmDelDatabase")), first);
        delete first;
    }
};

QTEST_MAIN(TestDelDatabase)
#include "tst_frmdeldatabase.moc"
