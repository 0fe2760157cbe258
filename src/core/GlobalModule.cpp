/*
 * Holds the run log, built on first use, and the one database connection, null until setDb hands
 * one over.
 */
#include "core/GlobalModule.h"

#include "core/RunLog.h"
#include "platform/Database.h"

namespace GlobalModule {

namespace {
std::unique_ptr<Database> g_db;
}

RunLog &tLog()
{
    static RunLog log;
    return log;
}

Database *db()
{
    return g_db.get();
}

void setDb(std::unique_ptr<Database> database)
{
    g_db = std::move(database);
}

} // namespace GlobalModule
