#include "lottery/ui/virtual/VirtualLotteryWindows.h"

#include "core/ui/WindowRegistry.h"
#include "lottery/ui/virtual/frmClearVL.h"
#include "lottery/ui/virtual/frmDeleteVL.h"
#include "lottery/ui/virtual/frmVLComponents.h"
#include "lottery/ui/virtual/frmVirtualSetup.h"
#include "main/ui/frmMain.h"

void RegisterVirtualLotteryWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmVirtualSetup"),
                                   [] { return new frmVirtualSetup(frmMain::instance()); });
    WindowRegistry::registerWindow(QStringLiteral("frmVLComponents"),
                                   [] { return new frmVLComponents(frmMain::instance()); });
    WindowRegistry::registerWindow(QStringLiteral("frmClearVL"), [] { return new frmClearVL(frmMain::instance()); });
    WindowRegistry::registerWindow(QStringLiteral("frmDeleteVL"), [] { return new frmDeleteVL(frmMain::instance()); });
}
