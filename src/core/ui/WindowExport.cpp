/*
 * Runs an export job and switches the window between its idle and running state around it. start()
 * disables the controls and turns the Cancel button into Stop; the run's callback leads to
 * ended(), which undoes both and reports the outcome. The saved caption, tip and list of disabled
 * controls belong to a single run, so start() does nothing while one is under way.
 */
#include "core/ui/WindowExport.h"

#include "core/ErrorReporting.h"
#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

WindowExport::WindowExport(QPushButton *cancel, QLabel *status, QString errorCode, QObject *parent)
    : QObject(parent), m_cancel(cancel), m_status(status), m_errorCode(std::move(errorCode))
{
}

ExportRun::Job WindowExport::OnOwnConnection(DatabaseWork work)
{
    const Database *program = GlobalModule::db();
    if (!program)
        throw NilObjectException("no database connection");
    // The path is copied into the job, so the program's own Database is not touched when the job
    // runs later.
    return [path = program->path(), work = std::move(work)](StopToken &stop,
                                                            const std::function<void(int)> &progress) {
        Database db;
        if (!db.Connect(path, false))
            return QStringLiteral("The database could not be opened for the export:\n\n%1").arg(db.ErrorMessage());
        // Stop does not wait for another program to let go of the database (a virtual
        // lottery's refill writes), and an export that failed after it was stopped.
        db.SetWaitGiveUp([&stop] { return stop.stopRequested(); });
        const QString failure = work(db, progress);
        // Giving up the wait makes a stop look like an ordinary database failure, so the
        // checkpoint comes before that text is returned.
        if (!failure.isEmpty())
            stop.checkpoint();
        return failure;
    };
}

void WindowExport::start(ExportRun::Job job, const QString &path, const QString &success,
                         const QList<QWidget *> &controls)
{
    start(std::move(job), path, [success] { return success; }, controls);
}

void WindowExport::start(ExportRun::Job job, const QString &path, std::function<QString()> success,
                         const QList<QWidget *> &controls)
{
    if (isRunning())
        return;
    m_disabled.clear();
    // Only controls enabled now are remembered, so one that was already disabled stays so
    // afterwards. If a group box comes before its own child in the list, the child already reads
    // as disabled and comes back with the box.
    for (QWidget *control : controls)
        if (control && control->isEnabled()) {
            control->setEnabled(false);
            m_disabled.append(control);
        }
    showRunning(true);
    m_run.start(std::move(job), m_status,
                [this, path, success = std::move(success)](bool stopped, const QString &failure,
                                                           std::exception_ptr error) {
                    // success() is called whatever the outcome, so it must also cope with a job
                    // that failed or was stopped.
                    ended(path, success(), stopped, failure, error);
                });
}

bool WindowExport::stopIfRunning()
{
    if (!isRunning())
        return false;
    // Nothing is restored here: the button and the controls come back in ended(), once the run
    // reports its end.
    m_run.stop();
    return true;
}

void WindowExport::showRunning(bool running)
{
    if (!m_cancel)
        return;
    if (running) {
        m_cancelCaption = m_cancel->text();
        m_cancelTip = m_cancel->toolTip();
        m_cancel->setText(QStringLiteral("Stop"));
        m_cancel->setToolTip(QStringLiteral("Stop the export"));
    } else {
        m_cancel->setText(m_cancelCaption);
        m_cancel->setToolTip(m_cancelTip);
    }
}

void WindowExport::ended(const QString &path, const QString &success, bool stopped, const QString &failure,
                         std::exception_ptr error)
{
    showRunning(false);
    // A control may have been deleted during the export; its pointer is then null and is skipped.
    for (const QPointer<QWidget> &control : std::as_const(m_disabled))
        if (control)
            control->setEnabled(true);
    m_disabled.clear();
    // An exception outranks a stop, and a stop outranks the failure text, so a single outcome is
    // reported.
    if (error)
        GlobalModule::ErrHandler(m_errorCode, error);
    else if (stopped)
        Prompt::message(QStringLiteral("The export was stopped: \"%1\" was not written.")
                            .arg(QDir::toNativeSeparators(path)));
    else
        Prompt::message(failure.isEmpty() ? success : failure);
}
