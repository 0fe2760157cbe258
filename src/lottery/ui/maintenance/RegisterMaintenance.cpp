#include "lottery/ui/maintenance/RegisterMaintenance.h"

#include "lottery/ui/maintenance/LotteryRemovalWindows.h"
#include "lottery/ui/maintenance/frmEditLottery.h"
#include "lottery/ui/maintenance/frmPrint.h"
#include "lottery/ui/maintenance/frmPrune.h"
#include "lottery/ui/maintenance/frmVerifyWheelDB.h"

void RegisterMaintenanceWindows(std::function<void()> populateMain)
{
    MaintenanceWindow::setPopulateMain(std::move(populateMain));
    frmEditLottery::Register();
    frmDeleteLottery::Register();
    frmClearLottery::Register();
    frmPrune::Register();
    frmPurgeLottery::Register();
    frmPrint::Register();
    frmVerifyWheelDB::Register();
}
