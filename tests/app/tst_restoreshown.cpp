/*
 * Takes a backup, changes the database, restores the backup and checks what the main window then
 * shows. The backup holds one lottery with one drawing; a second drawing and a second lottery are
 * added after it. The window is set to one of the two lotteries before the restore, so one row
 * expects reread data and the other an empty page.
 */
#include "core/GlobalModule.h"
#include "database/ExportDatabase.h"
#include "database/ui/BackupCommands.h"
#include "database/ui/ReloadWindow.h"
#include "main/ui/DrawingHistoryPage.h"
#include "main/ui/frmMain.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// What the main window shows once a Restore has replaced every lottery under it: the same
// lottery read afresh, or no lottery at all, never the old data.
class TestRestoreShown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restoreShowsTheNewData_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("heading");
        // "Lotto 3" has two drawings just before the restore and one in the backup, so "(1
        // record)" can only come from reading it again. "Later" is not in the backup, hence the
        // empty expectations.
        QTest::newRow("lottery still there")
            << QStringLiteral("Lotto 3") << QStringLiteral("Lotto 3") << QStringLiteral("Lotto 3 (1 record)");
        QTest::newRow("lottery gone") << QStringLiteral("Later") << QString() << QString();
    }
    void restoreShowsTheNewData()
    {
        QFETCH(QString, shown);
        QFETCH(QString, after);
        QFETCH(QString, heading);
        TempEnvironment env;
        FixtureDatabase fx;
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("Lotto 3");
        lotto.table = QStringLiteral("L001");
        lotto.numbersDrawn = 3;
        QVERIFY(fx.addLottery(lotto));
        QVERIFY(
            fx.addDrawing(lotto.table, QStringLiteral("2015-07-22"), QStringLiteral("1200"), {31, 2, 15}));
        const QString path = env.root() + QStringLiteral("/backup.sql");
        QVERIFY(GlobalModule::ExportDatabase(path) > 0);
        // After the backup: a drawing more, and a lottery more.
        QVERIFY(fx.addDrawing(lotto.table, QStringLiteral("2015-07-25"), QStringLiteral("1200"), {4, 17, 9}));
        FixtureDatabase::Lottery later = lotto;
        later.name = QStringLiteral("Later");
        later.table = QStringLiteral("L002");
        QVERIFY(fx.addLottery(later));

        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(w->popSelectLottery->findText(shown));
        QCOMPARE(w->chosenLottery(), shown);
        // Leaves a half-typed drawing behind; the loop at the end checks that the restore emptied
        // the boxes.
        QTest::keyClicks(w->historyPage->txtDraw[0], QStringLiteral("7"));

        ScopedPrompter prompter;
        // The replies are queued before Restore runs, as it asks while it works.
        prompter->queueFile(path);
        prompter->queueAnswer(Answer::Action);
        BackupCommands::Restore();
        // The reload may outlast the call to Restore, and checking sooner could still find the old
        // data.
        QVERIFY(QTest::qWaitFor([] { return !ReloadWindow::isRunning(); }, 60000));
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().constFirst().startsWith(QStringLiteral("Database restored.")));

        QCOMPARE(w->chosenLottery(), after);
        // Index 0 counts as no lottery chosen, just like -1.
        QCOMPARE(w->popSelectLottery->currentIndex() > 0, !after.isEmpty());
        QCOMPARE(w->tabMain->isEnabled(), !after.isEmpty());
        QCOMPARE(w->historyPage->labLottery->text(), heading);
        QCOMPARE(w->historyPage->listLottery->model()->rowCount(), after.isEmpty() ? 0 : 1);
        for (const QLineEdit *box : w->historyPage->txtDraw)
            QCOMPARE(box->text(), QString());
    }
};

QTEST_MAIN(TestRestoreShown)
#include "tst_restoreshown.moc"
