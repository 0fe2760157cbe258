/*
 * Runs a Worker's job on a thread of its own and carries the job's requests back to the thread the
 * Worker lives in. post() queues a request and sleeps on m_changed until serveRequests(), called
 * from the event loop, or wait() has run it. m_mutex guards the queue and the flags inside a
 * Request, and a change that a sleeper waits for is made under it before the notify. StopToken is
 * a small atomic state machine that settles whether a stop or a file commit came first.
 */
#include "platform/Worker.h"

#include <algorithm>

struct Worker::Request
{
    std::function<void()> run;
    bool taken = false;
    bool done = false;
};

namespace {
// The Worker whose job runs on this thread.
thread_local Worker *t_current = nullptr;
} // namespace

// A failed exchange reloads the state, so a commit that begins meanwhile turns the next try into
// StoppedWhileCommitting. A second stop changes nothing.
void StopToken::requestStop()
{
    int state = m_state.load(std::memory_order_acquire);
    for (;;) {
        const int next = state == Open ? Stopped : state == Committing ? StoppedWhileCommitting : state;
        if (next == state || m_state.compare_exchange_weak(state, next, std::memory_order_acq_rel))
            return;
    }
}

bool StopToken::beginCommit()
{
    int open = Open;
    return m_state.compare_exchange_strong(open, Committing, std::memory_order_acq_rel);
}

void StopToken::endCommit(bool committed)
{
    if (committed)
        m_committed.store(true, std::memory_order_release);
    int committing = Committing;
    if (!m_state.compare_exchange_strong(committing, Open, std::memory_order_acq_rel))
        m_state.store(Stopped, std::memory_order_release); // the stop asked meanwhile stands
}

StopToken *StopToken::current()
{
    return t_current ? &t_current->m_token : nullptr;
}

Worker::Worker(Job job, QObject *parent) : QObject(parent), m_job(std::move(job)) {}

Worker::~Worker()
{
    requestStop();
    wait();
}

bool Worker::start(QThread::Priority priority)
{
    if (isRunning())
        return false;
    // The results are reset before the new thread exists, so its job cannot race with these
    // writes.
    m_done.store(false, std::memory_order_release);
    m_stopped = false;
    m_failure = nullptr;
    m_token.reset();
    m_thread.reset(QThread::create([this] { run(); }));
    connect(m_thread.get(), &QThread::finished, this, &Worker::finished);
    m_thread->start(priority);
    return true;
}

void Worker::requestStop()
{
    {
        std::lock_guard lock(m_mutex);
        m_token.requestStop();
    }
    m_changed.notify_all();
}

bool Worker::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void Worker::run()
{
    t_current = this;
    bool stopped = false;
    try {
        m_job(m_token);
    } catch (const StopSignal &) {
        stopped = true;
    } catch (...) {
        m_failure = std::current_exception();
    }
    t_current = nullptr;
    m_stopped = stopped;
    {
        std::lock_guard lock(m_mutex);
        // Storing m_done last publishes m_stopped and m_failure to whoever sees isDone(). The lock
        // keeps wait() from missing the change between its test and its sleep.
        m_done.store(true, std::memory_order_release);
    }
    m_changed.notify_all();
}

void Worker::wait()
{
    // The job's own thread must not wait for itself, which would never end.
    if (!m_thread || QThread::currentThread() == m_thread.get())
        return;
    std::unique_lock lock(m_mutex);
    while (!isDone()) {
        serveLocked(lock);
        m_changed.wait(lock, [this] { return isDone() || (!m_pending.empty() && !m_token.stopRequested()); });
    }
    lock.unlock();
    m_thread->wait();
}

bool Worker::onGuiThread(std::function<void()> request)
{
    if (t_current)
        return t_current->post(std::move(request));
    request();
    return true;
}

bool Worker::post(std::function<void()> request)
{
    auto pending = std::make_shared<Request>();
    pending->run = std::move(request);
    std::unique_lock lock(m_mutex);
    if (m_token.stopRequested())
        return false;
    m_pending.push_back(pending);
    // If wait() empties the queue first, this queued call finds nothing to do.
    QMetaObject::invokeMethod(this, &Worker::serveRequests, Qt::QueuedConnection);
    m_changed.notify_all(); // a window thread inside wait() serves it from there
    // A request already taken is waited for even after a stop, since it may still use objects on
    // the job's stack.
    m_changed.wait(lock, [&] { return pending->done || (!pending->taken && m_token.stopRequested()); });
    if (pending->done)
        return true;
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), pending), m_pending.end());
    return false;
}

void Worker::serveRequests()
{
    std::unique_lock lock(m_mutex);
    serveLocked(lock);
}

void Worker::serveLocked(std::unique_lock<std::mutex> &lock)
{
    // Once a stop is requested no request is taken up any more: the job stops waiting for
    // it and goes on to its end.
    while (!m_pending.empty() && !m_token.stopRequested()) {
        const std::shared_ptr<Request> request = m_pending.front();
        m_pending.pop_front();
        request->taken = true;
        // The lock is dropped while the request runs, so a request that calls requestStop() does
        // not block on m_mutex.
        lock.unlock();
        request->run();
        lock.lock();
        request->done = true;
        m_changed.notify_all();
    }
}
