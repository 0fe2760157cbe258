/*
 * Keeps one callback for the whole program; setting another replaces it, and PopulateMainList does
 * nothing while none is set.
 */
#include "transfer/ui/TransferHooks.h"

namespace TransferHooks {

namespace {
std::function<void()> &populateHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void setPopulateMainList(std::function<void()> hook)
{
    populateHook() = std::move(hook);
}

void PopulateMainList()
{
    if (populateHook())
        populateHook()();
}

} // namespace TransferHooks
