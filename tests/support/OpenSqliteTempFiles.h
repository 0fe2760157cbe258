#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// SQLite's temporary files that the process holds open now, read from Linux's /proc: each is
// gone from its folder once open, so only its open descriptor tells where it was made and how
// large it is. SQLite names its own "etilqs_…", the program's file system ".sqlite-temp-…".
struct OpenSqliteTempFile
{
    QString folder;
    qint64 bytes = 0;
};

inline QList<OpenSqliteTempFile> OpenSqliteTempFiles()
{
    QList<OpenSqliteTempFile> files;
    for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        const QByteArray link = QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd);
        char target[4096];
        const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
        const QString path = QString::fromLocal8Bit(target, length > 0 ? int(length) : 0);
        const QLatin1String deleted(" (deleted)");
        const QFileInfo file(path.chopped(path.endsWith(deleted) ? deleted.size() : 0));
        struct stat status;
        if (path.endsWith(deleted) && ::stat(link.constData(), &status) == 0 &&
            (file.fileName().startsWith(u"etilqs_") || file.fileName().startsWith(u".sqlite-temp-")))
            files.append({file.absolutePath(), qint64(status.st_size)});
    }
    return files;
}
