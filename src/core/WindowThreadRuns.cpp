#include "core/WindowThreadRuns.h"

namespace WindowThreadRuns {

namespace {

// Only the window thread starts and ends these runs.
int g_running = 0;

} // namespace

Scope::Scope()
{
    ++g_running;
}

Scope::~Scope()
{
    --g_running;
}

bool any()
{
    return g_running > 0;
}

} // namespace WindowThreadRuns
