#include "scripting/builtins/BuiltinGroups.h"

namespace scripting::builtins {

void addLotteryBuiltins(Group &group)
{
    Q_UNUSED(group);
}

} // namespace scripting::builtins
