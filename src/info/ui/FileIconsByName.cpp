/*
 * Picks a file's icon and type text from MIME name patterns, leaving folders and drives to the
 * base provider. Both public methods sort those out first, then ask typeByName for the kind; icon
 * also keeps what it found in a cache under a lock.
 */
#include "info/ui/FileIconsByName.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

bool FileIconsByName::isFolderOrDrive(const QFileInfo &info) const
{
    return info.isDir() || info.isRoot();
}

QMimeType FileIconsByName::typeByName(const QFileInfo &info) const
{
    // The name's patterns only: nothing of the file is opened, and a pipe or device whose name
    // says nothing is just a file of unknown kind.
    const QList<QMimeType> matches = m_types.mimeTypesForFileName(info.fileName());
    return matches.isEmpty() ? m_types.mimeTypeForName(QStringLiteral("application/octet-stream"))
                             : matches.constFirst();
}

QIcon FileIconsByName::icon(const QFileInfo &info) const
{
    if (isFolderOrDrive(info))
        return QFileIconProvider::icon(info);
    const QMimeType kind = typeByName(info);
    const bool link = info.isSymLink();
    // MIME type names hold no space, so a key such as "text/plain link" cannot clash with that of
    // a plain file.
    const QString key = link ? kind.name() + QStringLiteral(" link") : kind.name();
    // Held until return, so the lookup and the insert below are one step for other threads.
    const QMutexLocker locker(&m_iconsLock);
    if (const auto known = m_icons.constFind(key); known != m_icons.cend())
        return *known;
    const QIcon plain = QApplication::style()->standardIcon(link ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon);
    // The inner call is the fallback: the kind's own theme icon, then its generic one, then the
    // style's picture.
    const QIcon icon = QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName(), plain));
    m_icons.insert(key, icon);
    return icon;
}

QString FileIconsByName::type(const QFileInfo &info) const
{
    if (isFolderOrDrive(info) || !info.exists())
        return QFileIconProvider::type(info);
    const QMimeType kind = typeByName(info);
    return kind.comment().isEmpty() ? kind.name() : kind.comment();
}
