#include "scripting/builtins/BuiltinGroups.h"

namespace scripting::builtins {

void addGridAndGraphicsBuiltins(Group &group)
{
    Q_UNUSED(group);
}

} // namespace scripting::builtins
