/*
 * Tests the window that rebuilds the wheel table from the catalogue and from the wheel files in
 * the user's folder. Each test sets up its own folders, scripted prompter and database before it
 * opens the window, then acts through a button or a key. A rebuild that works reports the
 * catalogue lines it could not add and closes the window; one that fails leaves both the window
 * and the old rows in place.
 */
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "wheels/WheelLibrary.h"
#include "wheels/ui/frmRebuildWheelDB.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace GlobalModule;

namespace {

int rowCount(Database &db)
{
    return db.SQLSelect(QStringLiteral("select count(*) from WHEELS"))->IdxField(1).toInt();
}

} // namespace

class TestFrmRebuildWheelDB : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rebuildsAndCloses()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase fixture;
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Wheels/3-7-7-2-3.dat"));
        env.makeFile(QStringLiteral("App/Wheels/wheelmap.dat"), "6-10-20-3-6.dat\tworked\t6\t10\t20\t3\t6\n\n");
        frmRebuildWheelDB::Register();
        QPointer<QWidget> window = WindowRegistry::show(QStringLiteral("frmRebuildWheelDB"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Rebuild Wheel Table"));
        auto *status = window->findChild<QLabel *>(QStringLiteral("labStatus"));
        QCOMPARE(status->text(), QStringLiteral("Waiting for user to click \"Start\" button..."));
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
        // The rebuild runs inside the click, so its message can be compared at once; the window
        // goes away later, hence the QTRY_VERIFY.
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("WHEELS table has been successfully rebuilt.\n\n"
                                            "These lines of the wheel catalogue could not be added:\n"
                                            "line 2: not seven fields ending in five whole numbers")});
        QTRY_VERIFY(!window);
        QCOMPARE(rowCount(fixture.db()), 2);
        QCOMPARE(WHEELS_GetLocation(fixture.db(), QStringLiteral("3-7-7-2-3.dat")), QStringLiteral("DOCS"));
    }

    void failureIsReportedAndChangesNothing()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase fixture;
        QVERIFY(InsertWheel(fixture.db(), QStringLiteral("9-9-9-9-9.dat"), QStringLiteral("PROG")));
        // Committed before the rebuild starts, so that rolling back the failed attempt cannot take
        // this row with it.
        QVERIFY(fixture.db().Commit());
        frmRebuildWheelDB window; // no catalogue
        window.show();
        QTest::mouseClick(window.btnStart, Qt::LeftButton);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(QStringLiteral("in module '2F5'")),
                 qPrintable(prompter->messages().first()));
        QVERIFY(window.isVisible());
        // Both buttons have to be usable again, so that the user can retry or leave.
        QVERIFY(window.btnStart->isEnabled() && window.btnCancel->isEnabled());
        QVERIFY(window.labStatus->text().startsWith(QStringLiteral("The wheel table was not changed.")));
        QCOMPARE(rowCount(fixture.db()), 1);
    }

    void escapeCancels()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase fixture;
        auto *window = new frmRebuildWheelDB;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The raw pointer dangles once the window has closed, so the test asks the guard from then
        // on.
        QPointer<frmRebuildWheelDB> guard = window;
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!guard);
        QVERIFY(prompter->requests().isEmpty());
    }
};

QTEST_MAIN(TestFrmRebuildWheelDB)
#include "tst_frmrebuildwheeldb.moc"
