/*
 * Runs the rebuild of one virtual lottery's table without blocking the window. Refresh looks up
 * the table behind the chosen name, and startRefill hands an ExportRun two functions: a job that
 * does the database work on the worker, and a completion that tells the user how it ended. The two
 * share only a small Outcome record, and the job never touches the window. showRunning switches
 * the controls between the idle and the running state and has to be called on every way in and out
 * of a run.
 */
#include "database/ui/frmVLForce.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/VirtualLottery.h"
#include "core/ui/ExportRun.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/WindowRegistry.h"
#include "lottery/ui/virtual/popSelVLLottery.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

frmVLForce::frmVLForce(MainWindowHooks *mainWindow, QWidget *parent)
    : VLPickerWindow(mainWindow, QStringLiteral("frmVLForce"),
                     QStringLiteral("Force Virtual Lottery Refresh"),
                     QStringLiteral("Select Virtual Lottery:"), Qt::AlignRight, 88,
                     QStringLiteral("04-Lottery Data/09-Force Virtual Lottery Refresh.html"),
                     QStringLiteral("There are no virtual lotteries to refresh."), parent)
{
    btnRefresh = addActionRow("btnRefresh", QStringLiteral("Refresh"),
                              QStringLiteral("Rebuild the chosen virtual lottery from its members"), "3C3");
    btnRefresh->setDefault(true);
    connect(btnRefresh, &QPushButton::clicked, this, &frmVLForce::btnRefresh_Action);

    btnStop = new QPushButton(QStringLiteral("Stop"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setToolTip(QStringLiteral("Stop the rebuild; the virtual lottery keeps its drawings"));
    btnStop->setAutoDefault(false);
    // Lies exactly over Refresh; showRunning lets only one of the two be seen.
    btnStop->setGeometry(btnRefresh->geometry());
    btnStop->hide();
    connect(btnStop, &QPushButton::clicked, this, [this] {
        if (m_refill)
            m_refill->stop();
    });

    // Beside the buttons, below the label, as wide as the room left of the picker.
    labProgress = new QLabel(this);
    labProgress->setObjectName(QStringLiteral("labProgress"));
    // The width leaves 8 pixels before the button: with a margin of 20 and the button at 300, the
    // label is 272 wide and ends at 292.
    labProgress->setGeometry(kMargin, btnRefresh->y(), btnRefresh->x() - 8 - kMargin, btnRefresh->height());
}

// Defaulted here and not in the header, where ExportRun is only declared: the unique_ptr needs the
// full type to delete it.
frmVLForce::~frmVLForce() = default; // a rebuild under way is stopped, its work undone

void frmVLForce::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmVLForce"),
                                   [] { return new frmVLForce(MainWindowHooks::registered()); });
}

void frmVLForce::btnRefresh_Action()
{
    GlobalModule::Trap("3C2", [&] {
        const QString name = chosenName();
        // Looked up anew at each press, since the lottery may have been deleted after the list was
        // filled.
        const auto rs = GlobalModule::Connection().SQLSelect(
            QStringLiteral("select LOTTERYTABLE from LOTTERIES where LOTTERYNAME = ?"), {name});
        if (!rs || rs->atEnd()) {
            Prompt::message(QStringLiteral("The virtual lottery \"") + name +
                            QStringLiteral("\" no longer exists."));
            return;
        }
        startRefill(name, rs->IdxField(1).toString());
    });
}

void frmVLForce::startRefill(const QString &name, const QString &table)
{
    struct Outcome
    {
        bool refilled = false;
        QString error;
    };
    // Shared by both functions, because startRefill returns while the job still runs. The job
    // writes it and the completion reads it afterwards.
    auto outcome = std::make_shared<Outcome>();
    // Read here on the window thread, so the worker needs only the path and opens its own
    // connection.
    const QString path = GlobalModule::Connection().path();
    const auto job = [path, table, outcome](StopToken &stop, const std::function<void(int)> &progress) {
        Database db;
        if (!db.Connect(path, false)) {
            outcome->error = db.ErrorMessage();
            return QString();
        }
        // Holds a reference to the job's stop token, which is fine because db ends with the job.
        db.SetWaitGiveUp([&stop] { return stop.stopRequested(); });
        // The refill is one transaction: when it cannot finish, or is stopped, the old rows stay.
        outcome->refilled = GlobalModule::RefillVLTable(db, table, &outcome->error, progress);
        // A refill that failed after Stop was pressed was stopped; one that finished is kept,
        // however late Stop came.
        if (!outcome->refilled)
            stop.checkpoint();
        return QString();
    };
    // The order of the tests matters: a thrown error first, then a stop, then a refill that failed
    // or a connection that couldn't be opened, both told through Outcome. Only what passes all
    // three counts as success.
    const auto done = [this, name, outcome](bool stopped, const QString &, std::exception_ptr error) {
        showRunning(false);
        if (error) {
            GlobalModule::ErrHandler(QStringLiteral("3C2"), error);
            return;
        }
        const QString lottery = QStringLiteral("The virtual lottery \"") + name + u'"';
        if (stopped) {
            Prompt::message(QStringLiteral("The refresh of the virtual lottery \"") + name +
                            QStringLiteral("\" was stopped; its drawings are as they were."));
            return;
        }
        if (!outcome->refilled) {
            Prompt::beep();
            Prompt::message(lottery +
                            QStringLiteral(" could not be refreshed; its drawings are as they were.\n\n") +
                            outcome->error);
            return;
        }
        Prompt::message(lottery + QStringLiteral(" has been successfully refreshed."));
        rebuildMainList();
        close();
    };
    m_refill = std::make_unique<ExportRun>();
    // Comes before start, so the completion's showRunning(false) is the later of the two calls.
    showRunning(true);
    m_refill->start(job, labProgress, done, QStringLiteral("Refreshing"));
}

void frmVLForce::showRunning(bool running)
{
    // Off while hidden too: Return presses the default button wherever it is.
    btnRefresh->setEnabled(!running && popSelectLottery->hasChoice());
    btnRefresh->setVisible(!running);
    btnStop->setVisible(running);
    // Locked during a run, so the name on show stays that of the lottery being rebuilt.
    popSelectLottery->setEnabled(!running);
    if (running)
        btnStop->setFocus();
    else
        popSelectLottery->setFocus();
}

void frmVLForce::closeEvent(QCloseEvent *event)
{
    // Closing, Cancel and Escape end a rebuild under way: it is undone, and says nothing.
    if (m_refill && m_refill->isRunning()) {
        // Destroying the run is what ends it; the controls are then put back for the case that the
        // window is shown again.
        m_refill.reset();
        showRunning(false);
    }
    rebuildMainList();
    VLPickerWindow::closeEvent(event);
}
