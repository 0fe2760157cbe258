/*
 * Names backups by time stamp and finds the newest by its name, not by its file time.
 */
#include "database/BackupFileNames.h"

#include "core/Dates.h"

#include <QDir>
#include <QRegularExpression>

namespace BackupFileNames {

QString stamped()
{
    return GlobalModule::GenSerialNumber() + QStringLiteral(".sql");
}

QString newest(const QString &folder)
{
    static const QRegularExpression stampedName(QStringLiteral("^\\d{12}\\.sql$"));
    QString found;
    // Matching names are equally long, so the greatest string holds the latest stamp.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files | QDir::NoSymLinks))
        if (stampedName.match(name).hasMatch() && name > found)
            found = name;
    return found;
}

} // namespace BackupFileNames
