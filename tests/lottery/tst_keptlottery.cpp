// The main window keeps the lottery the user works on when other windows make it rebuild its
// lottery list, and shows the lottery that the setup wizard created or an import wrote to.

#include "WizardFixture.h"

#include "core/ui/WindowRegistry.h"
#include "engine/GenSuggestions.h"
#include "lottery/ui/maintenance/LotteryRemovalWindows.h"
#include "lottery/ui/maintenance/RegisterMaintenance.h"
#include "main/SuggestionContext.h"
#include "main/ui/AnalysisPage.h"
#include "main/ui/ResultsPage.h"
#include "main/ui/frmMain.h"
#include "transfer/ui/import/frmImportDelimited.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

constexpr int kRunTimeout = 60000;

// Question answers of a destructive confirmation: the default button is No.
constexpr Answer kYes = Answer::Alternate;

// Two lotteries; "Joe's Lotto" has 80 daily drawings from 2020-01-01, enough for a run.
bool addLotteries(FixtureDatabase &fx)
{
    FixtureDatabase::Lottery joe;
    joe.name = QStringLiteral("Joe's Lotto");
    joe.table = QStringLiteral("L000");
    FixtureDatabase::Lottery other;
    other.name = QStringLiteral("Other");
    other.table = QStringLiteral("L001");
    bool ok = fx.isValid() && fx.addLottery(joe) && fx.addLottery(other);
    for (int i = 0; ok && i < 80; ++i) {
        QList<int> numbers;
        for (int k = 0; k < 6; ++k)
            numbers << 1 + (7 * i + 8 * k) % 49;
        ok = fx.addDrawing(QStringLiteral("L000"), QDate(2020, 1, 1).addDays(i).toString(Qt::ISODate),
                           QStringLiteral("2100"), numbers);
    }
    return ok;
}

template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

} // namespace

class TestKeptLottery : public QObject
{
    Q_OBJECT

    frmMain *w = nullptr;

    // The main window on `name`, with the suggestions and analysis of a finished run shown.
    void runOn(const QString &name)
    {
        w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(w->popSelectLottery->findText(name));
        QCOMPARE(w->chosenLottery(), name);
        w->tabMain->setCurrentIndex(2);
        w->resultsPage->btnStart->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isRunBusy(), kRunTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!w->tGenSug->isRunning(), kRunTimeout);
        QCOMPARE(w->suggestionContext().suggestions.size(), 5);
        QVERIFY(!w->analysisPage->txtAnalysis->toPlainText().isEmpty());
    }

    // The main window still shows `name` with the work captured before.
    void verifyKept(const QString &name, const SuggestionContext &before)
    {
        QCOMPARE(w->popSelectLottery->currentText(), name);
        QCOMPARE(w->chosenLottery(), name);
        QVERIFY(w->tabMain->isEnabled());
        const SuggestionContext after = w->suggestionContext();
        QCOMPARE(after.suggestions, before.suggestions);
        QCOMPARE(after.analysis, before.analysis);
        QVERIFY(w->resultsPage->btnPrint->isEnabled());
    }

private Q_SLOTS:
    void init() { GlobalModule::Suggestions = 5; }

    // Cancel in Delete Lottery rebuilds the main window's list: the lottery, its suggestions,
    // its analysis and the page shown stay. Deleting another lottery keeps them too; deleting
    // the lottery shown empties the window.
    void deleteLotteryKeepsTheWork()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase fx;
        QVERIFY(addLotteries(fx));
        RegisterMaintenanceWindows();
        runOn(QStringLiteral("Joe's Lotto"));
        const SuggestionContext before = w->suggestionContext();

        // Opens Delete Lottery as the menu does, chooses `name` (none: cancels) and closes it.
        const auto deleteLottery = [&](const QString &name) {
            auto *remove =
                dynamic_cast<frmDeleteLottery *>(WindowRegistry::show(QStringLiteral("frmDeleteLottery")));
            QVERIFY(remove);
            if (name.isEmpty()) {
                child<QPushButton>(remove, "btnCancel")->click();
            } else {
                child<QComboBox>(remove, "popSelectLottery")->setCurrentText(name);
                prompter->queueAnswer(kYes);
                remove->btnDeleteLottery->click();
            }
            QTRY_VERIFY(!remove->isVisible());
        };

        deleteLottery(QString());
        verifyKept(QStringLiteral("Joe's Lotto"), before);
        QCOMPARE(w->tabMain->currentIndex(), 2);

        deleteLottery(QStringLiteral("Other"));
        verifyKept(QStringLiteral("Joe's Lotto"), before);
        QCOMPARE(w->popSelectLottery->findText(QStringLiteral("Other")), -1);

        deleteLottery(QStringLiteral("Joe's Lotto"));
        QCOMPARE(w->chosenLottery(), QString());
        QCOMPARE(w->suggestionContext().suggestions, QStringList());
    }

    // The import window opens on the main window's lottery. An import into it reads its
    // history again and keeps the suggestions; an import into another lottery shows that one.
    void importShowsTheLotteryImportedInto()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase fx;
        QVERIFY(addLotteries(fx));
        RegisterMaintenanceWindows();
        runOn(QStringLiteral("Joe's Lotto"));
        const SuggestionContext before = w->suggestionContext();
        const QString file = env.makeFile(QStringLiteral("Import Files/new.csv"),
                                          "06/01/2021,1,2,3,4,5,6\n06/02/2021,7,8,9,10,11,12\n");

        frmImportDelimited import{frmImportDelimited::Kind::CSV};
        import.show();
        auto *picker = child<QComboBox>(&import, "popSelectLottery");
        QCOMPARE(picker->currentText(), QStringLiteral("Joe's Lotto"));
        prompter->queueFile(file);
        child<QPushButton>(&import, "btnSelect")->click();
        child<QPushButton>(&import, "btnImport")->click();
        QCOMPARE(prompter->messages().last(), QStringLiteral("Importation was successful. 2 drawings were stored."));
        verifyKept(QStringLiteral("Joe's Lotto"), before);
        QCOMPARE(w->NumberOfDrawings(), 82);
        QCOMPARE(w->tabMain->currentIndex(), 0);

        picker->setCurrentText(QStringLiteral("Other"));
        prompter->queueFile(file);
        child<QPushButton>(&import, "btnSelect")->click();
        child<QPushButton>(&import, "btnImport")->click();
        QCOMPARE(w->chosenLottery(), QStringLiteral("Other"));
        QCOMPARE(w->NumberOfDrawings(), 2);
        QCOMPARE(w->suggestionContext().suggestions, QStringList());
    }

    // The lottery the setup wizard creates is the one the main window shows afterwards.
    void creationChoosesTheNewLottery()
    {
        WizardFixture f(QList<QByteArray>{catalogueLine("CA_ON1", "D101", "Ontario 49", "Ontario")});
        QVERIFY(addLotteries(f.fx));
        RegisterMaintenanceWindows();
        w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(w->popSelectLottery->findText(QStringLiteral("Other")));

        frmSetupWizard wizard(w);
        wizard.show();
        wizard.btnNo->click();
        QTest::keyClicks(wizard.txtLotteryName, QStringLiteral("Evening Pick"));
        walkToSummary(wizard);
        QCOMPARE(wizard.PagePanel1->currentIndex(), 9);
        wizard.btnFinish->click();
        QVERIFY(!wizard.isVisible());
        QCOMPARE(w->chosenLottery(), QStringLiteral("Evening Pick"));
        QVERIFY(w->tabMain->isEnabled());
        QCOMPARE(w->tabMain->currentIndex(), 0);
    }

    // The wizard that "(Add new lottery to this list)" opens, closed without a new lottery,
    // gives the main window back the lottery it showed before.
    void cancelledWizardReturnsToTheLotteryShown()
    {
        WizardFixture f(QList<QByteArray>{catalogueLine("CA_ON1", "D101", "Ontario 49", "Ontario")});
        QVERIFY(addLotteries(f.fx));
        frmSetupWizard::Register();
        w = frmMain::instance();
        w->PopulatePopUp();
        w->popSelectLottery->setCurrentIndex(w->popSelectLottery->findText(QStringLiteral("Other")));
        QCOMPARE(w->chosenLottery(), QStringLiteral("Other"));

        w->popSelectLottery->setCurrentIndex(w->popSelectLottery->count() - 1);
        auto *wizard = qobject_cast<frmSetupWizard *>(WindowRegistry::instance(QStringLiteral("frmSetupWizard")));
        QVERIFY(wizard && wizard->isVisible());
        wizard->close();
        QCOMPARE(w->popSelectLottery->currentText(), QStringLiteral("Other"));
        QCOMPARE(w->chosenLottery(), QStringLiteral("Other"));
        QVERIFY(w->tabMain->isEnabled());
        QCOMPARE(GlobalModule::settings.LastViewed, w->popSelectLottery->currentIndex());
    }
};

QTEST_MAIN(TestKeptLottery)
#include "tst_keptlottery.moc"
