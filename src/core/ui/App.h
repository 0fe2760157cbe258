#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>

class MenuShortcutFilter;
class QWidget;

// The application object: holds the Window menu's shortcut digits, answers every command of
// the menu bar with the handler named after its item (`_mnuCheckNumbers_Action` answers
// `mnuCheckNumbers`), enables the menu items, and reports an error that escaped every
// routine. One instance, made by the start routine and reached through app().
class App : public QObject
{
    Q_OBJECT

public:
    explicit App(QObject *parent = nullptr);
    ~App() override;

    // Bit d-1 is set while the Window-menu shortcut digit d (1 to 9) is in use.
    int WindowMap = 0;

    // Binds every handler to the menu item of its name, runs the enabling pass whenever a
    // menu opens (and once now), and lets the menu shortcuts reach past a focused text
    // field. Answers the items of handlers that the menu bar lacks (none in a sound build).
    QStringList BindMenuHandlers();
    // The menu items that have a handler here, in the handlers' order.
    static QStringList HandlerItemNames();
    // The command items that other code answers: the front window (Close), the text
    // controls (the Edit items) and the main window (Quit, which closes it).
    static QStringList ItemsAnsweredElsewhere();

    // Start of the application: records the program version.
    void Event_Open();
    // "8.6" for 8, 6, 0 and "8.6.1" for 8, 6, 1.
    static QString VersionText(int major, int minor, int fix);
    // Enables every command of the menu bar and gives the note-pad item its caption.
    void Event_EnableMenuItems();
    // Reports an error that no routine caught. Answers false: the error stays unhandled
    // and the application ends (QuorvaneApplication).
    bool UnhandledException(std::exception_ptr error);
    // Called by a tool window as it closes: takes its Window-menu entry out, gives its
    // shortcut digit back and closes it. A window without an entry is left alone.
    void CloseThisWindow(QWidget *window);

public Q_SLOTS:
    bool _mnuAbout_Action();
    bool _mnuBackup_Action();
    bool _mnuCheckNumbers_Action();
    bool _mnuCheckUpdates_Action();
    bool _mnuClearLotteries_Action();
    bool _mnuDeleteLottery_Action();
    bool _mnuEditLottery_Action();
    bool _mnuFAQ_Action();
    bool _mnuFixedWidth_Action();
    bool _mnuImportData_Action();
    bool _mnuMainHelp_Action();
    bool _mnuOpen_Action();
    bool _mnuOptimize_Action();
    bool _mnuPlayslipTroubleshooter_Action();
    bool _mnuPlayslipWizard_Action();
    bool _mnuPreferences_Action();
    bool _mnuQuickTutorial_Action();
    bool _mnuRestore_Action();
    bool _mnuShowTips_Action();
    bool _mnuSQL_Action();
    bool _mnuTestPrinter_Action();
    bool _mnuWebSite_Action();
    bool _mnuWheelCreator_Action();
    bool _mnuWheelEd_Action();
    bool _mnuPlayslip_Action();
    bool _mnuPrune_Action();
    bool _mnuPenwright_Action();
    bool _mnuGenRanNum_Action();
    bool _mnuScrambler_Action();
    bool _mnuQVSupport_Action();
    bool _mnuVacuum_Action();
    bool _mnuVistrel_Action();
    bool _mnuSpinmarrow_Action();
    bool _mnuViewEULA_Action();
    bool _mnuWheelWizard_Action();
    bool _mnuViewUsersGuide_Action();
    bool _mnuWheelImporter_Action();
    bool _mnuWheelExporter_Action();
    bool _mnuRebuildWheelDB_Action();
    bool _mnuCheckNetStatus_Action();
    bool _mnuPurge_Action();
    bool _mnuDumpSQL_Action();
    bool _mnuExpDelimited_Action();
    bool _mnuExportCSV_Action();
    bool _mnuExportTabDelimited_Action();
    bool _mnuFileInspector_Action();
    bool _mnuGenSeededRand_Action();
    bool _mnuImportCSV_Action();
    bool _mnuImportPlayslip_Action();
    bool _mnuImportTabDelimited_Action();
    bool _mnuLotteryCalc_Action();
    bool _mnuOnlineImport_Action();
    bool _mnuOnlineQuick_Action();
    bool _mnuPermCalc_Action();
    bool _mnuPOC_Action();
    bool _mnuPrintLottery_Action();
    bool _mnuRegExEngine_Action();
    bool _mnuSetupNewLottery_Action();
    bool _mnuViewHistory_Action();
    bool _mnuSetupVL_Action();
    bool _mnuShowMainWindow_Action();
    bool _mnuDeleteVL_Action();
    bool _mnuShowVLComponents_Action();
    bool _mnuProofer_Action();
    bool _mnuCalibratePrinter_Action();
    bool _mnuImportv6PlayslipSetting_Action();
    bool _mnuVerifyWheelTable_Action();
    bool _mnuVerifyWheel_Action();
    bool _mnuBooleanCalc_Action();
    bool _mnuDBBrowser_Action();
    bool _mnuImportv8PlayslipSetting_Action();
    bool _mnuTutDelRecord_Action();
    bool _mnuTutUpdateLot_Action();
    bool _mnuTutWebScrap_Action();
    bool _mnuDelDB_Action();
    bool _mnuDayCalc_Action();
    bool _mnuCalendar_Action();
    bool _mnuImpLaJolla_Action();
    bool _mnuBackupFiles_Action();
    bool _mnuCombCalc_Action();
    bool _mnuDayCalculator_Action();
    bool _mnuDatePrefixer_Action();
    bool _mnuOnlineHelp_Action();
    bool _mnuClearVL_Action();
    bool _mnuChangeTime_Action();
    bool _mnuRemOrphans_Action();
    bool _mnuFillRandom_Action();
    bool _mnuWebBrowser_Action();
    bool _mnuWheelExplorer_Action();
    bool _mnuVLSetp_Action();
    bool _mnuImportv6DB_Action();
    bool _mnuCopyDB_Action();
    bool _mnuClipboard_Action();
    bool _mnuZap_Action();
    bool _mnuRebuildLOTDEF_Action();
    bool _mnuCheckIO_Action();
    bool _mnuChkDB_Action();
    bool _mnuSpaceRemover_Action();
    bool _mnuExecuteSQLFile_Action();
    bool _mnuAccessLJ_Action();
    bool _mnuTarrowind_Action();
    bool _mnuExportPlayslip_Action();
    bool _mnuNewPlayslips_Action();
    bool _mnuReinforce_Action();
    bool _mnuP34FD_Action();
    bool _mnuWhatsNew_Action();
    bool _mnuFieldStripper_Action();
    bool _mnuDBFtoTXT_Action();
    bool _mnuOmenwick_Action();
    bool _mnuExportXL_Action();
    bool _mnuVLForce_Action();
    bool _mnuHowToManually_Action();
    bool _mnuGamblingHelp_Action();
    bool _mnuImportv7PlayslipSetting_Action();
    bool _mnuImportv7DB_Action();
    bool _mnuFAQv7_Action();
    bool _mnuRequestSupport_Action();
    bool _mnuLotExt_Action();
    bool _mnuScriptLab_Action();
    bool _mnuStrategyTips_Action();
    bool _mnuCalculator_Action();
    bool _mnuNotePad_Action();
    bool _mnuSystemCalc_Action();

private:
    static bool showWindow(QStringView name);
    static bool showModal(QStringView name);
    static bool showHelp(QStringView page);
    static bool openMakerPage(QStringView path);
    static bool runFeature(QStringView name);
    static bool startSystemProgram(const char *code, const QStringList &programs, const QString &kind);

    MenuShortcutFilter *m_shortcutFilter = nullptr;
};

// The one application object, or null before it is made and after it is gone.
App *app();
