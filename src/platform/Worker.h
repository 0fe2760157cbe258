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
//
// A job that replaces a file commits it through the gate below (CommitSaveFile does), which
// orders the commit against Stop: a stop asked before the commit keeps the old file whole and
// ends the job; once the commit has begun the file is written, whatever is asked after, and
// the job counts as having committed it. So what the window tells after a Stop is what
// happened to the file.
class StopToken
{
public:
    bool stopRequested() const
    {
        const int state = m_state.load(std::memory_order_acquire);
        return state == Stopped || state == StoppedWhileCommitting;
    }
    // Ends the job at once when a stop was requested (throws StopSignal).
    void checkpoint() const
    {
        if (stopRequested())
            throw StopSignal();
    }
    void requestStop();
    void reset()
    {
        m_state.store(Open, std::memory_order_release);
        m_committed.store(false, std::memory_order_release);
    }

    // The commit's point of no return: false when a stop was requested before it, so the
    // commit must not happen; true when the commit may go ahead, and a stop requested from
    // now on comes too late for it (it counts for what the job does after endCommit()).
    bool beginCommit();
    // After the commit that beginCommit() let through: `committed` when the file was written.
    void endCommit(bool committed);
    // The job committed a file since its start.
    bool hasCommitted() const { return m_committed.load(std::memory_order_acquire); }

    // The token of the job running on this thread, or null outside a Worker's job.
    static StopToken *current();

private:
    enum State { Open, Stopped, Committing, StoppedWhileCommitting };
    std::atomic<int> m_state{Open};
    std::atomic<bool> m_committed{false};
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
    // After the end: the job ended by a stop request (it unwound with StopSignal). A job that
    // returned has done its work, however late a stop came.
    bool wasStopped() const { return m_stopped; }
    // After the end: the job committed a file (StopToken::beginCommit), before or after a stop.
    bool hasCommitted() const { return m_token.hasCommitted(); }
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
    friend class StopToken; // StopToken::current() finds the token of this thread's job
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
