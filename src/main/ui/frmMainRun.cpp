// The main window's run control: Start, the poll timer and Stop of a suggestion run.

#include "main/ui/frmMain.h"

#include "core/Dates.h"
#include "core/Dialogs.h"
#include "core/ErrorReporting.h"
#include "core/GlobalModule.h"
#include "core/RunLog.h"
#include "core/RuntimeErrors.h"
#include "core/ui/BusyWheel.h"
#include "core/ui/WindowRegistry.h"
#include "engine/GenSuggestions.h"
#include "main/RunRequest.h"
#include "main/SuggestionContext.h"
#include "main/SuggestionListModel.h"
#include "main/ui/AnalysisPage.h"
#include "main/ui/ProjectionParametersPage.h"
#include "main/ui/ResultsPage.h"
#include "main/ui/SuggestionActions.h"
#include "platform/Database.h"
#include "platform/Prompt.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>

using GlobalModule::Trap;

// The Stop button is the only record of a busy run, so whatever enables or disables it changes
// this answer. Qt also reports a widget inside a disabled parent as disabled, so the answer holds
// only while the page around the button is enabled.
bool frmMain::isRunBusy() const
{
    return resultsPage->btnStop->isEnabled();
}

// The request fields are copied from the window's members, not read from the suggestion count
// control, so btnStart_Action has to store them before it calls this. Throws when no database is
// open.
RunParameters frmMain::readRunParameters() const
{
    RunParameters p;
    const Database *db = GlobalModule::db();
    if (!db)
        throw NilObjectException("no database is open");
    p.databasePath = db->path();
    p.GameTable = m_game.GameTable;
    p.UsingWheels = UsingWheels;
    p.RequestedSuggestions = RequestedSuggestions;
    p.NumberOfRequestedSuggestions = NumberOfRequestedSuggestions;
    parametersPage->readInto(p);
    return p;
}

void frmMain::lockChooser(bool busy)
{
    popSelectLottery->setEnabled(!busy);
}

bool frmMain::btnStart_Action()
{
    bool started = false;
    Trap("2AE", [&] {
        if (isRunBusy()) {
            Prompt::message(RunRequest::BusyMessage());
            return;
        }
        // The slider's value is one less than the depth: at 4, a depth of 5 is checked.
        const int depth = parametersPage->sliderDepth->value() + 1;
        Suffix = RunRequest::Suffix(popSelectLottery->currentText(), parametersPage->labDrwDate->text());

        const QString item = parametersPage->popNumberOfSuggestions->currentText();
        const RunRequest::Request request =
            item == RunRequest::OtherCountItem()
                ? RunRequest::FromTypedCount(GlobalModule::InputBox(
                      QStringLiteral("Please enter the number of discrete suggestions you want to generate."),
                      QStringLiteral("26"), 6, QStringLiteral("######"),
                      QStringLiteral("Suggestions to Generate")))
                : RunRequest::FromItem(item);
        // Stored before readRunParameters(), which copies them into the run's parameters.
        // timerProcess_Action reads them again at the end to compare the request with what was
        // listed.
        RequestedSuggestions = request.text;
        NumberOfRequestedSuggestions = request.count;
        UsingWheels = request.wheels;

        if (const auto refusal =
                RunRequest::CheckDepth(NumberOfDrawings(), ScopePopulation(), m_game.GameMinDwgsReqd, depth,
                                       HighestDepthAllowed())) {
            Prompt::beep();
            Prompt::message(refusal->message);
            if (refusal->offerPadder) {
                // The window is reached by its registered name, not its class, so the number of
                // drawings needed travels as a Qt property. When show() gives no window, the
                // refusal message is all the user gets.
                if (QWidget *padder = WindowRegistry::show(QStringLiteral("frmFillRandom")))
                    padder->setProperty("DwgsReqd", refusal->drawingsRequired);
            }
            return;
        }

        // Read while nothing has been touched yet: if this throws for want of a database, the log,
        // the listed suggestions and the buttons are still as they were.
        const RunParameters parameters = readRunParameters();
        // Every step of the run writes to its log: without one it cannot start.
        if (GlobalModule::settings.Logging > 0 && !openRunLog())
            return;
        // Only a run that starts takes the listed suggestions away.
        resultsPage->suggestionModel->clear();
        resultsPage->btnStart->setEnabled(false);
        resultsPage->btnStop->setEnabled(true);
        lockChooser(true);
        // The lottery and date are copied now and reach the m_listed fields only when the run
        // finishes, so the results carry the values they were made with.
        m_runGame = m_game;
        m_runDrawingDate = parametersPage->labDrwDate->text();
        SUGGESTION_LIST = QStringList{QString()};
        ANALYSIS_CONTENTS.clear();
        resultsPage->labSuggestionCount->hide();
        resultsPage->progWheelMain->show();
        resultsPage->setOutputsEnabled(false);

        const QString start =
            RunRequest::StartMessage(GlobalModule::settings.ThreadPriority, GlobalModule::GetTime());
        resultsPage->labGenerationProgress->setText(start);
        resultsPage->labGenerationProgress->repaint();
        GlobalModule::Log(start, false);

        // Reset before Run(). A GEN_PROCESS left true by the previous run would make the first
        // poll take this one for finished, and a reset after Run() could wipe out the flag of a
        // run that ended quickly.
        GlobalModule::GEN_PROCESS = false;
        GlobalModule::PROGBAR_VALUE = 0;
        GlobalModule::PROGBAR_VISIBLE = false;
        GlobalModule::PROGBAR_MAXIMUM = 100;
        // Ticks arrive through the event loop, not from start() itself. That matters because a
        // poll that found GEN_PROCESS false and the generator not yet running would treat the run
        // as ended.
        timerProcess->start(RunRequest::PollPeriod(GlobalModule::settings.IUUpdating));

        tGenSug->Run(parameters, RunRequest::ThreadPriority(GlobalModule::settings.ThreadPriority));
        started = true;
    });
    return started;
}

// The run log starts afresh at every Start; false, after telling the user, when it cannot
// be created.
bool frmMain::openRunLog()
{
    const QString path = RunRequest::RunLogPath(popSelectLottery->currentText());
    // The result of mkpath is not looked at, since a folder that could not be made shows up as a
    // failed open() on the next line.
    QDir().mkpath(QFileInfo(path).path());
    if (GlobalModule::tLog().open(path))
        return true;
    Prompt::message(RunRequest::RunLogFailure(QDir::toNativeSeparators(path)));
    return false;
}

void frmMain::timerProcess_Action()
{
    Trap("084", [&] {
        resultsPage->labGenerationProgress->setText(GlobalModule::LOG_MSG.get());
        resultsPage->labGenerationProgress->repaint();
        resultsPage->progMain->setVisible(GlobalModule::PROGBAR_VISIBLE);
        // The maximum goes first because QProgressBar ignores a value outside its range. If the
        // run moves from a maximum of 100 to 200 with a value of 150, setting the value first
        // would leave the bar where it was.
        resultsPage->progMain->setMaximum(GlobalModule::PROGBAR_MAXIMUM);
        resultsPage->progMain->setValue(GlobalModule::PROGBAR_VALUE);
        // The run sets GEN_PROCESS as its last step. A generator that has ended without it
        // failed outside the run's own error handling: it is finished all the same, so the
        // window never waits for it forever.
        if (!GlobalModule::GEN_PROCESS && tGenSug->isRunning())
            return;

        // Stopped ahead of the messages below: a dialog that runs its own event loop would
        // otherwise let further ticks in, and each would finish the same run again.
        timerProcess->stop();
        GlobalModule::PROGBAR_VISIBLE = false;
        resultsPage->progMain->hide();
        resultsPage->labGenerationProgress->setText(RunRequest::FinishedMessage());
        if (GlobalModule::settings.Logging > 0 && GlobalModule::tLog().isOpen())
            GlobalModule::tLog().close();
        const RunResult &result = tGenSug->result();
        ANALYSIS_CONTENTS = result.ANALYSIS_CONTENTS;
        analysisPage->txtAnalysis->setPlainText(ANALYSIS_CONTENTS);
        resultsPage->progWheelMain->hide();
        resultsPage->btnStop->setEnabled(false);
        resultsPage->btnStart->setEnabled(true);
        lockChooser(false);

        // Results A and B become "", A, B here, so A is entry 1, whereas the model gets A and B
        // alone and counts two rows.
        SUGGESTION_LIST = QStringList{QString()} + result.SUGGESTION_LIST;
        m_listedGame = m_runGame;
        m_listedDrawingDate = m_runDrawingDate;
        resultsPage->suggestionModel->setSuggestions(result.SUGGESTION_LIST);
        const int shown = resultsPage->suggestionModel->rowCount();
        resultsPage->labSuggestionCount->setText(RunRequest::CountLabel(shown, Suffix));
        const RunRequest::Request request{RequestedSuggestions, NumberOfRequestedSuggestions, UsingWheels};
        // At most one of the two messages appears; a refusal reported by the run hides the
        // shortfall it would explain.
        if (!result.Refusal.isEmpty())
            Prompt::message(result.Refusal);
        else if (const auto shortfall = RunRequest::Shortfall(shown, request, m_runGame, result.PoolLimit))
            Prompt::message(*shortfall);
        resultsPage->labSuggestionCount->show();
        resultsPage->setOutputsEnabled(true);
        if (GlobalModule::settings.Ring)
            Prompt::beep();
        // Has to stay after the analysis text, the model and the m_listed fields are set, since
        // suggestionContext() collects what is saved from them.
        if (GlobalModule::settings.AutoSave)
            SuggestionActions::AutoSave(suggestionContext());
    });
}

void frmMain::btnStop_Action()
{
    Trap("2B1", [&] {
        // The poll stops before the generator is killed; a tick that found it no longer running
        // would list the stopped run's result as a finished one.
        timerProcess->stop();
        GlobalModule::PROGBAR_VISIBLE = false;
        resultsPage->progMain->hide();
        if (tGenSug->isRunning()) {
            // The run ends at its next step. Its generator is let go only once it has ended
            // there, so that whatever it still writes comes before the line that says it was
            // stopped, and nothing of it reaches a later run.
            tGenSug->Kill();
            // The unfinished result goes with the old generator. The new one is a child of the
            // window, which therefore deletes it, and stands ready for the next Start.
            delete tGenSug;
            tGenSug = new GenSuggestions(this);
            GlobalModule::Log(RunRequest::StoppedMessage(), false);
            resultsPage->progWheelMain->hide();
            resultsPage->labGenerationProgress->setText(RunRequest::StoppedMessage());
        }
        // Closed only after the stopped message above has been logged, so that line can still
        // reach the run's log.
        if (GlobalModule::settings.Logging > 0 && GlobalModule::tLog().isOpen())
            GlobalModule::tLog().close();
        resultsPage->btnStop->setEnabled(false);
        resultsPage->btnStart->setEnabled(true);
        lockChooser(false);
    });
}
