/*
 * Makes the program's windows and commands available by name, by calling each one's registration
 * in turn from a single function. Some calls register one class, while others hand over to a
 * function that covers a whole group. Two registrations also receive a callable: the database
 * deletion window gets one that passes its last step to the main window's quitWith, and the script
 * lab gets one that supplies the script bridge. Both callables look up their instance only when
 * invoked, so neither the main window nor the bridge is fetched during registration.
 */
#include "app/RegisterWindows.h"

#include "analysis/ui/RegisterAnalysisWindows.h"
#include "core/ui/frmSplash.h"
#include "core/ui/preferences/frmPreferences.h"
#include "database/ui/BackupCommands.h"
#include "database/ui/DesktopCopyWindows.h"
#include "database/ui/OldImportWindows.h"
#include "database/ui/RepairCommands.h"
#include "database/ui/StampedBackupCommand.h"
#include "database/ui/frmChangeTime.h"
#include "database/ui/frmCheckDatabase.h"
#include "database/ui/frmDataBrowser.h"
#include "database/ui/frmDelDatabase.h"
#include "database/ui/frmExSQLFile.h"
#include "database/ui/frmSQL.h"
#include "database/ui/frmVLForce.h"
#include "info/ui/InfoWindows.h"
#include "info/ui/browser/frmBrowser.h"
#include "info/ui/frmAbout.h"
#include "info/ui/frmHelp.h"
#include "info/ui/frmTip.h"
#include "lottery/ui/LotteryUpdateCommand.h"
#include "lottery/ui/frmSetupWizard.h"
#include "lottery/ui/maintenance/RegisterMaintenance.h"
#include "lottery/ui/virtual/VirtualLotteryWindows.h"
#include "main/ui/MainWindowScriptBridge.h"
#include "main/ui/frmMain.h"
#include "playslips/ui/RegisterPlayslipWindows.h"
#include "scripting/ui/frmScriptLab.h"
#include "spreadsheet/ui/frmExportXL.h"
#include "tools/ui/calculators/RegisterCalculatorWindows.h"
#include "tools/ui/frmCheckNumbers.h"
#include "tools/ui/random/RegisterRandomWindows.h"
#include "transfer/ui/export/TextExportWindow.h"
#include "transfer/ui/export/frmDumpSQL.h"
#include "transfer/ui/import/frmImportDelimited.h"
#include "transfer/ui/import/frmImportFixed.h"
#include "transfer/ui/utilities/frmDBFtoTXT.h"
#include "transfer/ui/utilities/frmDataSourceEditor.h"
#include "transfer/ui/utilities/frmDatePrefixer.h"
#include "transfer/ui/utilities/frmFieldStripper.h"
#include "transfer/ui/utilities/frmFileInspector.h"
#include "transfer/ui/utilities/frmSpaceRemover.h"
#include "wheels/ui/VerifyWheelCommand.h"
#include "wheels/ui/frmCreateWheel.h"
#include "wheels/ui/frmGyrelda.h"
#include "wheels/ui/frmLaJolla.h"
#include "wheels/ui/frmRebuildWheelDB.h"
#include "wheels/ui/frmSpinmarrow.h"
#include "wheels/ui/frmWheel.h"
#include "wheels/ui/frmWheelExplorer.h"
#include "wheels/ui/frmWheelExporter.h"
#include "wheels/ui/frmWheelImporter.h"

// Every window built so far, by the name the menu commands and other windows ask for.
void RegisterWindows()
{
    // Including a window's header does not register it; a new window also needs its call in this
    // list, or a request by its name has nothing from here to find. The function keeps no guard
    // against being run twice.
    frmSplash::Register();
    frmExportXL::Register();
    RegisterInfoWindows();
    frmBrowser::Register();
    frmPreferences::Register();
    frmHelp::Register();
    frmTip::Register();
    frmAbout::Register();
    TextExportWindow::Register();
    frmDumpSQL::Register();
    frmImportDelimited::Register();
    frmImportFixed::Register();
    frmDataSourceEditor::Register();
    frmDBFtoTXT::Register();
    frmDatePrefixer::Register();
    frmFieldStripper::Register();
    frmFileInspector::Register();
    frmSpaceRemover::Register();
    frmSetupWizard::Register();
    LotteryUpdateCommand::Register();
    VerifyWheelCommand::Register();
    frmRebuildWheelDB::Register();
    frmWheel::Register();
    frmWheelImporter::Register();
    frmCreateWheel::Register();
    frmGyrelda::Register();
    frmWheelExplorer::Register();
    frmWheelExporter::Register();
    frmSpinmarrow::Register();
    frmLaJolla::Register();
    // This and the other calls without a class name stand for groups, so a window missing from
    // this list may be registered inside one of them.
    RegisterMaintenanceWindows();
    RegisterVirtualLotteryWindows();
    BackupCommands::Register();
    StampedBackupCommand::Register();
    RepairCommands::Register();
    frmCopyDB::Register();
    frmBackupFiles::Register();
    frmChangeTime::Register();
    frmDataBrowser::Register();
    frmCheckDatabase::Register();
    frmVLForce::Register();
    frmSQL::Register();
    // The rebuild ends the program as Quit does: preferences written, nothing left running.
    frmDelDatabase::Register(
        [](std::function<bool()> lastStep) { frmMain::instance()->quitWith(std::move(lastStep)); });
    frmImpV6DB::Register();
    frmImpV7DB::Register();
    frmExSQLFile::Register();
    RegisterRandomWindows();
    frmCheckNumbers::Register();
    RegisterCalculatorWindows();
    RegisterPlayslipWindows();
    RegisterAnalysisWindows();
    // Returns the address of the bridge that instance() refers to, so the script lab receives a
    // pointer to a shared object, not one of its own to delete.
    frmScriptLab::Register([] { return &MainWindowScriptBridge::instance(); });
}
