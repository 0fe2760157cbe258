#include "transfer/import/ImportLog.h"

#include "core/Dates.h"
#include "platform/Locations.h"

#include <QDir>

QString ImportLog::path()
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Logs/import.txt"));
}

bool ImportLog::open(bool append)
{
    m_file.setFileName(path());
    QDir().mkpath(QDir(Locations::dataFolder()).filePath(QStringLiteral("Logs")));
    return m_file.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate));
}

void ImportLog::writeLine(const QString &text)
{
    m_file.write(text.toUtf8());
    m_file.write("\n");
}

void ImportLog::writeStamped(const QString &text)
{
    writeLine(GlobalModule::TimeStamp() + QStringLiteral(": ") + text);
}

void ImportLog::close()
{
    m_file.close();
}
