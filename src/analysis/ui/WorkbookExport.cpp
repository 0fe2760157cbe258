/*
 * Runs one workbook export at a time on a worker thread. start puts the input into a Run shared
 * with the job, the job stores its percentage there, and a timer copies it to the status label
 * every 100 ms. finish ends the timer and hands the outcome to the caller's callback.
 */
#include "analysis/ui/WorkbookExport.h"

#include "platform/Worker.h"

#include <QLabel>

#include <atomic>

struct WorkbookExport::Run
{
    AnalysisTable table;
    ExportOptions options;
    QString path;
    // Written by the job while the window thread reads it. It is only shown and guards no other
    // data, so relaxed order is enough.
    std::atomic<int> percent{0};
    QString failure; // written by the job, read once it has ended
};

WorkbookExport::WorkbookExport(QObject *parent) : QObject(parent)
{
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, &WorkbookExport::showProgress);
}

WorkbookExport::~WorkbookExport() = default; // the worker stops its job and waits for it

bool WorkbookExport::isRunning() const
{
    return m_running;
}

bool WorkbookExport::start(AnalysisTable table, ExportOptions options, QString path, QLabel *status, Done done)
{
    if (isRunning())
        return false;
    auto run = std::make_shared<Run>();
    run->table = std::move(table);
    run->options = std::move(options);
    run->path = std::move(path);
    m_run = run;
    m_running = true;
    m_status = status;
    m_done = std::move(done);
    // The job holds its own reference to the Run. A stop is checked with each progress report.
    m_worker = std::make_unique<Worker>([run](StopToken &stop) {
        run->failure = AnalysisOutput::SaveWorkbook(run->table, run->options, run->path, [&](int percent) {
            stop.checkpoint();
            run->percent.store(percent, std::memory_order_relaxed);
        });
    });
    connect(m_worker.get(), &Worker::finished, this, &WorkbookExport::finish);
    showProgress();
    m_poll.start();
    m_worker->start();
    return true;
}

void WorkbookExport::showProgress()
{
    if (m_status && m_run)
        m_status->setText(QStringLiteral("Exporting... %1%").arg(m_run->percent.load(std::memory_order_relaxed)));
}

void WorkbookExport::finish()
{
    m_running = false;
    m_poll.stop();
    if (m_status)
        m_status->clear();
    if (!m_worker || m_worker->wasStopped() || !m_done)
        return;
    // m_done is emptied before the call, so the callback and what it captured end with this
    // function.
    const Done done = std::move(m_done);
    m_done = nullptr;
    done(m_run->failure, m_worker->failure());
}
