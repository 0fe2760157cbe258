#pragma once

#include <QString>

// The names Backup gives its files: the moment's stamp, two digits each for the year, month,
// day, hour, minute and second, and ".sql" ("260316142501.sql"), so that their names sort as
// they were made.
namespace BackupFileNames {

// The name of a backup made now.
QString stamped();

// The name of the newest file in `folder` that Backup named (a regular file, its name such a
// stamp and ".sql"); empty when the folder holds none.
QString newest(const QString &folder);

} // namespace BackupFileNames
