/*
 * Keeps a text log behind one mutex; each call is complete in itself, and writeLine() flushes
 * before it lets go of the lock, so no line waits in the stream for a later call.
 */
#include "core/RunLog.h"

#include <QMutexLocker>

bool RunLog::open(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    m_stream.setDevice(&m_file);
    return true;
}

void RunLog::close()
{
    QMutexLocker lock(&m_mutex);
    if (!m_file.isOpen())
        return;
    // What the stream holds goes out while the file is still open to take it.
    m_stream.flush();
    m_stream.setDevice(nullptr);
    m_file.close();
}

bool RunLog::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_file.isOpen();
}

QString RunLog::path() const
{
    QMutexLocker lock(&m_mutex);
    return m_file.fileName();
}

bool RunLog::writeLine(const QString &line)
{
    QMutexLocker lock(&m_mutex);
    if (!m_file.isOpen())
        return false;
    m_stream << line << '\n';
    m_stream.flush();
    return true;
}
