#include "analysis/ui/RegisterAnalysisWindows.h"

#include "analysis/ui/frmVistrel.h"

void RegisterAnalysisWindows()
{
    frmVistrel::Register();
}
