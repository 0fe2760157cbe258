// The main window's commands on a run's results and the windows its projection pages open.

#include "main/ui/frmMain.h"

#include "core/LotteryLists.h"
#include "main/RunRequest.h"
#include "main/SuggestionContext.h"
#include "main/SuggestionListModel.h"
#include "main/ui/AnalysisPage.h"
#include "main/ui/ProjectionParametersPage.h"
#include "main/ui/ResultsPage.h"
#include "main/ui/SuggestionActions.h"
#include "main/ui/frmEditSuggestions.h"
#include "main/ui/frmSetCalc.h"
#include "main/ui/frmSetRejectors.h"
#include "main/ui/frmSuggestionStats.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

// Must run once: Qt keeps repeated connections, so a second call would make each click run its
// action twice. The pages and timerProcess have to exist by then, as their pointers are read at
// once.
void frmMain::connectCommands()
{
    connect(timerProcess, &QTimer::timeout, this, &frmMain::timerProcess_Action);
    connect(resultsPage->btnStart, &QPushButton::clicked, this, &frmMain::btnStart_Action);
    connect(resultsPage->btnStop, &QPushButton::clicked, this, &frmMain::btnStop_Action);

    // Turns a plain function into a click handler. The inner lambda keeps only the window and the
    // function pointer, so suggestionContext() runs at each click and the action gets the list as
    // it is then, not as it was when connected.
    const auto withList = [this](void (*action)(QWidget *, const SuggestionContext &)) {
        return [this, action] { action(this, suggestionContext()); };
    };
    connect(resultsPage->btnPrint, &QPushButton::clicked, this,
            withList(SuggestionActions::PrintSuggestions));
    connect(resultsPage->btnPrintPlayslips, &QPushButton::clicked, this,
            withList(SuggestionActions::PrintPlayslips));
    connect(resultsPage->btnExport, &QPushButton::clicked, this,
            withList(SuggestionActions::ExportSuggestions));
    connect(resultsPage->btnSave, &QPushButton::clicked, this, withList(SuggestionActions::SaveSuggestions));
    connect(resultsPage->btnCopy, &QPushButton::clicked, this,
            [this] { SuggestionActions::CopySuggestions(suggestionContext()); });
    connect(analysisPage->btnSaveAnalysis, &QPushButton::clicked, this,
            withList(SuggestionActions::SaveAnalysis));
    connect(analysisPage->btnCopyAnalysis, &QPushButton::clicked, this,
            [this] { SuggestionActions::CopyAnalysis(suggestionContext()); });
    connect(resultsPage->btnEdit, &QPushButton::clicked, this, &frmMain::btnEdit_Action);
    connect(resultsPage, &ResultsPage::listSuggestionsDoubleClicked, this,
            &frmMain::listSuggestions_DoubleClick);

    connect(parametersPage->btnPrintSettings, &QPushButton::clicked, this, &frmMain::btnPrintSettings_Action);
    connect(parametersPage->btnSet, &QPushButton::clicked, this, &frmMain::btnSet_Action);
    connect(parametersPage->btnSet2, &QPushButton::clicked, this, &frmMain::btnSet2_Action);
}

// A copy gathered at the moment of the call. The lottery and drawing date come from the m_listed
// fields, not from the chooser, while the scope count is whatever the parameters page shows now.
SuggestionContext frmMain::suggestionContext() const
{
    SuggestionContext context;
    context.game = m_listedGame;
    // Read from the model, not from SUGGESTION_LIST: the model also holds what the editor returned
    // or a script posted, and has no empty first entry.
    context.suggestions = resultsPage->suggestionModel->suggestions();
    context.analysis = analysisPage->txtAnalysis->toPlainText();
    context.nextDrawingDate = m_listedDrawingDate;
    context.scopeCount = parametersPage->labScopeCount->text();
    return context;
}

QStringList frmMain::suggestions() const
{
    return resultsPage->suggestionModel->suggestions();
}

void frmMain::btnEdit_Action()
{
    bool created = false;
    frmEditSuggestions *editor = frmEditSuggestions::Open(
        this, m_listedGame, resultsPage->suggestionModel->suggestions(),
        [this] { return resultsPage->suggestionModel->suggestions(); }, &created);
    // Connected only when `created` came back true: connecting again to an editor that already has
    // the connection would call setSuggestions once more for each returned list.
    if (created)
        connect(editor, &frmEditSuggestions::suggestionsReturned, resultsPage->suggestionModel,
                &SuggestionListModel::setSuggestions);
}

// Suggestions a script posts are listed as a run's are: for the lottery and drawing shown,
// with their count, ready to print, export, edit, copy and save. While a run goes on they
// are only shown: the run's end lists its own.
void frmMain::listPostedSuggestions(const QStringList &rows)
{
    resultsPage->suggestionModel->setSuggestions(rows);
    // Leaving here keeps Suffix as btnStart_Action set it; timerProcess_Action still needs it for
    // the count label of the run under way.
    if (isRunBusy())
        return;
    m_listedGame = m_game;
    m_listedDrawingDate = parametersPage->labDrwDate->text();
    Suffix = RunRequest::Suffix(popSelectLottery->currentText(), m_listedDrawingDate);
    resultsPage->labSuggestionCount->setText(RunRequest::CountLabel(resultsPage->suggestionModel->rowCount(), Suffix));
    resultsPage->labSuggestionCount->show();
    // Both conditions are needed. Three posted rows while the placeholder is chosen leave the
    // outputs disabled, because m_game then still holds the previous lottery's values and the rows
    // would go out under it.
    resultsPage->setOutputsEnabled(popSelectLottery->currentText() != GlobalModule::LotteryPlaceholder() &&
                                   !rows.isEmpty());
}

void frmMain::listSuggestions_DoubleClick()
{
    // The window steps through the list from its current row on.
    const QModelIndex current = resultsPage->listSuggestions->currentIndex();
    frmSuggestionStats::ShowFor(m_listedGame, resultsPage->suggestionModel->suggestion(current.row()),
                                resultsPage->listSuggestions);
}

void frmMain::btnSet_Action()
{
    frmSetCalc::Edit(this, m_game);
}

void frmMain::btnSet2_Action()
{
    frmSetRejectors::Edit(this, m_game);
}

// The sheet shows the page as it stands, for the chosen lottery.
void frmMain::btnPrintSettings_Action()
{
    SuggestionContext context;
    context.game = m_game;
    context.nextDrawingDate = parametersPage->labDrwDate->text();
    context.scopeCount = parametersPage->labScopeCount->text();
    RunParameters parameters;
    // Filled by the page alone, without readRunParameters(), so the sheet can be printed with no
    // database open; the database path and the request fields keep their initial values.
    parametersPage->readInto(parameters);
    SuggestionActions::PrintParameters(this, context, parameters);
}
