/*
 * Runs the engine on a worker thread against members this object owns. Run refuses while that
 * thread is running, so the parameters and the result are replaced only between runs.
 */
#include "engine/GenSuggestions.h"

#include "engine/SuggestionEngine.h"
#include "platform/Worker.h"

GenSuggestions::GenSuggestions(QObject *parent) : QObject(parent)
{
    m_worker = std::make_unique<Worker>([this](StopToken &stop) {
        SuggestionEngine engine(m_parameters, stop, m_random, m_wheels);
        engine.Event_Run(m_result);
    });
    connect(m_worker.get(), &Worker::finished, this, &GenSuggestions::finished);
}

GenSuggestions::~GenSuggestions() = default;

bool GenSuggestions::Run(const RunParameters &parameters, QThread::Priority priority)
{
    if (m_worker->isRunning())
        return false;
    m_parameters = parameters;
    // Emptied before the start, so nothing of the previous run remains in it.
    m_result = RunResult();
    return m_worker->start(priority);
}

void GenSuggestions::Kill()
{
    m_worker->requestStop();
}

bool GenSuggestions::isRunning() const
{
    return m_worker->isRunning();
}
