/*
 * Pairs one SqlQueryJob, kept for the runner's whole life, with a new worker for each start.
 */
#include "database/ui/StatementRunner.h"

#include "database/SqlQueryJob.h"
#include "platform/Worker.h"

StatementRunner::StatementRunner() : m_job(std::make_unique<SqlQueryJob>()) {}

StatementRunner::~StatementRunner()
{
    stop();
    // The worker goes before m_job, which its body may still be using.
    m_worker.reset();
}

void StatementRunner::start(std::function<void(StopToken &)> body, QObject *context,
                            std::function<void()> finished)
{
    m_job->Arm();
    m_worker = std::make_unique<Worker>(std::move(body));
    // Connected before the start, so even a body that ends at once is announced.
    QObject::connect(m_worker.get(), &Worker::finished, context, std::move(finished));
    m_worker->start();
}

void StatementRunner::stop()
{
    if (m_worker)
        m_worker->requestStop();
    m_job->Interrupt();
}
