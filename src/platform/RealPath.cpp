/*
 * Falls back from the file's canonical path to its folder's, then to the plain absolute path.
 */
#include "platform/RealPath.h"

#include <QFileInfo>

QString RealPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}
