/*
 * Gathers the Register calls of the lottery maintenance windows in one function, so that a caller
 * can make them reachable without including each window's own header.
 */
#include "lottery/ui/maintenance/RegisterMaintenance.h"

#include "lottery/ui/maintenance/LotteryRemovalWindows.h"
#include "lottery/ui/maintenance/frmEditLottery.h"
#include "lottery/ui/maintenance/frmPrint.h"
#include "lottery/ui/maintenance/frmPrune.h"
#include "lottery/ui/maintenance/frmVerifyWheelDB.h"

void RegisterMaintenanceWindows()
{
    frmEditLottery::Register();
    frmDeleteLottery::Register();
    frmClearLottery::Register();
    frmPrune::Register();
    frmPurgeLottery::Register();
    frmPrint::Register();
    frmVerifyWheelDB::Register();
}
