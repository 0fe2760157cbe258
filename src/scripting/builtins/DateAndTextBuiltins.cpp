#include "scripting/builtins/BuiltinGroups.h"

namespace scripting::builtins {

void addDateAndTextBuiltins(Group &group)
{
    Q_UNUSED(group);
}

} // namespace scripting::builtins
