/*
 * Has each of the six calculator window classes register itself through its own static Register();
 * a window has to be registered before it can be opened by name.
 */
#include "tools/ui/calculators/RegisterCalculatorWindows.h"

#include "tools/ui/calculators/frmBooleanCalc.h"
#include "tools/ui/calculators/frmCalcOdds.h"
#include "tools/ui/calculators/frmCombCalc.h"
#include "tools/ui/calculators/frmDateCalculator.h"
#include "tools/ui/calculators/frmDayCalc.h"
#include "tools/ui/calculators/frmPermCalc.h"

void RegisterCalculatorWindows()
{
    frmCalcOdds::Register();
    frmDayCalc::Register();
    frmCombCalc::Register();
    frmPermCalc::Register();
    frmBooleanCalc::Register();
    frmDateCalculator::Register();
}
