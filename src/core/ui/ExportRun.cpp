/*
 * Runs one job at a time on a Worker and brings its progress and result back to the owner. start()
 * shares a Run with the job; the job stores its percent there, and a timer copies it into the
 * label, so the job needs no access to a widget. The worker's finished signal leads to finish(),
 * which stops the polling, clears the label and calls the callback once.
 */
#include "core/ui/ExportRun.h"

#include "platform/Worker.h"

#include <QLabel>

#include <atomic>

struct ExportRun::Run
{
    std::atomic<int> percent{0};
    QString failure; // written by the job, read once it has ended
};

ExportRun::ExportRun(QObject *parent) : QObject(parent)
{
    // However often the job reports, the label is rewritten by the timer about ten times a second.
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, &ExportRun::showProgress);
}

ExportRun::~ExportRun() = default; // the worker stops its job and waits for it

bool ExportRun::isRunning() const
{
    return m_running;
}

bool ExportRun::start(Job job, QLabel *status, Done done, const QString &doing)
{
    if (isRunning())
        return false;
    m_doing = doing;
    auto run = std::make_shared<Run>();
    m_run = run;
    m_running = true;
    m_status = status;
    m_done = std::move(done);
    // The job holds its own reference to the Run, so its target outlives a change of m_run.
    m_worker = std::make_unique<Worker>([run, job = std::move(job)](StopToken &stop) {
        run->failure = job(stop, [&](int percent) {
            stop.checkpoint();
            run->percent.store(percent, std::memory_order_relaxed);
        });
    });
    connect(m_worker.get(), &Worker::finished, this, &ExportRun::finish);
    showProgress();
    m_poll.start();
    m_worker->start();
    return true;
}

void ExportRun::setDoing(const QString &doing)
{
    m_doing = doing;
    if (m_run)
        m_run->percent.store(0, std::memory_order_relaxed);
    showProgress();
}

void ExportRun::stop()
{
    if (m_worker && isRunning())
        m_worker->requestStop();
}

void ExportRun::showProgress()
{
    if (m_status && m_run)
        m_status->setText(QStringLiteral("%1... %2%").arg(m_doing).arg(m_run->percent.load(std::memory_order_relaxed)));
}

void ExportRun::finish()
{
    m_running = false;
    m_poll.stop();
    if (m_status)
        m_status->clear();
    if (!m_worker || !m_done)
        return;
    // Moved to a local first: a start() from inside the callback assigns m_done while the callback
    // still runs.
    const Done done = std::move(m_done);
    m_done = nullptr;
    // A file once committed is written, whatever Stop was pressed after the commit began.
    done(m_worker->wasStopped() && !m_worker->hasCommitted(), m_run->failure, m_worker->failure());
}
