#include "WheelTableFixture.h"

#include "lottery/ui/maintenance/frmVerifyWheelDB.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Presses Start and waits for the scan's closing message.
void scan(frmVerifyWheelDB &window, ScriptedPrompter &prompter)
{
    const int before = int(prompter.messages().size());
    QTest::mouseClick(window.btnStart, Qt::LeftButton);
    QTRY_COMPARE(prompter.messages().size(), before + 1);
    QVERIFY(!window.isRunning());
}

} // namespace

class TestFrmVerifyWheelDB : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scansReportsAndRepairs();
    void stopsAScan();
};

void TestFrmVerifyWheelDB::scansReportsAndRepairs()
{
    WheelTableFixture f;
    QVERIFY(f.setUp());
    ScopedPrompter prompter;
    frmVerifyWheelDB window;
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Verify Wheel Table"));
    QCOMPARE(window.labStatus->text(), QStringLiteral("Waiting for user to click \"Start\" button..."));
    QCOMPARE(window.labErrors->text(), QStringLiteral("0 errors found."));
    QVERIFY(window.progMain->isHidden());

    scan(window, *prompter);
    QCOMPARE(prompter->messages().last(), QStringLiteral("4 wheels checked. Verification is done. Errors were found."));
    QCOMPARE(window.txtResults->toPlainText(), WheelTableFixture::findings().join(QLatin1Char('\n')) + u'\n');
    QCOMPARE(window.labErrors->text(), QStringLiteral("6 errors found."));
    QCOMPARE(window.labStatus->text(), QStringLiteral("Verification is complete."));
    QVERIFY(window.progMain->isHidden());
    QCOMPARE(window.btnStart->text(), QStringLiteral("Start"));
    QCOMPARE(f.rows().size(), 4);

    // With repair the same findings come again below the first ones, and the rows go.
    window.chkRepair->setChecked(true);
    scan(window, *prompter);
    QCOMPARE(prompter->messages().last(),
             QStringLiteral("4 wheels checked. Verification is done. Errors were found, and repairs were made."));
    QCOMPARE(window.txtResults->toPlainText().count(u'\n'), 12);
    QCOMPARE(window.labErrors->text(), QStringLiteral("6 errors found."));
    QCOMPARE(f.rows(), QStringList{WheelTableFixture::good()});

    scan(window, *prompter);
    QCOMPARE(prompter->messages().last(), QStringLiteral("1 wheels checked; no errors found in the wheels."));
    QCOMPARE(window.labStatus->text(), QStringLiteral("Finished. No errors found."));
    QCOMPARE(window.labErrors->text(), QStringLiteral("0 errors found."));
    QCOMPARE(window.txtResults->toPlainText().count(u'\n'), 12);
    // No box per finding: only the closing messages were shown.
    QCOMPARE(prompter->requests().size(), 3);
}

// Stop ends the scan after the wheel in hand. The window's own connection holds the database
// while the scan's repair of the second wheel waits for it, so Stop comes at that wheel.
void TestFrmVerifyWheelDB::stopsAScan()
{
    WheelTableFixture f;
    QVERIFY(f.setUp());
    ScopedPrompter prompter;
    frmVerifyWheelDB window;
    window.show();
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral("update LOTTERIES set URL = 'held'")));
    QVERIFY(f.fx.db().InTransaction());
    window.chkRepair->setChecked(true);
    QTest::mouseClick(window.btnStart, Qt::LeftButton);
    QCOMPARE(window.btnStart->text(), QStringLiteral("Stop"));
    QVERIFY(!window.chkRepair->isEnabled());
    QTRY_COMPARE(window.labStatus->text(), QStringLiteral("Checking '3-5-3-2-3.dat'"));
    QTest::mouseClick(window.btnStart, Qt::LeftButton);
    QVERIFY(f.fx.db().Commit());
    QTRY_COMPARE(prompter->messages().size(), 1);
    QCOMPARE(prompter->messages().first(),
             QStringLiteral("Verification was stopped after 2 of 4 wheels; 4 errors found so far."));
    QCOMPARE(window.labStatus->text(), QStringLiteral("Verification was stopped."));
    QCOMPARE(window.labErrors->text(), QStringLiteral("4 errors found."));
    QCOMPARE(window.btnStart->text(), QStringLiteral("Start"));
    QVERIFY(window.btnStart->isEnabled());
    QCOMPARE(f.rows().size(), 3); // the repair made before the stop stays
}

QTEST_MAIN(TestFrmVerifyWheelDB)
#include "tst_frmverifywheeldb.moc"
