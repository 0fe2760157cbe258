/*
 * Calls the static Register of each analysis window; a further window needs its include and its
 * call here.
 */
#include "analysis/ui/RegisterAnalysisWindows.h"

#include "analysis/ui/frmOmenwick.h"
#include "analysis/ui/frmPickLotteryTally.h"
#include "analysis/ui/frmTarrowind.h"
#include "analysis/ui/frmVistrel.h"

void RegisterAnalysisWindows()
{
    frmVistrel::Register();
    frmTarrowind::Register();
    frmOmenwick::Register();
    frmPickLotteryTally::Register();
}
