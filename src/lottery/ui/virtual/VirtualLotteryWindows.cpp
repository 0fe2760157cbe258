#include "lottery/ui/virtual/VirtualLotteryWindows.h"

#include "core/ui/WindowRegistry.h"
#include "lottery/ui/virtual/frmClearVL.h"
#include "lottery/ui/virtual/frmDeleteVL.h"
#include "lottery/ui/virtual/frmVLComponents.h"
#include "lottery/ui/virtual/frmVirtualSetup.h"
#include "main/ui/frmMain.h"

namespace {

template <typename Window> void add(const char *name, const std::function<MainWindowHooks *()> &mainWindow)
{
    WindowRegistry::registerWindow(QString::fromLatin1(name),
                                   [mainWindow] { return new Window(mainWindow()); });
}

} // namespace

void RegisterVirtualLotteryWindows(std::function<MainWindowHooks *()> mainWindow)
{
    if (!mainWindow)
        mainWindow = [] { return static_cast<MainWindowHooks *>(frmMain::instance()); };
    add<frmVirtualSetup>("frmVirtualSetup", mainWindow);
    add<frmVLComponents>("frmVLComponents", mainWindow);
    add<frmClearVL>("frmClearVL", mainWindow);
    add<frmDeleteVL>("frmDeleteVL", mainWindow);
}
