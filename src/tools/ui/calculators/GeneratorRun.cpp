/*
 * Runs one file-writing job on a worker thread and reports how it stands. start() replaces any
 * earlier run, the window then polls state(), and end() tears down in a fixed order: stop, join,
 * close.
 */
#include "tools/ui/calculators/GeneratorRun.h"

#include "platform/Worker.h"

GeneratorRun::GeneratorRun() : m_progress(std::make_shared<CalculatorRun::Progress>()) {}

GeneratorRun::~GeneratorRun()
{
    end();
}

bool GeneratorRun::start(const QString &path, Job job, QString *error)
{
    // The earlier run is ended even if the new file then fails to open.
    end();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        if (error)
            *error = file->errorString();
        return false;
    }
    m_file = std::move(file);
    m_progress = std::make_shared<CalculatorRun::Progress>();
    QFile *out = m_file.get();
    auto progress = m_progress;
    // The job shares ownership of the progress but holds only a bare pointer to the file, so
    // m_file must outlive the worker.
    m_worker = std::make_unique<Worker>(
        [job = std::move(job), out, progress](StopToken &stop) { job(*out, stop, *progress); });
    m_startTick = CalculatorRun::Ticks();
    m_worker->start();
    return true;
}

GeneratorRun::State GeneratorRun::state() const
{
    if (!m_worker)
        return State::Idle;
    // Tested before isDone(), since a worker that succeeded has ended too and would otherwise
    // count as Failed.
    if (m_progress->isFinished())
        return State::Finished;
    if (m_worker->isDone())
        return State::Failed;
    return State::Running;
}

std::exception_ptr GeneratorRun::failure() const
{
    return m_worker && m_worker->isDone() ? m_worker->failure() : nullptr;
}

void GeneratorRun::end()
{
    if (m_worker) {
        m_worker->requestStop();
        m_worker->wait();
        m_worker.reset();
    }
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
}
