#pragma once

#include "scripting/builtins/BuiltinGroups.h"

namespace scripting::builtins {

// RegExSearch, RegExReplace and the nine RegEx_ option setters.
void addPatternBuiltins(Group &group);

} // namespace scripting::builtins
