#include "info/ui/FileIconsByName.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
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
    const QIcon plain =
        QApplication::style()->standardIcon(info.isSymLink() ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon);
    return QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName(), plain));
}

QString FileIconsByName::type(const QFileInfo &info) const
{
    if (isFolderOrDrive(info) || !info.exists())
        return QFileIconProvider::type(info);
    const QMimeType kind = typeByName(info);
    return kind.comment().isEmpty() ? kind.name() : kind.comment();
}
