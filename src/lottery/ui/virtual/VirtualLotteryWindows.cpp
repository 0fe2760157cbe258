/*
 * Registers a factory under the class name for each virtual lottery window, so that WindowRegistry
 * can build it later.
 */
#include "lottery/ui/virtual/VirtualLotteryWindows.h"

#include "core/ui/MainWindowHooks.h"
#include "core/ui/WindowRegistry.h"
#include "lottery/ui/virtual/frmClearVL.h"
#include "lottery/ui/virtual/frmDeleteVL.h"
#include "lottery/ui/virtual/frmVLComponents.h"
#include "lottery/ui/virtual/frmVirtualSetup.h"

namespace {

// The main window is looked up when a window is built, not when it is registered.
template <typename Window> void add(const char *name)
{
    WindowRegistry::registerWindow(QString::fromLatin1(name),
                                   [] { return new Window(MainWindowHooks::registered()); });
}

} // namespace

void RegisterVirtualLotteryWindows()
{
    add<frmVirtualSetup>("frmVirtualSetup");
    add<frmVLComponents>("frmVLComponents");
    add<frmClearVL>("frmClearVL");
    add<frmDeleteVL>("frmDeleteVL");
}
