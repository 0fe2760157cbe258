#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

// The icons and type names of a file dialog's list, told by each file's name alone. Qt's own
// provider reads the start of a file whose name does not settle its type, on the window thread
// where a name is typed: a file whose read blocks (/proc/kmsg, a pipe, a stalled network file)
// would freeze the program for good. Folders and drives keep the style's pictures.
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
};
