/*
 * Holds the registered main window as a plain pointer; registering another replaces it, without
 * deleting the former.
 */
#include "core/ui/MainWindowHooks.h"

namespace {
MainWindowHooks *registeredMainWindow = nullptr;
} // namespace

MainWindowHooks *MainWindowHooks::registered()
{
    return registeredMainWindow;
}

void MainWindowHooks::registerMain(MainWindowHooks *mainWindow)
{
    registeredMainWindow = mainWindow;
}
