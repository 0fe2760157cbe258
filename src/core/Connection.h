#pragma once

#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "platform/Database.h"

namespace GlobalModule {

// The shared connection for a routine that works on it. Without one the routine fails as a
// use of a missing object does: a NilObjectException for its Trap to report.
inline Database &Connection()
{
    if (Database *database = db())
        return *database;
    throw NilObjectException("no database connection");
}

} // namespace GlobalModule
