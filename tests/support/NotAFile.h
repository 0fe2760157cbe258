#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// What may stand where the user names a file and is none: a named pipe, whose open waits for
// a writer; a device, which never ends; a link to a pipe; a folder named like a file.
namespace NotAFile {

// The rows of a test's data table: "what" (the thing made in the folder) and "kind" (words the
// refusal must use).
inline void addRows()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << QStringLiteral("pipe") << QStringLiteral("a named pipe (FIFO)");
    QTest::newRow("device") << QStringLiteral("device") << QStringLiteral("a device");
    QTest::newRow("link to a pipe") << QStringLiteral("link to pipe") << QStringLiteral("a named pipe (FIFO)");
    QTest::newRow("folder named like a file") << QStringLiteral("folder") << QStringLiteral("a folder");
}

// Makes `what` in `folder`, named as a file the window offers to read ("drawings.csv"), and
// gives its path; empty when it cannot be made.
inline QString make(const QString &folder, const QString &what, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    const QByteArray native = QFile::encodeName(path);
    bool made = false;
    if (what == QLatin1String("pipe"))
        made = ::mkfifo(native.constData(), 0600) == 0;
    else if (what == QLatin1String("device"))
        made = QFile::link(QStringLiteral("/dev/zero"), path);
    else if (what == QLatin1String("link to pipe"))
        made = ::mkfifo(QFile::encodeName(path + QStringLiteral(".pipe")).constData(), 0600) == 0 &&
               QFile::link(path + QStringLiteral(".pipe"), path);
    else if (what == QLatin1String("folder"))
        made = QDir().mkpath(path);
    return made ? path : QString();
}

// While it lives, a window that reads what is no file cannot stall the test run: a thread held
// in open() by a pipe, or a read of a device that never ends, fails the test after `seconds`
// instead of hanging; and the process may take only 1 GiB more memory, so a read of a device to
// its end fails at once instead of filling the machine.
class Watchdog
{
public:
    explicit Watchdog(int seconds, const char *what) : m_what(what)
    {
        m_limited = getrlimit(RLIMIT_DATA, &m_before) == 0;
        if (m_limited) {
            rlimit capped = m_before;
            capped.rlim_cur = std::min<rlim_t>(m_before.rlim_max, dataBytes() + (rlim_t(1) << 30));
            m_limited = setrlimit(RLIMIT_DATA, &capped) == 0;
        }
        m_thread = std::thread([this, seconds] {
            std::unique_lock lock(m_mutex);
            if (!m_ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) {
                std::fprintf(stderr, "FAIL! %s held the window thread for %d s\n", m_what, seconds);
                std::fflush(stderr);
                std::_Exit(1);
            }
        });
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_thread.join();
        if (m_limited)
            setrlimit(RLIMIT_DATA, &m_before);
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    // The process's data size now (VmData), in bytes.
    static rlim_t dataBytes()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmData:"))
                return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
        return 0;
    }

    const char *m_what;
    rlimit m_before{};
    bool m_limited = false;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace NotAFile
