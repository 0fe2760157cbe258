/*
 * Runs WheelTableCheck on a Worker thread and shows its progress and findings in a small window.
 * btnStart_Action creates a Shared block and a worker that fills it; a 50 ms timer calls poll,
 * which copies the progress to the bar and passes new findings to ErrorReport. The worker's
 * finished signal leads to finish, which drains the rest, drops both objects and announces the
 * result. While a scan runs, the same button asks it to stop. The worker's function touches no
 * widget: it writes to Shared, whose findings list is guarded by a mutex.
 */
#include "lottery/ui/maintenance/frmVerifyWheelDB.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kStart = QStringLiteral("Start");
const QString kStop = QStringLiteral("Stop");

QString errorCount(int count)
{
    return count == 1 ? QStringLiteral("1 error found.") : QStringLiteral("%1 errors found.").arg(count);
}

} // namespace

frmVerifyWheelDB::frmVerifyWheelDB(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmVerifyWheelDB"));
    setWindowTitle(QStringLiteral("Verify Wheel Table"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setMinimumSize(279, 320);
    resize(279, 320);

    labStatus = new QLabel(QStringLiteral("Waiting for user to click \"Start\" button..."), this);
    labStatus->setObjectName(QStringLiteral("labStatus"));
    QFont small = labStatus->font();
    small.setPointSize(10);
    labStatus->setFont(small);
    labStatus->setWordWrap(true);

    progMain = new QProgressBar(this);
    progMain->setObjectName(QStringLiteral("progMain"));
    progMain->setRange(0, 100);
    progMain->setValue(0);
    progMain->hide();

    txtResults = new QTextEdit(this);
    txtResults->setObjectName(QStringLiteral("txtResults"));
    txtResults->setReadOnly(true);
    txtResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    labErrors = new QLabel(QStringLiteral("0 errors found."), this);
    labErrors->setObjectName(QStringLiteral("labErrors"));
    QFont italic = small;
    italic.setItalic(true);
    labErrors->setFont(italic);

    chkRepair = new QCheckBox(QStringLiteral("Repair if Necessary"), this);
    chkRepair->setObjectName(QStringLiteral("chkRepair"));
    chkRepair->setToolTip(QStringLiteral("Remove entry from database"));

    btnStart = new QPushButton(kStart, this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setToolTip(QStringLiteral("Start verification process"));
    btnStart->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Close window"));
    btnCancel->setAutoDefault(false);
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setIconSize(QSize(20, 20));
    bevHelp->setFocusPolicy(Qt::NoFocus);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnStart);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(labStatus);
    layout->addWidget(progMain);
    layout->addWidget(txtResults, 1);
    layout->addWidget(labErrors);
    layout->addWidget(chkRepair);
    layout->addLayout(buttons);

    m_timer = new QTimer(this);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &frmVerifyWheelDB::poll);
    connect(btnStart, &QPushButton::clicked, this, &frmVerifyWheelDB::btnStart_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(bevHelp, &QToolButton::clicked, this, [] {
        GlobalModule::InvokeHelp(QStringLiteral("06-Utilities/09-Wheels/04-Verify Wheel Table.html"));
    });
    BindCloseItem(this);
    AnswerEscape(this, btnCancel);
}

// Closing during a scan stops it and waits for the worker to end.
frmVerifyWheelDB::~frmVerifyWheelDB() = default;

void frmVerifyWheelDB::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmVerifyWheelDB"), [] { return new frmVerifyWheelDB; });
}

bool frmVerifyWheelDB::isRunning() const
{
    return m_worker && !m_worker->isDone();
}

// The button does two jobs, told apart by isRunning() and not by its caption. A click during a
// scan only requests a stop and disables the button, which stays disabled until finish runs, so a
// stop is asked for once.
void frmVerifyWheelDB::btnStart_Action()
{
    if (isRunning()) {
        m_worker->requestStop();
        btnStart->setEnabled(false);
        labStatus->setText(QStringLiteral("Stopping..."));
        return;
    }
    GlobalModule::Trap("0FA", [&] {
        Database *db = GlobalModule::db();
        if (!db)
            throw NilObjectException("no database connection");
        const QString path = db->path();
        // The choice is fixed here for the whole scan: finish words its closing message by
        // m_repair, after the checkbox has become usable again.
        m_repair = chkRepair->isChecked();
        // The count starts afresh but Errors is left alone, which is what keeps the older findings
        // in the results area.
        NumberOfErrors = 0;
        labErrors->setText(QStringLiteral("Checking..."));
        progMain->setValue(0);
        progMain->show();
        btnStart->setText(kStop);
        btnStart->setToolTip(QStringLiteral("Stop verification process"));
        chkRepair->setEnabled(false);

        // The worker's function holds its own shared_ptr, so the block stays alive as long as that
        // function does, even if the window lets go of m_shared first.
        auto shared = std::make_shared<Shared>();
        m_shared = shared;
        const bool repair = m_repair;
        // The worker uses a connection of its own on the same file.
        m_worker = std::make_unique<Worker>([shared, path, repair](StopToken &stop) {
            Database connection;
            if (!connection.Connect(path, false)) {
                // Written without the mutex, because the window reads the summary in finish, after
                // the worker has ended.
                shared->summary.failure =
                    QStringLiteral("The wheel table could not be read: ") + connection.ErrorMessage();
                return;
            }
            WheelTableCheck::Observer observer;
            observer.progress = [&](int position, int total, const QString &wheel) {
                shared->total = total;
                shared->position = position;
                shared->wheel = wheel;
            };
            observer.finding = [&](const QString &finding) {
                const QMutexLocker lock(&shared->mutex);
                shared->findings << finding;
            };
            shared->summary = WheelTableCheck::Run(connection, repair, stop, observer);
        });
        // Connected before start(), so that even a scan that ends at once still reaches finish.
        connect(m_worker.get(), &Worker::finished, this, &frmVerifyWheelDB::finish);
        m_worker->start();
        m_timer->start();
    });
}

void frmVerifyWheelDB::poll()
{
    if (!m_shared)
        return;
    // The maximum goes first because QProgressBar ignores a value outside its range. Before the
    // worker reports a total both numbers are 0, and a range of 0 to 0 makes the bar show a busy
    // indicator.
    progMain->setMaximum(m_shared->total);
    progMain->setValue(m_shared->position);
    const QString wheel = m_shared->wheel.get();
    // The button is disabled after a stop request, so this test keeps "Stopping..." from being
    // overwritten by the next wheel name.
    if (!wheel.isEmpty() && btnStart->isEnabled())
        labStatus->setText(QStringLiteral("Checking '") + wheel + QLatin1Char('\''));
    QStringList findings;
    {
        // The swap takes the pending findings and leaves an empty list, so each is shown once and
        // the worker is held up only for the swap, not while the text is redrawn.
        const QMutexLocker lock(&m_shared->mutex);
        findings.swap(m_shared->findings);
    }
    for (const QString &finding : findings)
        ErrorReport(finding);
}

void frmVerifyWheelDB::ErrorReport(const QString &finding)
{
    GlobalModule::Trap("0FB", [&] {
        ++NumberOfErrors;
        labErrors->setText(errorCount(NumberOfErrors));
        Errors += finding + QLatin1Char('\n');
        // The whole text is set again for each finding, which puts the view back at the top;
        // moving the cursor to the end scrolls to the newest entry.
        txtResults->setPlainText(Errors);
        txtResults->moveCursor(QTextCursor::End);
    });
}

void frmVerifyWheelDB::finish()
{
    m_timer->stop();
    // One last poll picks up findings reported since the last tick. It has to come before m_shared
    // is reset, since poll does nothing without it.
    poll();
    const WheelTableCheck::Summary summary = m_shared->summary;
    if (const std::exception_ptr failure = m_worker->failure())
        GlobalModule::ErrHandler(QStringLiteral("0FA"), failure);
    m_worker.reset();
    m_shared.reset();
    progMain->hide();
    btnStart->setText(kStart);
    btnStart->setToolTip(QStringLiteral("Start verification process"));
    btnStart->setEnabled(true);
    chkRepair->setEnabled(true);
    // Needed for a scan without findings, where ErrorReport did not run and the label would still
    // read "Checking...".
    labErrors->setText(errorCount(NumberOfErrors));
    labStatus->setText(summary.stopped ? QStringLiteral("Verification was stopped.")
                                       : QStringLiteral("Verification is complete."));
    Prompt::message(WheelTableCheck::ClosingMessage(summary, m_repair));
    // Only a full scan with no failure and no errors gets this text, which replaces "Verification
    // is complete." after the closing message.
    if (summary.failure.isEmpty() && !summary.stopped && summary.errors == 0)
        labStatus->setText(QStringLiteral("Finished. No errors found."));
}
