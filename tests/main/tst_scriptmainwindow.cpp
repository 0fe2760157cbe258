// The lottery built-ins of scripts on the real main window: each acts through the handler
// the user's action on the same control runs.

#include "core/GlobalModule.h"
#include "core/ui/DateControl.h"
#include "engine/GenSuggestions.h"
#include "main/RunRequest.h"
#include "main/SuggestionContext.h"
#include "main/ui/AnalysisPage.h"
#include "main/ui/MainWindowScriptBridge.h"
#include "main/ui/NotesPage.h"
#include "main/ui/ProjectionParametersPage.h"
#include "main/ui/ResultsPage.h"
#include "main/ui/frmMain.h"
#include "platform/Database.h"
#include "scripting/HeadlessHost.h"
#include "scripting/engine/ScriptValue.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

constexpr int kRunTimeout = 60000;

template <std::size_t N> int mask(const std::array<QCheckBox *, N> &boxes)
{
    int result = 0;
    for (std::size_t i = 0; i < N; ++i)
        result |= boxes[i]->isChecked() ? 1 << i : 0;
    return result;
}

// A database with the lotteries "Alpha" (no drawings) and "Lotto" (120 daily drawings from
// 1 January 2020), installed for the fixture's lifetime.
struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase db;

    bool fill()
    {
        FixtureDatabase::Lottery alpha;
        alpha.name = QStringLiteral("Alpha");
        alpha.table = QStringLiteral("A001");
        FixtureDatabase::Lottery lotto = alpha;
        lotto.name = QStringLiteral("Lotto");
        lotto.table = QStringLiteral("L001");
        if (!db.addLottery(alpha) || !db.addLottery(lotto))
            return false;
        for (int i = 0; i < 120; ++i) {
            QList<int> numbers;
            for (int k = 0; k < 6; ++k)
                numbers << 1 + (7 * i + 8 * k) % 49;
            if (!db.addDrawing(lotto.table, QDate(2020, 1, 1).addDays(i).toString(Qt::ISODate),
                               QStringLiteral("2100"), numbers))
                return false;
        }
        return true;
    }
};

} // namespace

class TestScriptMainWindow : public QObject
{
    Q_OBJECT

    frmMain *w = nullptr;

    ScriptRun run(const QString &source)
    {
        scripting::HeadlessHost host;
        host.mainWindowBridge = &MainWindowScriptBridge::instance();
        ScriptRun result = RunScript(host, source);
        [&] {
            QCOMPARE(result.compileNumber, 0);
            QCOMPARE(result.runtimeMessage, QString());
        }();
        return result;
    }

    // The window with its chooser filled and "Lotto" chosen by a script.
    void chooseLotto()
    {
        w = frmMain::instance();
        w->PopulatePopUp();
        const int index = w->popSelectLottery->findText(QStringLiteral("Lotto"));
        QVERIFY(index > 0);
        run(QStringLiteral("SelectLottery(%1)").arg(index));
        QCOMPARE(w->chosenLottery(), QStringLiteral("Lotto"));
    }

    // Waits for the run to end and for its generator to be done with the database.
    void finish()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w->isRunBusy(), kRunTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!w->tGenSug->isRunning(), kRunTimeout);
    }

private Q_SLOTS:
    void init()
    {
        GlobalModule::Suggestions = 5;
        GlobalModule::settings.Logging = 0;
        GlobalModule::settings.AutoSave = false;
        GlobalModule::settings.IUUpdating = 10;
    }

    // SelectLottery loads the lottery as the user's choice does (its drawings, the scope and
    // the deepest depth they allow); an index past the list does nothing; entry 0 leaves no
    // lottery chosen, and then GenerateSuggestions does nothing.
    void selectLottery()
    {
        Fixture f;
        QVERIFY(f.fill());
        chooseLotto();
        ProjectionParametersPage *p = w->parametersPage;
        QVERIFY(w->tabMain->isEnabled());
        QCOMPARE(w->game().GameTable, QStringLiteral("L001"));
        QCOMPARE(w->NumberOfDrawings(), 120);
        const QString shown = run(QStringLiteral("Print GetScope(), GetNeuralDepth()")).output();
        QCOMPARE(shown, p->dateControlNScope->date().toString(Qt::ISODate) + QLatin1Char('\t') +
                            QString::number(w->HighestDepthAllowed()));
        QVERIFY(w->HighestDepthAllowed() >= 2);

        run(QStringLiteral("SelectLottery(%1)").arg(w->popSelectLottery->count()));
        QCOMPARE(w->chosenLottery(), QStringLiteral("Lotto"));

        run(QStringLiteral("SelectLottery(0)\nGenerateSuggestions()"));
        QCOMPARE(w->chosenLottery(), QString());
        QVERIFY(!w->tabMain->isEnabled());
        QVERIFY(!w->isRunBusy());
        QCOMPARE(f.prompter->requests().size(), 0);
    }

    // The depth is the slider position plus 1, the argument's sign dropped; above 256 nothing
    // changes. The labels follow through the slider's own handler.
    // A temporary view that a script names as a lottery's drawing table is refused at the
    // naming, and SelectLottery then loads the lottery from its own table: nothing reads the view.
    void aTemporaryViewIsNeverTheDrawingTable()
    {
        Fixture f;
        QVERIFY(f.fill());
        w = frmMain::instance();
        w->PopulatePopUp();
        const int index = w->popSelectLottery->findText(QStringLiteral("Lotto"));
        QVERIFY(index > 0);
        run(QStringLiteral(
                "Call SQLExecute(\"create temp view QT as select '2020-01-01' as DRAWDATE, '2100' as "
                "DRAWTIME, 1 as N1, 2 as N2, 3 as N3, 4 as N4, 5 as N5, 6 as N6\")\n"
                "Call SQLExecute(\"update LOTTERIES set LOTTERYTABLE = 'QT' where LOTTERYNAME = "
                "'Lotto'\")\nSelectLottery(%1)")
                .arg(index));
        QCOMPARE(f.prompter->messages(),
                 QStringList{
                     QStringLiteral("A row of LOTTERIES or LOTDEF may name as its drawing table only one of "
                                    "the form the program makes, and QT is not: a temporary view of that "
                                    "name stands beside it. (error code 41C)")});
        QCOMPARE(w->chosenLottery(), QStringLiteral("Lotto"));
        QCOMPARE(w->game().GameTable, QStringLiteral("L001"));
        QCOMPARE(w->NumberOfDrawings(), 120);
    }

    void neuralDepth_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("position"); // -1: as it was
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("-10") << "-10" << 10;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("300") << "300" << -1;
    }
    void neuralDepth()
    {
        QFETCH(QString, argument);
        QFETCH(int, position);
        Fixture f;
        QVERIFY(f.fill());
        chooseLotto();
        QSlider *slider = w->parametersPage->sliderDepth;
        const int before = slider->value();
        const QString shown =
            run(QStringLiteral("SetNeuralDepth(") + argument + QStringLiteral(")\nPrint GetNeuralDepth()"))
                .output();
        const int expected = position < 0 ? before : position;
        QCOMPARE(slider->value(), expected);
        QCOMPARE(shown, QString::number(expected + 1));
        QCOMPARE(w->parametersPage->labDepth->text(), shown);
        QCOMPARE(w->Depth(), expected + 1);
    }

    // A new scope recounts the drawings in it and moves the depth to the deepest they allow.
    void scopeRecounts()
    {
        Fixture f;
        QVERIFY(f.fill());
        chooseLotto();
        const QString shown =
            run(QStringLiteral(
                    "SetNeuralDepth(0)\nSetScope(\"2020-01-31\")\nPrint GetScope(), GetNeuralDepth()"))
                .output();
        QCOMPARE(w->ScopePopulation(), 90); // 31 January to 29 April 2020
        QCOMPARE(w->parametersPage->labScopeCount->text(), QStringLiteral("90 drawings"));
        const int deepest = 90 / w->game().GameMinDwgsReqd;
        QVERIFY(deepest >= 2);
        QVERIFY(deepest < 120 / w->game().GameMinDwgsReqd);
        QCOMPARE(shown, QStringLiteral("2020-01-31\t") + QString::number(deepest));
    }

    // The filter bit sets through the real boxes, after the engine mode's and the
    // assertions' rules have disabled what they contradict.
    void filters_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("rejection");
        QTest::addColumn<int>("assertion");

        QTest::newRow("pool temperature")
            << "SetAnalysisEngine_Mode(0)\nSetRejectionFilters(&h3FFF)" << (0x3FFF & ~0x70) << 0;
        QTest::newRow("parity") << "SetAnalysisEngine_Mode(1)\nSetRejectionFilters(&h3FFF)"
                                << (0x3FFF & ~0x180) << 0;
        QTest::newRow("distribution")
            << "SetAnalysisEngine_Mode(2)\nSetRejectionFilters(&h3FFF)" << (0x3FFF & ~0xE00) << 0;
        QTest::newRow("the mode clears what was set before it")
            << "SetRejectionFilters(&h3FFF)\nSetAnalysisEngine_Mode(2)" << (0x3FFF & ~0x70 & ~0xE00) << 0;
        QTest::newRow("an assertion before the rejections")
            << "SetAssertionFilters(1)\nSetRejectionFilters(2)" << 0 << 1;
        QTest::newRow("both assertions that disable")
            << "SetAssertionFilters(&h7F)\nSetRejectionFilters(&h3FFF)" << (0x3FFF & ~0x70 & ~0x1002) << 0x7F;
    }
    void filters()
    {
        QFETCH(QString, source);
        QFETCH(int, rejection);
        QFETCH(int, assertion);
        Fixture f;
        QVERIFY(f.fill());
        chooseLotto();
        ProjectionParametersPage *p = w->parametersPage;
        const QString shown =
            run(source + QStringLiteral("\nSetLimitationFilters(&h2A5)\nSetLimitationDeviation(-1)\n"
                                        "Print GetRejectionFilters(), GetAssertionFilters(), "
                                        "GetLimitationFilters(), GetLimitationDev()"))
                .output();
        QCOMPARE(mask(p->chkFilters), rejection);
        QCOMPARE(mask(p->chkAssertion), assertion);
        QCOMPARE(mask(p->chkLimiters), 0x2A5);
        QVERIFY(p->radNLD[1]->isChecked());
        QCOMPARE(shown, QStringLiteral("%1\t%2\t677\t1").arg(rejection).arg(assertion));
        if (assertion & 1)
            QVERIFY(!p->chkFilters[1]->isEnabled());
        if (p->popEngine->currentIndex() == 1) {
            QCOMPARE(p->popNPSectors->currentIndex(), 0);
            QVERIFY(!p->popNPSectors->isEnabled());
        }
    }

    // GenerateSuggestions presses Start: the list empties once the run starts, on the
    // parameters read then; what the script changes afterwards only the next run reads.
    // Pressed again during the run, Start refuses as it does for the user, the script hears
    // the refusal, and the locked chooser keeps the run's lottery.
    void generateSuggestions()
    {
        Fixture f;
        QVERIFY(f.fill());
        chooseLotto();
        const QString during = run(QStringLiteral("SetNeuralDepth(1)\nSetRejectionFilters(1)\n"
                                                  "PostSuggestions(\"x\")\nGenerateSuggestions()\n"
                                                  "Print \"[\" & GetSuggestions() & \"]\"\n"
                                                  "SetNeuralDepth(0)\nSetRejectionFilters(0)\n"
                                                  "Try\nGenerateSuggestions()\nCatch e\nPrint e.ErrorNumber\n"
                                                  "End Try\nSelectLottery(1)"))
                                   .output();
        QCOMPARE(during, QStringLiteral("[]\n%1").arg(int(script::ErrBuiltinFailed)));
        QVERIFY(w->isRunBusy());
        QCOMPARE(f.prompter->messages(), QStringList{RunRequest::BusyMessage()});
        const RunParameters &taken = w->tGenSug->parameters();
        QCOMPARE(taken.SliderDepth, 1);
        QCOMPARE(taken.chkFilters[0], true);
        QCOMPARE(taken.GameTable, QStringLiteral("L001"));
        QCOMPARE(w->chosenLottery(), QStringLiteral("Lotto"));
        finish();

        const QStringList rows = run(QStringLiteral("Print GetSuggestions()"))
                                     .printed.constFirst()
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows, w->suggestionContext().suggestions);
        QCOMPARE(run(QStringLiteral("Print GetAnalysis()")).output(),
                 w->analysisPage->txtAnalysis->toPlainText());
        QVERIFY(!w->analysisPage->txtAnalysis->toPlainText().isEmpty());
    }

    // A run Start refuses (a depth the scope cannot give) is reported to the script as
    // refused and takes nothing away: the listed suggestions stay, ready as before.
    void aRefusedRunTakesNothingAway()
    {
        Fixture f;
        QVERIFY(f.fill());
        chooseLotto();
        const QString shown = run(QStringLiteral("PostSuggestions(\"01-05-12\")\nSetNeuralDepth(255)\n"
                                                 "Try\nGenerateSuggestions()\nPrint \"started\"\nCatch e\n"
                                                 "Print e.Message\nEnd Try\nPrint GetSuggestions()"))
                                  .output();
        QCOMPARE(shown, QStringLiteral("The suggestion run did not start: the main window refused it and said "
                                       "why.\n01-05-12\n"));
        QVERIFY(!w->isRunBusy());
        QCOMPARE(f.prompter->messages().size(), 1);
        QVERIFY(f.prompter->messages().constFirst().startsWith(QStringLiteral("You need ")));
        QCOMPARE(w->suggestionContext().suggestions, QStringList(QStringLiteral("01-05-12")));
        QVERIFY(w->resultsPage->btnPrint->isEnabled());
    }

    // Suggestions a script posts are listed as a run's are: counted for the lottery and the
    // drawing shown, and ready to print, export, edit, copy and save.
    void postedSuggestionsAreListedAsARunsAre()
    {
        Fixture f;
        QVERIFY(f.fill());
        chooseLotto();
        ResultsPage *page = w->resultsPage;
        QVERIFY(!page->btnPrint->isEnabled());
        run(QStringLiteral("PostSuggestions(\"01-05-12-20-33-41\" & Chr(10) & \"03-07-09-11-13-15\")"));
        for (QPushButton *output : {page->btnPrint, page->btnPrintPlayslips, page->btnExport, page->btnEdit,
                                    page->btnCopy, page->btnSave})
            QVERIFY2(output->isEnabled(), qPrintable(output->text()));
        QVERIFY(page->labSuggestionCount->isVisibleTo(page));
        const QString drawing = w->parametersPage->labDrwDate->text();
        QCOMPARE(page->labSuggestionCount->text(),
                 RunRequest::CountLabel(2, RunRequest::Suffix(QStringLiteral("Lotto"), drawing)));
        const SuggestionContext context = w->suggestionContext();
        QCOMPARE(context.game.GameTable, QStringLiteral("L001"));
        QCOMPARE(context.nextDrawingDate, drawing);
        QCOMPARE(context.suggestions.size(), 2);

        // Posting nothing leaves nothing to print.
        run(QStringLiteral("PostSuggestions(\"\")"));
        QVERIFY(!page->btnPrint->isEnabled());
        QCOMPARE(page->labSuggestionCount->text(), QStringLiteral("0 suggestions shown."));
    }

    // The suggestion run reads and writes on a connection of its own: what the script changed
    // before it pressed Start is saved first, so the run neither waits for it nor fails.
    void generateSuggestionsSavesTheScriptsChangesFirst()
    {
        Fixture f;
        QVERIFY(f.fill());
        chooseLotto();
        // Nothing is left to roll back once Start has been pressed.
        const QString output =
            run(QStringLiteral("Print SQLExecute(\"create table MINE (X)\")\n"
                               "Print SQLExecute(\"insert into MINE values (1)\")\nGenerateSuggestions()\n"
                               "Print SQLExecute(\"rollback\")"))
                .output();
        QCOMPARE(output, QStringLiteral("OK\nOK\ncannot rollback - no transaction is active"));
        finish();
        QCOMPARE(f.prompter->messages(), QStringList());
        QCOMPARE(w->suggestionContext().suggestions.size(), 5);
        Database other;
        QVERIFY(other.Connect(f.db.path(), false));
        const auto rows = other.SQLSelect(QStringLiteral("select count(*) from MINE"));
        QVERIFY(rows && !rows->atEnd());
        QCOMPARE(rows->IdxField(1).toInt(), 1);
    }

    // The suggestion list and the notes as scripts read and replace them.
    void listAndNotes()
    {
        Fixture f;
        QVERIFY(f.fill());
        chooseLotto();
        const QString shown = run(QStringLiteral("PostSuggestions(\"01-05-12\" & Chr(10) & \"03-07-09\")\n"
                                                 "SetNote(\"play on Fridays\")\n"
                                                 "Print GetSuggestions() & GetNotes()"))
                                  .output();
        QCOMPARE(shown, QStringLiteral("01-05-12\n03-07-09\nplay on Fridays"));
        QCOMPARE(w->suggestionContext().suggestions,
                 (QStringList{QStringLiteral("01-05-12"), QStringLiteral("03-07-09")}));
        QCOMPARE(w->notesPage->txtNotes->toPlainText(), QStringLiteral("play on Fridays"));
        QVERIFY(w->notesPage->btnDeleteNote->isEnabled());
        run(QStringLiteral("SetNote(\"\")"));
        QVERIFY(!w->notesPage->btnDeleteNote->isEnabled());
    }
};

QTEST_MAIN(TestScriptMainWindow)
#include "tst_scriptmainwindow.moc"
