#pragma once

#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

// Thrown by StopToken::checkpoint() once a stop was requested: it unwinds the job to the
// top of its thread, where the Worker takes it as a quiet end. Error handlers between the
// job and that top pass it on untouched.
class StopSignal
{
};

// The stop flag a job checks wherever it may yield.
class StopToken
{
public:
    bool stopRequested() const { return m_stop.load(std::memory_order_acquire); }
    // Ends the job at once when a stop was requested (throws StopSignal).
    void checkpoint() const
    {
        if (stopRequested())
            throw StopSignal();
    }
    void requestStop() { m_stop.store(true, std::memory_order_release); }
    void reset() { m_stop.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_stop{false};
};

// Runs one job on a thread of its own. The Worker belongs to the window thread that made
// it: finished() arrives there, queued. The job never touches a widget; what it must show
// it hands to the window thread with onGuiThread().
class Worker : public QObject
{
    Q_OBJECT
public:
    using Job = std::function<void(StopToken &)>;

    explicit Worker(Job job, QObject *parent = nullptr);
    // Requests a stop and waits for the job to end.
    ~Worker() override;

    // Starts the job; false while it still runs. A done job may be started again.
    bool start(QThread::Priority priority = QThread::InheritPriority);
    void requestStop();
    bool isRunning() const;
    // The job has ended, however: normally, by a stop, or by an error.
    bool isDone() const { return m_done.load(std::memory_order_acquire); }
    // After the end: the job ended by a stop request.
    bool wasStopped() const { return m_stopped; }
    // After the end: what the job threw other than a stop signal, or null.
    std::exception_ptr failure() const { return m_failure; }

    // Waits on the window thread for the job to end, meanwhile running what the job asks
    // of that thread, so that a job waiting for an answer cannot deadlock it.
    void wait();

    // Runs `request` on the window thread and returns once it has run there. Called from a
    // job's thread it waits for that; called on any other thread it runs `request` at once.
    // False when the job was asked to stop before the window thread took the request up;
    // then the request never runs.
    static bool onGuiThread(std::function<void()> request);

Q_SIGNALS:
    void finished();

private:
    struct Request;

    void run();
    bool post(std::function<void()> request);
    void serveRequests();
    void serveLocked(std::unique_lock<std::mutex> &lock);

    Job m_job;
    StopToken m_token;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_done{false};
    bool m_stopped = false;
    std::exception_ptr m_failure;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Request>> m_pending;
};
