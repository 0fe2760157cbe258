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

QTEST_MAIN(TestFrmVerifyWheelDB)
#include "tst_frmverifywheeldb.moc"
