/*
 * Keeps the import's log on disk as the import runs: open() makes the folder and opens the file,
 * each stamped line passes through writeLine(), and close() ends it.
 */
#include "transfer/import/ImportLog.h"

#include "core/Dates.h"
#include "platform/FileWrites.h"
#include "platform/Locations.h"

#include <QDir>

QString ImportLog::path()
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Logs/import.txt"));
}

bool ImportLog::open(bool append)
{
    m_file.setFileName(path());
    // Opening a file creates no folders, so this comes first.
    QDir().mkpath(QDir(Locations::dataFolder()).filePath(QStringLiteral("Logs")));
    return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered |
                       (append ? QIODevice::Append : QIODevice::Truncate));
}

bool ImportLog::writeLine(const QString &text)
{
    // Each write replaces m_writeError, so a success clears an earlier failure.
    m_writeError = WriteAll(m_file, text.toUtf8() + '\n');
    return m_writeError.isEmpty();
}

bool ImportLog::writeStamped(const QString &text)
{
    return writeLine(GlobalModule::TimeStamp() + QStringLiteral(": ") + text);
}

void ImportLog::close()
{
    m_file.close();
}
