#include "main/ui/frmMain.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/LotteryListNotice.h"
#include "core/LotteryLists.h"
#include "core/LotteryLookup.h"
#include "core/Preferences.h"
#include "core/WindowPlacement.h"
#include "core/WindowThreadRuns.h"
#include "core/ui/CalendarWeek.h"
#include "core/ui/Menu.h"
#include "core/ui/OtherWindows.h"
#include "engine/GenSuggestions.h"
#include "engine/ParametersText.h"
#include "main/GameLoader.h"
#include "main/LotteryChooser.h"
#include "main/SuggestionListModel.h"
#include "main/ui/AnalysisPage.h"
#include "main/ui/DrawingHistoryPage.h"
#include "main/ui/MonthCalendar.h"
#include "main/ui/NotesPage.h"
#include "main/ui/PageHelpWhileDisabled.h"
#include "main/ui/ProjectionParametersPage.h"
#include "main/ui/ResultsPage.h"
#include "platform/Clock.h"
#include "platform/Database.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
// Turns the event loop until the display has put `window` on screen, where it paints at once;
// a display that holds it back (a session locked, say) keeps the start waiting 250 ms at most.
void waitUntilOnScreen(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QDeadlineTimer deadline(250);
    QTimer wake;
    wake.start(10);
    while (handle && !handle->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}
} // namespace

frmMain *frmMain::instance()
{
    static frmMain *window = new frmMain;
    return window;
}

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorvane\u2122 : Main Window"));
    resize(750, 582);
    setMinimumSize(750, 582);
    setMaximumSize(32000, 32000);
    setMenuBar(Menu::instance());
    // Close belongs to whichever window is in front: this one answers it only then.
    if (QAction *close = Menu::instance()->item(QStringLiteral("mnuClose")))
        connect(close, &QAction::triggered, this, [this] {
            if (isActiveWindow())
                _mnuClose_Action();
        });
    // Quit ends the program the way closing this window does (preferences written, run
    // stopped, database closed), whichever window is in front; no platform role does it here.
    if (QAction *quit = Menu::instance()->item(QStringLiteral("FileQuit")))
        connect(quit, &QAction::triggered, this, &frmMain::_mnuClose_Action);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 8, 16, 16);
    auto *chooserRow = new QHBoxLayout;
    labStep1 = new QLabel(QStringLiteral("Select Lottery:"), central);
    labStep1->setObjectName(QStringLiteral("labStep1"));
    labStep1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    popSelectLottery = new QComboBox(central);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    popSelectLottery->addItem(GlobalModule::LotteryPlaceholder());
    popSelectLottery->installEventFilter(this);
    chooserRow->addWidget(labStep1);
    chooserRow->addWidget(popSelectLottery, 1);
    layout->addLayout(chooserRow);

    tabMain = new QTabWidget(central);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    historyPage = new DrawingHistoryPage(tabMain);
    parametersPage = new ProjectionParametersPage(tabMain);
    resultsPage = new ResultsPage(tabMain);
    analysisPage = new AnalysisPage(tabMain);
    notesPage = new NotesPage(tabMain);
    tabMain->addTab(historyPage, QStringLiteral("Drawing History"));
    tabMain->addTab(parametersPage, QStringLiteral("Projection Parameters"));
    tabMain->addTab(resultsPage, QStringLiteral("Projection Results"));
    tabMain->addTab(analysisPage, QStringLiteral("Analysis"));
    tabMain->addTab(notesPage, QStringLiteral("Notes"));
    layout->addWidget(tabMain, 1);
    setCentralWidget(central);
    pageHelp = new PageHelpWhileDisabled(tabMain);

    bevAlert = historyPage->bevAlert;
    bevAlert->installEventFilter(this);

    timer2 = new QTimer(this);
    timer2->setObjectName(QStringLiteral("timer2"));
    timer2->setInterval(250);
    connect(timer2, &QTimer::timeout, this, &frmMain::timer2_Action);
    timerProcess = new QTimer(this);
    timerProcess->setObjectName(QStringLiteral("timerProcess"));
    tGenSug = new GenSuggestions(this);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmMain::popSelectLottery_Change);
    connect(tabMain, &QTabWidget::currentChanged, this, &frmMain::tabMain_Change);
    connect(historyPage, &DrawingHistoryPage::historyChanged, this, &frmMain::historyReloaded);
    connect(historyPage, &DrawingHistoryPage::nextDrawingDateChanged, this, &frmMain::showNextDrawingDate);
    connect(historyPage, &DrawingHistoryPage::drawingsGathered, this, &frmMain::drawingsGathered);
    connect(parametersPage->btnNext, &QPushButton::clicked, this, &frmMain::btnNext_Action);
    connect(resultsPage->btnBack, &QPushButton::clicked, this, &frmMain::btnBack_Action);
    connectCommands();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Opens large enough for its pages, nothing of them cut, as far as the screen allows;
        // 750 x 582 stays the least size.
        resize(size().expandedTo(minimumSizeHint()).boundedTo(screen->availableGeometry().size()));
        move(screen->availableGeometry().center() - rect().center());
    }
    Features::registerOpener(QStringLiteral("frmMain"), [this] { showMain(); });
    MainWindowHooks::registerMain(this);
}

QString frmMain::SelectedDate() const
{
    return historyPage->SelectedDate();
}

int frmMain::NumberOfDrawings() const
{
    return historyPage->NumberOfDrawings();
}

int frmMain::ScopePopulation() const
{
    return parametersPage->ScopePopulation();
}

int frmMain::HighestDepthAllowed() const
{
    return parametersPage->HighestDepthAllowed();
}

int frmMain::Depth() const
{
    return parametersPage->Depth();
}

void frmMain::PopulatePopUp()
{
    rebuildChooser(QString());
}

void frmMain::showLottery(const QString &name)
{
    rebuildChooser(name);
}

void frmMain::databaseReplaced()
{
    const QString shown = chosenLottery();
    // The old lottery is gone with the old data, its note, typed numbers and suggestions with
    // it: the rebuild keeps nothing and loads the lottery of that name, when there is one, as
    // a choice of the user's would.
    m_game = Game();
    m_chosenItem.clear();
    rebuildChooser(shown);
}

QString frmMain::chosenLottery() const
{
    // The chooser may name a lottery whose load failed: only the loaded one counts.
    const QString text = popSelectLottery->currentText();
    // The adding entry only opens the setup wizard: the lottery chosen before it stays shown,
    // and a wizard that closes without a new lottery gives it back to the chooser.
    const QString chosen = text == LotteryChooser::AddLotteryItem() ? m_chosenItem : text;
    return popSelectLottery->findText(chosen) > 0 && chosen == m_game.GameName ? chosen : QString();
}

// Rebuilds the chooser; `wanted`, when not empty, is the lottery to show afterwards.
void frmMain::rebuildChooser(const QString &wanted)
{
    GlobalModule::Trap("087", [&] {
        const QString kept = chosenLottery();
        const QStringList names = GlobalModule::MainWindowLotteryNames();
        GlobalModule::NumberOfLotteries = int(names.size());
        GlobalModule::MendTableTypes();

        const QStringList items = LotteryChooser::Items(names);
        {
            const QSignalBlocker quiet(popSelectLottery);
            popSelectLottery->clear();
            popSelectLottery->addItems(items);
            lockChooser(isRunBusy());
        }
        const QString target = wanted.isEmpty() ? kept : wanted;
        const int at = LotteryChooser::IndexOf(items, target);
        const int keptAt = LotteryChooser::IndexOf(items, kept);
        // The lottery shown stays when it is the one wanted, or when the user stays with its
        // unsaved note.
        const bool keep = at > 0 && target == kept;
        if (keep || (keptAt > 0 && !notesPage->offerToSaveNote())) {
            {
                const QSignalBlocker quiet(popSelectLottery);
                popSelectLottery->setCurrentIndex(keptAt);
            }
            GlobalModule::settings.LastViewed = keptAt;
            m_chosenItem = kept;
            refreshKeptLottery();
            if (keep && !wanted.isEmpty())
                tabMain->setCurrentIndex(0);
            return;
        }
        historyPage->clearGame();
        resultsPage->clearSuggestions();
        analysisPage->txtAnalysis->clear();
        notesPage->clearGame();
        selectLottery(at > 0 ? at : LotteryChooser::InitialIndex(items));
        tabMain->setCurrentIndex(0);
    });
    // The other windows' lists follow this one.
    LotteryListNotice::send();
}

// The lottery shown stays after a rebuild: its row is read again, since another window may
// have changed it. Changed rules make the suggestions and parameters meaningless, so it is
// loaded afresh; otherwise only the history is read again, and the scope and depth start
// over only when the history changed.
void frmMain::refreshKeptLottery()
{
    const std::optional<Game> fresh = GameLoader::LoadGame(GlobalModule::Connection(), m_game.GameName);
    if (!fresh || !GameLoader::SameRules(*fresh, m_game)) {
        popSelectLottery_Change();
        return;
    }
    const int count = NumberOfDrawings();
    const QString oldest = historyPage->earliestDrawingDate();
    m_game = *fresh;
    historyPage->setGame(m_game);
    if (NumberOfDrawings() != count || historyPage->earliestDrawingDate() != oldest)
        historyReloaded();
}

void frmMain::selectLottery(int index)
{
    {
        const QSignalBlocker quiet(popSelectLottery);
        popSelectLottery->setCurrentIndex(index);
    }
    popSelectLottery_Change();
}

void frmMain::popSelectLottery_Change()
{
    GlobalModule::Trap("2D1", [&] {
        popSelectLottery->repaint();
        const int index = popSelectLottery->currentIndex();
        const QString text = popSelectLottery->currentText();
        // Another lottery, or none, closes the note of the one shown: the adding entry only
        // opens the wizard.
        const bool leaves =
            index <= 0 || (text != LotteryChooser::AddLotteryItem() && text != m_game.GameName);
        if (leaves && !notesPage->offerToSaveNote()) {
            // Cancel: the user stays where they were, the lottery and its note as they are.
            const QSignalBlocker quiet(popSelectLottery);
            popSelectLottery->setCurrentIndex(std::max(0, popSelectLottery->findText(m_chosenItem)));
            GlobalModule::settings.LastViewed = popSelectLottery->currentIndex();
            return;
        }
        GlobalModule::settings.LastViewed = index;
        m_game.GameIsVL = false;
        if (index <= 0) {
            DisableTabs();
            return;
        }
        if (text == LotteryChooser::AddLotteryItem()) {
            Features::open(QStringLiteral("frmSetupWizard"));
            return;
        }
        loadLottery(text);
    });
    if (popSelectLottery->currentText() != LotteryChooser::AddLotteryItem())
        m_chosenItem = popSelectLottery->currentText();
}

// Loads the lottery `name` into the window and its pages. The history listing sets the
// scope; the saved parameters, applied last, may set it again.
void frmMain::loadLottery(const QString &name)
{
    parametersPage->ResetOptions();
    historyPage->labLottery->setText(QStringLiteral("Loading data..."));
    historyPage->labLottery->repaint();
    DisableTabs();
    tabMain->setEnabled(true);
    pageHelp->follow(true);

    const std::optional<Game> chosen = GameLoader::LoadGame(GlobalModule::Connection(), name);
    if (!chosen) {
        // The lottery shown before must not stay usable under the refused one's name.
        m_game = Game();
        DisableTabs();
        return;
    }
    m_game = *chosen;
    parametersPage->setGame(m_game);
    UpdateTabs();
    parametersPage->PopulateNOD();
    parametersPage->selectPreferredCount();
    resultsPage->btnStart->setEnabled(!isRunBusy());
    parametersPage->popNumberOfSuggestions->setEnabled(true);
    parametersPage->popNumberOfSuggestions->repaint();
    parametersPage->UpdateSliderDepth();
    applySavedParameters();
    m_parametersWaitForDrawings = m_game.GameIsVL;
    analysisPage->txtAnalysis->clear();
    // The list and the analysis were emptied: what they show next belongs to this lottery.
    m_listedGame = m_game;
    m_listedDrawingDate = parametersPage->labDrwDate->text();
    notesPage->setGame(m_game);
}

bool frmMain::popSelectLottery_MouseDown()
{
    bool opened = false;
    GlobalModule::Trap("2D2", [&] {
        if (popSelectLottery->currentText() == LotteryChooser::FirstLotteryItem()) {
            opened = true;
            Features::open(QStringLiteral("frmSetupWizard"));
        }
    });
    return opened;
}

void frmMain::DisableTabs()
{
    GlobalModule::Trap("2C1", [&] {
        tabMain->setEnabled(false);
        pageHelp->follow(false);
        historyPage->clearGame();
        resultsPage->clearSuggestions();
    });
}

void frmMain::UpdateTabs()
{
    historyPage->setGame(m_game);
    historyReloaded();
    UpdateTab2();
}

// After every listing of the history the scope starts again at the oldest drawing, and the
// depth goes to the deepest level the drawings support.
void frmMain::historyReloaded()
{
    if (NumberOfDrawings() > 0) {
        const GlobalModule::SQLDateParts oldest =
            GlobalModule::ReadSQLDate(historyPage->earliestDrawingDate());
        parametersPage->setScopeDate(QDate(oldest.year, oldest.month, oldest.day));
    } else {
        // Nothing to count from and no next drawing: say so rather than keep another
        // lottery's figures.
        parametersPage->UpdateScopeCount();
        parametersPage->labDrwDate->setText(QStringLiteral("-"));
    }
    parametersPage->SetMaxSliderDepth(m_game.GameMinDwgsReqd, NumberOfDrawings());
}

void frmMain::applySavedParameters()
{
    if (const std::optional<StoredParameters> saved = ReadParametersText(m_game.GameParameters))
        parametersPage->applyParameters(*saved);
}

void frmMain::drawingsGathered()
{
    historyReloaded();
    if (!std::exchange(m_parametersWaitForDrawings, false))
        return;
    parametersPage->UpdateSliderDepth();
    applySavedParameters();
}

void frmMain::showNextDrawingDate(const QDate &date)
{
    parametersPage->labDrwDate->setText(GlobalModule::LongDate(date));
}

void frmMain::UpdateTab2()
{
    GlobalModule::Trap("2CE", [&] {
        resultsPage->readyForLottery();
        resultsPage->btnStart->setEnabled(!isRunBusy());
        parametersPage->selectPreferredCount();
    });
}

void frmMain::tabMain_Change()
{
    historyPage->txtDraw[0]->setFocus();
}

void frmMain::btnBack_Action()
{
    tabMain->setCurrentIndex(1);
    tabMain->update();
}

void frmMain::btnNext_Action()
{
    tabMain->setCurrentIndex(2);
    tabMain->update();
}

void frmMain::start()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Features::open(QStringLiteral("frmSplash"));
    if (QWidget *splash = QApplication::activeModalWidget())
        waitUntilOnScreen(splash);
    instance()->Event_Open();
}

void frmMain::Event_Open()
{
    GlobalModule::Trap("014", [&] {
        historyPage->calMain->addMarkedDate(Clock::today());
    });
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void frmMain::Event_Activate()
{
    GlobalModule::Trap("13F", [&] {
        const Settings &s = GlobalModule::settings;
        if (!s.RememberWinSize)
            return;
        const bool sized = qint64(s.WinWd) + s.WinHt > 0;
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens << screen->availableGeometry();
        const QRect fitted = GlobalModule::FitOnScreens(s.WinLf, s.WinTp, sized ? s.WinWd : width(),
                                                        sized ? s.WinHt : height(), screens);
        if (qint64(s.WinLf) + s.WinTp > 0)
            move(fitted.topLeft());
        if (sized)
            resize(fitted.size());
    });
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void frmMain::Event_Resized()
{
    GlobalModule::settings.WinHt = height();
    GlobalModule::settings.WinWd = width();
    Event_Moved();
}

void frmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void frmMain::Event_Moved()
{
    GlobalModule::settings.WinLf = x();
    GlobalModule::settings.WinTp = y();
}

void frmMain::setMainTitle(const QString &title)
{
    setWindowTitle(title);
}

void frmMain::applyCalendarSettings()
{
    CalendarWeek::Apply(*historyPage->calMain);
    historyPage->calMain->setNeighbourDaysShown(GlobalModule::settings.DisplayExtraneous);
}

void frmMain::applyWheelSettings()
{
    if (!chosenLottery().isEmpty())
        parametersPage->refillCounts();
}

void frmMain::showMain()
{
    show();
    raise();
    activateWindow();
}

void frmMain::BackupDatabase()
{
    Features::open(QStringLiteral("StampedBackup"));
}

void frmMain::startUpdateAlert()
{
    bevAlert->show();
    timer2->start();
}

void frmMain::drawingsUpdated()
{
    UpdateTabs();
    historyPage->btnUpdate->setEnabled(false);
}

void frmMain::timer2_Action()
{
    bevAlert->setText(bevAlert->text() == QLatin1String("!") ? QString() : QStringLiteral("!"));
    bevAlert->repaint();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bevAlert && event->type() == QEvent::Enter)
        bevAlert_MouseEnter();
    // The press that opens the setup wizard from "Click here to setup your first lottery" is
    // the wizard's: a list opened by it would stay over the wizard and take its first click.
    if (watched == popSelectLottery && event->type() == QEvent::MouseButtonPress)
        return popSelectLottery_MouseDown();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::bevAlert_MouseEnter()
{
    timer2->stop();
    bevAlert->hide();
    Features::open(QStringLiteral("frmUpdate"));
}

bool frmMain::_mnuClose_Action()
{
    return close();
}

bool frmMain::quit()
{
    return close() || m_waitingToQuit;
}

void frmMain::quitWith(std::function<bool()> lastStep)
{
    m_lastStep = std::move(lastStep);
    close();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!m_waitingToQuit) {
        // Cancel on an unsaved note keeps the program open, as does any other window that its
        // user keeps open when asked about its unsaved work.
        if (!notesPage->offerToSaveNote() || !OtherWindows::closeAll(this)) {
            m_lastStep = {};
            event->ignore();
            return;
        }
    }
    // A script run that the closing of its window stopped is still below us, and saves its
    // changes as it ends: the program ends once it has, without asking anything again.
    m_waitingToQuit = WindowThreadRuns::any();
    if (m_waitingToQuit) {
        event->ignore();
        QTimer::singleShot(kQuitRetryMs, this, &QWidget::close);
        return;
    }
    // A run still going is stopped first: its thread must not outlive the database.
    if (isRunBusy())
        btnStop_Action();
    bool ending = true;
    GlobalModule::Trap("2B5", [&] {
        GlobalModule::WritePrefFile();
        if (const std::function<bool()> lastStep = std::exchange(m_lastStep, {}); lastStep && !lastStep()) {
            ending = false;
            return;
        }
        if (GlobalModule::DBOpen) {
            if (Database *db = GlobalModule::db())
                db->Close();
            GlobalModule::DBOpen = false;
        }
        QCoreApplication::quit();
    });
    if (ending)
        event->accept();
    else
        event->ignore();
}
