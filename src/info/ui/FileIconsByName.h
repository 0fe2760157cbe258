#pragma once

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QMutex>

// The icons and type names of a file dialog's list, told by each file's name alone. Qt's own
// provider reads the start of a file whose name does not settle its type, on the window thread
// where a name is typed: a file whose read blocks (/proc/kmsg, a pipe, a stalled network file)
// would freeze the program for good. Folders and drives keep the style's pictures.
//
// Each kind of file gets its icon once and every file of that kind shares it: an icon made
// anew for each file holds pictures of its own at every size, some 70 KB a file, so a folder
// of 10,000 files took the dialog hundreds of megabytes.
class FileIconsByName : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
    using QFileIconProvider::icon;

private:
    bool isFolderOrDrive(const QFileInfo &info) const;
    QMimeType typeByName(const QFileInfo &info) const;

    QMimeDatabase m_types;
    // By type name, with a mark for a link; a dialog meets a few dozen kinds at most.
    mutable QHash<QString, QIcon> m_icons;
    mutable QMutex m_iconsLock; // the list may ask from its gathering thread
};
