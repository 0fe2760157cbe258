#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QTextStream>

// The run log of a suggestion run: a text file in the "Logs" folder, opened at Start and
// closed when the run ends or is stopped. The generator thread writes lines while the
// window may close it, so every access takes the lock.
class RunLog
{
public:
    bool open(const QString &path); // replaces a file of that name
    void close();
    bool isOpen() const;
    QString path() const; // the file behind the log (fLog)
    // Writes one line; false when no log is open.
    bool writeLine(const QString &line);

private:
    mutable QMutex m_mutex;
    QFile m_file;
    QTextStream m_stream;
};
