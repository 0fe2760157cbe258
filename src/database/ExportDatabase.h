#pragma once

#include <QString>

// The backup writer as the rest of the program calls it: writes the database backup of the
// shared connection into `path` (replacing a file of that name only once the new one is
// complete) and returns the line count, or 0 after telling the user why it failed. `flag` is
// kept for the callers that pass it and has no effect.
namespace GlobalModule {

int ExportDatabase(const QString &path, bool flag = true);

} // namespace GlobalModule
