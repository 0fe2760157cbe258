#pragma once

#include "engine/RunParameters.h"
#include "engine/Wheels.h"
#include "platform/Random.h"

#include <QObject>
#include <QThread>

#include <memory>

class Worker;

// The main window's generator thread: runs one suggestion run at a time on a thread of its
// own. The window sets GEN_PROCESS false, starts a run with the parameters it read from its
// controls, polls GEN_PROCESS and the progress state, and takes the result once
// GEN_PROCESS is true. Kill stops the run at its next step; GEN_PROCESS then stays false.
class GenSuggestions : public QObject
{
    Q_OBJECT
public:
    explicit GenSuggestions(QObject *parent = nullptr);
    ~GenSuggestions() override;

    // Starts a run; false while one is still going.
    bool Run(const RunParameters &parameters, QThread::Priority priority = QThread::InheritPriority);
    void Kill();
    bool isRunning() const;
    // The last finished run's suggestions and analysis: valid once GEN_PROCESS is true.
    const RunResult &result() const { return m_result; }
    // The parameters of the run under way (or of the last one), as the window read them at
    // its start: the run works on this copy, whatever the controls show meanwhile.
    const RunParameters &parameters() const { return m_parameters; }

    // Where wheel files come from (the wheel library's folders unless replaced).
    void setWheelSource(Engine::WheelSource source) { m_wheels = std::move(source); }

Q_SIGNALS:
    // The run has ended: finished, stopped or failed.
    void finished();

private:
    RunParameters m_parameters;
    RunResult m_result;
    Random m_random;
    Engine::WheelSource m_wheels = Engine::ReadWheelFile;
    // Last, so it is destroyed first: its end stops and awaits a run that uses the above.
    std::unique_ptr<Worker> m_worker;
};
