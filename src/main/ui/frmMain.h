#pragma once

#include "core/ui/MainWindowHooks.h"
#include "engine/RunParameters.h"
#include "main/Game.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>

class AnalysisPage;
class DrawingHistoryPage;
class GenSuggestions;
class NotesPage;
class PageHelpWhileDisabled;
class ProjectionParametersPage;
class QComboBox;
class QLabel;
class QTabWidget;
class QTimer;
class QToolButton;
class ResultsPage;
struct SuggestionContext;

// The application's home window: the lottery chooser above five pages (drawing history,
// projection parameters, projection results, analysis, notes). At start it is built hidden
// once the splash window is on screen; the splash's start-up sequence titles it, shows it and
// fills its lottery list. Choosing a lottery loads it into every page; the window keeps the chosen
// lottery and the state a suggestion run shares with it. Start runs
// the suggestion engine on its own thread, a poll timer shows its progress and lists its
// results; a run belongs to the lottery it started for, so the chooser is locked while it
// runs and its results go out under that lottery. Closing the window writes the
// preferences, closes the database and ends the application.
class frmMain : public QMainWindow, public MainWindowHooks
{
    Q_OBJECT

public:
    // Built on the first request; the one main window of the run, which registers itself as
    // the main window the other areas' windows reach (MainWindowHooks).
    static frmMain *instance();

    // The program's start: the splash window first, painted, then this window built (when it
    // is not yet) and opened hidden; the splash's sequence shows it at its end. Building this
    // window takes a good part of the start, so it waits until the user sees the splash. Only
    // the first call does anything.
    static void start();

    // Rebuilds the lottery chooser from LOTTERIES: the placeholder, the lotteries by name
    // (at most 64 built-in ones), then the entry that adds a lottery; the one entry
    // "Click here to setup your first lottery" when there is none. The lottery shown stays
    // when the list still names it, with its suggestions, analysis and parameters (its
    // history is read again; a change of its rules loads it afresh). Otherwise (at start-up,
    // say) it chooses the last viewed lottery when the user wants it back, else the
    // placeholder, and shows the first page.
    void PopulatePopUp() override;
    // The same rebuild, then the lottery `name` chosen and the first page shown.
    void showLottery(const QString &name) override;
    void databaseReplaced() override;
    // The name of the lottery the window shows; empty while none is chosen.
    QString chosenLottery() const override;
    // Chooses row `index` of the lottery chooser, as the user's choice does.
    void selectLottery(int index);
    // No lottery chosen: the pages disabled, the history and the suggestions emptied.
    void DisableTabs();
    // Shapes the pages for the chosen lottery: its history listed (which sets the scope),
    // the result buttons disabled.
    void UpdateTabs();
    // Writes a database backup named by the date and time ("YYMMDDhhmmss.sql") into the
    // "Backup Files" folder of the data folder, with the wait pointer meanwhile; a backup that
    // fails says why. The database area's command does it, reached by its name "StampedBackup".
    void BackupDatabase();

    // On activation, with RememberWinSize: the remembered position and size, brought onto
    // the screens (the preferences file may hold any number).
    void Event_Activate();

    void setMainTitle(const QString &title) override;
    void applyCalendarSettings() override;
    void applyWheelSettings() override;
    void showMain() override;
    void startUpdateAlert() override;
    void drawingsUpdated() override;
    QStringList suggestions() const override;
    QWidget *widget() override { return this; }

    // The chosen lottery; it keeps the last lottery's values while no lottery is chosen.
    const Game &game() const { return m_game; }
    // State read from the pages.
    QString SelectedDate() const;
    int NumberOfDrawings() const;
    int ScopePopulation() const;
    int HighestDepthAllowed() const;
    int Depth() const;
    // A run is busy exactly while Stop is enabled.
    bool isRunBusy() const;
    // What the output commands act on: the listed suggestions with the lottery they were
    // made for, the analysis text, and the page's scope count.
    SuggestionContext suggestionContext() const;
    // The run parameters as the window's controls show them now.
    RunParameters readRunParameters() const;

    // A suggestion run's request and results: Start writes the request and cuts the
    // suggestions back to the empty first entry; the run appends suggestions (from entry 1
    // on) and analysis lines; they stay until the next Start.
    QString RequestedSuggestions;
    int NumberOfRequestedSuggestions = 0;
    bool UsingWheels = false;
    QString Suffix;
    QStringList SUGGESTION_LIST{QString()};
    QString ANALYSIS_CONTENTS;

    QComboBox *popSelectLottery;
    QTabWidget *tabMain;
    DrawingHistoryPage *historyPage;
    ProjectionParametersPage *parametersPage;
    ResultsPage *resultsPage;
    AnalysisPage *analysisPage;
    NotesPage *notesPage;
    QToolButton *bevAlert; // on the history page
    QTimer *timer2;
    QTimer *timerProcess; // polls a busy run
    GenSuggestions *tGenSug;

public Q_SLOTS:
    // The window's Close command: closes it, and so ends the application, unless the user
    // stays with an unsaved note. True when the window closed.
    bool _mnuClose_Action();
    // Closes the window as Close does, and so ends the application, running `lastStep` once
    // every other window has closed, before the database is closed; the window stays when
    // the user keeps something open on the way, or when `lastStep` answers false.
    void quitWith(std::function<bool()> lastStep);
    // The quit of File > Quit, for requests from outside the program (QuitRequests): false
    // when the user stays; true when the program ends, at once or once a stopped script run
    // has saved its changes.
    bool quit();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Scripts drive the window through the handlers a user's action runs.
    friend class MainWindowScriptBridge;

    frmMain();

    PageHelpWhileDisabled *pageHelp;

    void popSelectLottery_Change();
    // True when the press opened the setup wizard (and must not open the list).
    bool popSelectLottery_MouseDown();
    void loadLottery(const QString &name);
    void rebuildChooser(const QString &wanted);
    void refreshKeptLottery();
    void historyReloaded();
    // A virtual lottery's drawings came after its listing began: the scope and depth follow
    // them, and when the lottery was just loaded its saved parameters, as loadLottery applies them.
    void drawingsGathered();
    void applySavedParameters();
    bool m_parametersWaitForDrawings = false;
    void showNextDrawingDate(const QDate &date);
    void UpdateTab2();
    void tabMain_Change();
    void btnBack_Action();
    void btnNext_Action();

    void Event_Open();
    void Event_Resized();
    void Event_Moved();
    void timer2_Action();
    void bevAlert_MouseEnter();

    // Run control. Start answers whether the run started: a refused run leaves the list as it was.
    bool btnStart_Action();
    bool openRunLog();
    void timerProcess_Action();
    void btnStop_Action();
    void lockChooser(bool busy);

    // Output commands and the windows of the projection pages.
    void connectCommands();
    void btnEdit_Action();
    void listPostedSuggestions(const QStringList &rows);
    void listSuggestions_DoubleClick();
    void btnSet_Action();
    void btnSet2_Action();
    void btnPrintSettings_Action();

    // Set while a close whose questions are answered waits for a script run to end.
    bool m_waitingToQuit = false;
    std::function<bool()> m_lastStep; // of quitWith
    static constexpr int kQuitRetryMs = 20;
    Game m_game;
    // The run under way: its lottery and drawing date, taken at Start.
    Game m_runGame;
    QString m_runDrawingDate;
    // The lottery and drawing date of the listed suggestions and the analysis shown.
    Game m_listedGame;
    QString m_listedDrawingDate;
    QLabel *labStep1;
    // The chooser's entry the user is on, to go back to when they stay with an unsaved note.
    QString m_chosenItem;
};
