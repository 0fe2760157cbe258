#pragma once

#include "scripting/builtins/BuiltinGroups.h"

// The built-ins of dialogs, files and system come in three files: messages and dialogs, the
// system's services (clipboard, sound and speech, the web, launching, the Output area), and
// files with the batch list.
namespace scripting::builtins {

void addMessageBuiltins(Group &group);
void addSystemBuiltins(Group &group);
void addFileBuiltins(Group &group);

} // namespace scripting::builtins
