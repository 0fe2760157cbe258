#include "database/DatabaseDeletion.h"

#include <QFile>
#include <QFileInfo>

namespace DatabaseDeletion {

namespace {

// Removes `path` when it is there; false, with the reason in `error`, when it stays.
bool removeIfThere(const QString &path, QString &error)
{
    QFile file(path);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    if (file.remove())
        return true;
    error = QStringLiteral("\"%1\" could not be deleted: %2").arg(path, file.errorString());
    return false;
}

} // namespace

Outcome Delete(const QString &path)
{
    Outcome outcome;
    if (!removeIfThere(path, outcome.error))
        return outcome;
    outcome.deleted = true;
    for (const char *companion : {"-wal", "-shm"}) {
        QString error;
        if (!removeIfThere(path + QLatin1String(companion), error))
            outcome.error += (outcome.error.isEmpty() ? QString() : QStringLiteral("\n")) + error;
    }
    return outcome;
}

} // namespace DatabaseDeletion
