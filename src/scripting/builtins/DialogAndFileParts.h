#pragma once

#include "scripting/builtins/BuiltinGroups.h"

// The built-ins of dialogs, files and system come in three files: messages and dialogs, the
// system's services (clipboard, sound and speech, the web, launching, the Output area), and
// files with the batch list.
namespace scripting::builtins {

void addMessageBuiltins(Group &group);
void addSystemBuiltins(Group &group);
void addFileBuiltins(Group &group);

// How many of the first bytes of `bytes` hold whole UTF-8 characters: a character cut in two
// at the end waits for its other bytes. (A file read in slices, a page decoded in slices.)
qsizetype wholeUtf8Characters(QByteArrayView bytes);

} // namespace scripting::builtins
