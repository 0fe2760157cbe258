#pragma once

#include "tools/calculators/CalculatorRun.h"

#include <QFile>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class StopToken;
class Worker;

// One run of a file-writing calculator: the output file the window opened, the worker that
// writes it and the progress it publishes. The window polls it with its timer; whoever ends
// the run (finish, Stop, failure, closing the window) joins the worker before the file is
// closed, so no line is ever written to a closed file.
class GeneratorRun
{
public:
    using Job = std::function<void(QIODevice &out, const StopToken &stop, CalculatorRun::Progress &progress)>;

    GeneratorRun();
    // Stops a live run and closes its file.
    ~GeneratorRun();

    // Creates (replaces) the file at `path` and starts `job` on a worker. False, with the
    // reason in `error`, when the file cannot be created; nothing starts then.
    bool start(const QString &path, Job job, QString *error);
    bool isActive() const { return m_worker != nullptr; }
    CalculatorRun::Progress &progress() { return *m_progress; }
    qint64 startTick() const { return m_startTick; }

    enum class State { Idle, Running, Finished, Failed };
    // Finished: the done flag was raised. Failed: the worker ended without it, and
    // failure() holds what it threw.
    State state() const;
    std::exception_ptr failure() const;

    // Requests a stop, waits for the worker and closes the file; the lines written so far
    // stay. Safe to call when nothing runs.
    void end();

private:
    std::unique_ptr<Worker> m_worker;
    std::shared_ptr<CalculatorRun::Progress> m_progress;
    std::unique_ptr<QFile> m_file;
    qint64 m_startTick = 0;
};
