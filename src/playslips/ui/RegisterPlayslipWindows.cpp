/*
 * Calls Register() on the playslip window classes and the import commands, one after another; a
 * new window that is to be opened by name can be added here with its header and call.
 */
#include "playslips/ui/RegisterPlayslipWindows.h"

#include "playslips/ui/ImportPlayslipCommands.h"
#include "playslips/ui/frmCalibrate.h"
#include "playslips/ui/frmExportPlayslip.h"
#include "playslips/ui/frmImportPlayslip.h"
#include "playslips/ui/frmPSTools.h"
#include "playslips/ui/frmPenwright.h"
#include "playslips/ui/frmPlaySlipWizard.h"
#include "playslips/ui/frmPrintPlayslip.h"

void RegisterPlayslipWindows()
{
    frmImportV6Playslip::Register();
    frmImportV7Playslip::Register();
    frmExportPlayslip::Register();
    frmPlaySlipWizard::Register();
    frmCalibrate::Register();
    frmPSTools::Register();
    frmPenwright::Register();
    ImportPlayslipCommands::Register();
    frmPrintPlayslip::Register();
}
