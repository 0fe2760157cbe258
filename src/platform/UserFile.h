#pragma once

#include <QFile>
#include <QString>

#include <memory>

// Every file the user names (chosen in a file dialog, typed into one, dropped on a window,
// named in a batch row or by a script) is opened for reading here. A named pipe would hold
// the window thread in open() until some other program writes to it, and a device such as
// /dev/zero has no end and no size, so a reader that goes by the size or reads to the end
// would spin for good or fill memory. So the file is opened without blocking, what it is is
// asked of the opened file itself (not of its name, which could meanwhile lead elsewhere),
// and only a regular file is handed on.

// The kind of what `mode` (a stat's st_mode) describes when it is no regular file ("a folder",
// "a named pipe (FIFO)", "a socket", "a device"); empty for a regular file.
QString NonFileKind(unsigned mode);

// The file at `path`, open for reading and blocking again as files do, whose fileName() is
// `path`; or nothing, with `whyNot` saying why in words that follow "cannot be read: " ("it is
// a named pipe (FIFO), not a file", or the system's reason, "No such file or directory").
std::unique_ptr<QFile> OpenUserFile(const QString &path, QString *whyNot);

// "\"path\" cannot be read: why not.", the sentence that tells a refusal of OpenUserFile.
QString UserFileRefusal(const QString &path, const QString &whyNot);

// OpenUserFile for a window's command: a refusal is told to the user in that sentence (through
// the prompt layer) and gives nothing.
std::unique_ptr<QFile> OpenUserFileOrTell(const QString &path);

// For a reader that must open the path itself (SQLite opening an old database): empty when
// `path` is a regular file that can be opened for reading, else why not, as OpenUserFile says it.
QString UserFileProblem(const QString &path);
