#pragma once

#include <functional>
#include <memory>

class QObject;
class SqlQueryJob;
class StopToken;
class Worker;

// Where the SQL windows run the user's statements: a thread of its own with its own
// connection (SqlQueryJob), so the window never waits on a long statement. Stop asks the
// thread to end and interrupts the statement running; closing the window does the same and
// waits for the end.
class StatementRunner
{
public:
    StatementRunner();
    ~StatementRunner();
    StatementRunner(const StatementRunner &) = delete;
    StatementRunner &operator=(const StatementRunner &) = delete;

    SqlQueryJob &job() { return *m_job; }
    // Runs `body` on the thread; `finished` runs on `context`'s thread once it has ended.
    void start(std::function<void(StopToken &)> body, QObject *context, std::function<void()> finished);
    void stop();

private:
    std::unique_ptr<SqlQueryJob> m_job;
    std::unique_ptr<Worker> m_worker;
};
