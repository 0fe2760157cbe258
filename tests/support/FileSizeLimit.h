#pragma once

#include <QString>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

// Stands in for a full disk: while it lives, no file this process writes may grow past
// `bytes`, and a write beyond that fails with the system's "File too large" (EFBIG) instead
// of ending the process. Everything is put back on destruction.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_saved = getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        if (!m_saved)
            return;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_before;
        small.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (!m_saved)
            return;
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when the limit could not be set (the test then proves nothing).
    bool isActive() const { return m_ok; }

    // The system's reason for the failed write, in the language of the system's messages
    // ("File too large", "Die Datei ist zu groß"), as the program passes it on.
    static QString reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

private:
    rlimit m_before{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_saved = false;
    bool m_ok = false;
};
