#include "scripting/builtins/BuiltinGroups.h"

namespace scripting::builtins {

void addDialogAndFileBuiltins(Group &group)
{
    Q_UNUSED(group);
}

} // namespace scripting::builtins
