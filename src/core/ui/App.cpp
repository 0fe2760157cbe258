/*
 * Turns menu choices into work: a table pairs item names with App's handlers, and BindMenuHandlers
 * connects each pair it finds in the menu. Most handlers are one line that passes a window,
 * feature, help page or web path to a small helper, and the helper hands it to the module that
 * does the job. Construct App after the application object, or the key filters are not installed,
 * and bind only once the menu is built. An enabling pass runs at binding and again whenever a menu
 * opens. Window closing keeps the Window menu's entries and their digits in step with the open
 * windows.
 */
#include "core/ui/App.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/Folders.h"
#include "core/PrinterTest.h"
#include "core/RuntimeErrors.h"
#include "core/WebSites.h"
#include "core/ui/HelpKey.h"
#include "core/ui/MakerPages.h"
#include "core/ui/Menu.h"
#include "core/ui/MenuShortcutFilter.h"
#include "core/ui/ProgramVersion.h"
#include "core/ui/SystemLauncher.h"
#include "core/ui/TabKey.h"
#include "core/ui/WindowMenu.h"
#include "core/ui/WindowPlacer.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QUrl>
#include <QWidget>

#include <string>

namespace {

// Set by the constructor and read through app(). It does not own the object.
App *g_app = nullptr;

// One row binds one item. A handler may stand in several rows: mnuImportPlayslip and
// mnuImportPlayslipFile share one, so a change to that handler reaches both items.
struct HandlerRow
{
    // Must match the item's name in the menu exactly. A misspelt name does no harm at compile time
    // and shows up only in the list that BindMenuHandlers returns.
    const char *item;
    // A pointer to member, so it needs an App to run on. The bool is for direct callers, since the
    // connection made in BindMenuHandlers drops it.
    bool (App::*handler)();
};

// Every menu handler with the item it answers, in the order the handlers are bound.
const HandlerRow kHandlers[] = {
        {"mnuAbout", &App::_mnuAbout_Action},
        {"mnuBackup", &App::_mnuBackup_Action},
        {"mnuCheckNumbers", &App::_mnuCheckNumbers_Action},
        {"mnuCheckUpdates", &App::_mnuCheckUpdates_Action},
        {"mnuClearLotteries", &App::_mnuClearLotteries_Action},
        {"mnuDeleteLottery", &App::_mnuDeleteLottery_Action},
        {"mnuEditLottery", &App::_mnuEditLottery_Action},
        {"mnuFAQ", &App::_mnuFAQ_Action},
        {"mnuFixedWidth", &App::_mnuFixedWidth_Action},
        {"mnuImportData", &App::_mnuImportData_Action},
        {"mnuMainHelp", &App::_mnuMainHelp_Action},
        {"mnuOpen", &App::_mnuOpen_Action},
        {"mnuOptimize", &App::_mnuOptimize_Action},
        {"mnuPlayslipTroubleshooter", &App::_mnuPlayslipTroubleshooter_Action},
        {"mnuPlayslipWizard", &App::_mnuPlayslipWizard_Action},
        {"mnuPreferences", &App::_mnuPreferences_Action},
        {"mnuQuickTutorial", &App::_mnuQuickTutorial_Action},
        {"mnuRestore", &App::_mnuRestore_Action},
        {"mnuShowTips", &App::_mnuShowTips_Action},
        {"mnuSQL", &App::_mnuSQL_Action},
        {"mnuTestPrinter", &App::_mnuTestPrinter_Action},
        {"mnuWebSite", &App::_mnuWebSite_Action},
        {"mnuWheelCreator", &App::_mnuWheelCreator_Action},
        {"mnuWheelEd", &App::_mnuWheelEd_Action},
        {"mnuPlayslip", &App::_mnuPlayslip_Action},
        {"mnuPrune", &App::_mnuPrune_Action},
        {"mnuPenwright", &App::_mnuPenwright_Action},
        {"mnuGenRanNum", &App::_mnuGenRanNum_Action},
        {"mnuScrambler", &App::_mnuScrambler_Action},
        {"mnuQVSupport", &App::_mnuQVSupport_Action},
        {"mnuVacuum", &App::_mnuVacuum_Action},
        {"mnuVistrel", &App::_mnuVistrel_Action},
        {"mnuSpinmarrow", &App::_mnuSpinmarrow_Action},
        {"mnuViewEULA", &App::_mnuViewEULA_Action},
        {"mnuWheelWizard", &App::_mnuWheelWizard_Action},
        {"mnuViewUsersGuide", &App::_mnuViewUsersGuide_Action},
        {"mnuWheelImporter", &App::_mnuWheelImporter_Action},
        {"mnuWheelExporter", &App::_mnuWheelExporter_Action},
        {"mnuRebuildWheelDB", &App::_mnuRebuildWheelDB_Action},
        {"mnuCheckNetStatus", &App::_mnuCheckNetStatus_Action},
        {"mnuPurge", &App::_mnuPurge_Action},
        {"mnuDumpSQL", &App::_mnuDumpSQL_Action},
        {"mnuExpDelimited", &App::_mnuExpDelimited_Action},
        {"mnuExportCSV", &App::_mnuExportCSV_Action},
        {"mnuExportTabDelimited", &App::_mnuExportTabDelimited_Action},
        {"mnuFileInspector", &App::_mnuFileInspector_Action},
        {"mnuGenSeededRand", &App::_mnuGenSeededRand_Action},
        {"mnuImportCSV", &App::_mnuImportCSV_Action},
        {"mnuImportPlayslip", &App::_mnuImportPlayslip_Action},
        {"mnuImportPlayslipFile", &App::_mnuImportPlayslip_Action},
        {"mnuImportTabDelimited", &App::_mnuImportTabDelimited_Action},
        {"mnuLotteryCalc", &App::_mnuLotteryCalc_Action},
        {"mnuOnlineImport", &App::_mnuOnlineImport_Action},
        {"mnuOnlineQuick", &App::_mnuOnlineQuick_Action},
        {"mnuPermCalc", &App::_mnuPermCalc_Action},
        {"mnuPOC", &App::_mnuPOC_Action},
        {"mnuPrintLottery", &App::_mnuPrintLottery_Action},
        {"mnuRegExEngine", &App::_mnuRegExEngine_Action},
        {"mnuSetupNewLottery", &App::_mnuSetupNewLottery_Action},
        {"mnuViewHistory", &App::_mnuViewHistory_Action},
        {"mnuSetupVL", &App::_mnuSetupVL_Action},
        {"mnuShowMainWindow", &App::_mnuShowMainWindow_Action},
        {"mnuDeleteVL", &App::_mnuDeleteVL_Action},
        {"mnuShowVLComponents", &App::_mnuShowVLComponents_Action},
        {"mnuProofer", &App::_mnuProofer_Action},
        {"mnuCalibratePrinter", &App::_mnuCalibratePrinter_Action},
        {"mnuImportv6PlayslipSetting", &App::_mnuImportv6PlayslipSetting_Action},
        {"mnuVerifyWheelTable", &App::_mnuVerifyWheelTable_Action},
        {"mnuVerifyWheel", &App::_mnuVerifyWheel_Action},
        {"mnuBooleanCalc", &App::_mnuBooleanCalc_Action},
        {"mnuDBBrowser", &App::_mnuDBBrowser_Action},
        {"mnuImportv8PlayslipSetting", &App::_mnuImportv8PlayslipSetting_Action},
        {"mnuTutDelRecord", &App::_mnuTutDelRecord_Action},
        {"mnuTutUpdateLot", &App::_mnuTutUpdateLot_Action},
        {"mnuTutWebScrap", &App::_mnuTutWebScrap_Action},
        {"mnuDelDB", &App::_mnuDelDB_Action},
        {"mnuDayCalc", &App::_mnuDayCalc_Action},
        {"mnuCalendar", &App::_mnuCalendar_Action},
        {"mnuImpLaJolla", &App::_mnuImpLaJolla_Action},
        {"mnuBackupFiles", &App::_mnuBackupFiles_Action},
        {"mnuCombCalc", &App::_mnuCombCalc_Action},
        {"mnuDayCalculator", &App::_mnuDayCalculator_Action},
        {"mnuDatePrefixer", &App::_mnuDatePrefixer_Action},
        {"mnuOnlineHelp", &App::_mnuOnlineHelp_Action},
        {"mnuClearVL", &App::_mnuClearVL_Action},
        {"mnuChangeTime", &App::_mnuChangeTime_Action},
        {"mnuRemOrphans", &App::_mnuRemOrphans_Action},
        {"mnuFillRandom", &App::_mnuFillRandom_Action},
        {"mnuWebBrowser", &App::_mnuWebBrowser_Action},
        {"mnuWheelExplorer", &App::_mnuWheelExplorer_Action},
        {"mnuVLSetp", &App::_mnuVLSetp_Action},
        {"mnuImportv6DB", &App::_mnuImportv6DB_Action},
        {"mnuCopyDB", &App::_mnuCopyDB_Action},
        {"mnuClipboard", &App::_mnuClipboard_Action},
        {"mnuZap", &App::_mnuZap_Action},
        {"mnuRebuildLOTDEF", &App::_mnuRebuildLOTDEF_Action},
        {"mnuCheckIO", &App::_mnuCheckIO_Action},
        {"mnuChkDB", &App::_mnuChkDB_Action},
        {"mnuSpaceRemover", &App::_mnuSpaceRemover_Action},
        {"mnuExecuteSQLFile", &App::_mnuExecuteSQLFile_Action},
        {"mnuAccessLJ", &App::_mnuAccessLJ_Action},
        {"mnuTarrowind", &App::_mnuTarrowind_Action},
        {"mnuExportPlayslip", &App::_mnuExportPlayslip_Action},
        {"mnuNewPlayslips", &App::_mnuNewPlayslips_Action},
        {"mnuReinforce", &App::_mnuReinforce_Action},
        {"mnuP34FD", &App::_mnuP34FD_Action},
        {"mnuWhatsNew", &App::_mnuWhatsNew_Action},
        {"mnuFieldStripper", &App::_mnuFieldStripper_Action},
        {"mnuDBFtoTXT", &App::_mnuDBFtoTXT_Action},
        {"mnuOmenwick", &App::_mnuOmenwick_Action},
        {"mnuExportXL", &App::_mnuExportXL_Action},
        {"mnuVLForce", &App::_mnuVLForce_Action},
        {"mnuHowToManually", &App::_mnuHowToManually_Action},
        {"mnuGamblingHelp", &App::_mnuGamblingHelp_Action},
        {"mnuImportv7PlayslipSetting", &App::_mnuImportv7PlayslipSetting_Action},
        {"mnuImportv7DB", &App::_mnuImportv7DB_Action},
        {"mnuFAQv7", &App::_mnuFAQv7_Action},
        {"mnuRequestSupport", &App::_mnuRequestSupport_Action},
        {"mnuLotExt", &App::_mnuLotExt_Action},
        {"mnuScriptLab", &App::_mnuScriptLab_Action},
        {"mnuStrategyTips", &App::_mnuStrategyTips_Action},
        {"mnuCalculator", &App::_mnuCalculator_Action},
        {"mnuNotePad", &App::_mnuNotePad_Action},
        {"mnuSystemCalc", &App::_mnuSystemCalc_Action},
};

// The items that the enabling pass enables: every command item (and submenu head) whose
// auto-enable flag is off, and the Window and Help items.
const char *const kEnabledItems[] = {
        "mnuPreferences", "mnuDeleteLottery", "mnuEditLottery", "mnuSetupNewLottery",
        "LotteryStructureVirtualLotteries", "mnuDeleteVL", "mnuShowVLComponents", "mnuSetupVL",
        "mnuClearLotteries", "mnuClearVL", "mnuVLForce", "mnuExport", "mnuExportCSV", "mnuExpDelimited",
        "mnuExportXL", "mnuDumpSQL", "mnuExportTabDelimited", "mnuImportLottery", "mnuImportCSV",
        "mnuImportData", "mnuFixedWidth", "mnuImportTabDelimited", "mnuRegExEngine", "mnuDatePrefixer",
        "mnuDBFtoTXT", "mnuFieldStripper", "mnuFileInspector", "mnuSpaceRemover", "mnuCheckNetStatus",
        "mnuPrintLottery", "mnuPrune", "mnuPurge", "mnuTarrowind", "mnuOmenwick", "mnuVistrel", "mnuP34FD",
        "mnuCalculator", "mnuNotePad", "mnuBackupFiles", "UtilitiesCalculators", "mnuDayCalc",
        "mnuBooleanCalc", "mnuCombCalc", "mnuDayCalculator", "mnuLotteryCalc", "mnuPermCalc", "mnuSystemCalc",
        "mnuCalendar", "mnuChangeTime", "mnuCheckNumbers", "mnuCheckIO", "mnuClipboard", "mnuDatabaseMaint",
        "mnuBackup", "mnuChkDB", "mnuCopyDB", "mnuDBBrowser", "mnuExecuteSQLFile", "mnuDelDB",
        "mnuRebuildLOTDEF", "mnuRemOrphans", "mnuZap", "mnuImportv6DB", "mnuImportv7DB", "mnuLotExt",
        "mnuOptimize", "mnuRestore", "mnuSQL", "mnuVacuum", "mnuOpen", "mnuPOC", "mnuPlayslips",
        "mnuCalibratePrinter", "mnuExportPlayslip", "mnuImportPlayslip", "mnuImportv6PlayslipSetting",
        "mnuImportv7PlayslipSetting", "mnuImportv8PlayslipSetting", "mnuPenwright", "mnuNewPlayslips",
        "mnuPlayslipWizard", "mnuPlayslipTroubleshooter", "mnuTestPrinter", "mnuProofer", "mnuRandomUtilities",
        "mnuFillRandom", "mnuGenRanNum", "mnuGenSeededRand", "mnuScrambler", "mnuScriptLab", "mnuWebBrowser",
        "UtilitiesWheels", "mnuAccessLJ", "mnuImpLaJolla", "mnuSpinmarrow", "mnuRebuildWheelDB",
        "mnuVerifyWheel", "mnuVerifyWheelTable", "mnuWheelWizard", "mnuWheelCreator", "mnuWheelEd",
        "mnuWheelExplorer", "mnuWheelExporter", "mnuWheelImporter", "mnuShowMainWindow", "mnuMainHelp",
        "mnuOnlineHelp", "mnuQuickTutorial", "mnuOnlineTutorial", "mnuHowToManually", "mnuOnlineImport",
        "mnuOnlineQuick", "mnuStrategyTips", "mnuCheckUpdates", "mnuQVSupport", "mnuRequestSupport",
        "mnuWebSite", "mnuShowTips", "mnuViewUsersGuide", "mnuViewHistory", "mnuGamblingHelp",
        "mnuTroubleshooters", "mnuFAQv7", "mnuViewEULA", "mnuFAQ", "mnuAbout",
};

// The strict lookup, for code that cannot go on without the item: a missing name throws with that
// name in the text. BindMenuHandlers asks the menu itself instead, because it has to collect
// missing names and carry on.
QAction *menuItem(const char *name)
{
    // Names are plain ASCII literals, so reading them as Latin-1 gives the same text.
    QAction *action = Menu::instance()->item(QString::fromLatin1(name));
    if (!action)
        throw NilObjectException(std::string("no menu item ") + name);
    return action;
}

} // namespace

// Null before an App has been constructed and again after the current one is destroyed, so callers
// that can run at start or shutdown must check it.
App *app()
{
    return g_app;
}

// The newest App becomes the one app() returns, even if another is still alive.
App::App(QObject *parent) : QObject(parent)
{
    // Set before the filters go in, so anything they call can already reach this object through
    // app().
    g_app = this;
    // Without an application object there is nothing to watch, and the App is still usable for
    // calls that need no key handling.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        WindowPlacer::watch(application);
        // This App owns the filter, and Qt drops an event filter when its object is destroyed. Qt
        // asks the filter installed last first, so the shortcut filter added in BindMenuHandlers
        // sees an event before this one does.
        application->installEventFilter(new HelpKey(this));
        TabKey::watch(application);
    }
}

// Clears the pointer only if it still names this object. With A made first and B second,
// destroying A leaves app() returning B.
App::~App()
{
    if (g_app == this)
        g_app = nullptr;
}

// Returns the names of the rows that found no item, in table order; an empty list means that
// everything was bound. Call it once for a menu: connections are made anew on every call, so a
// second one would run each handler twice per click. Only the shortcut filter is guarded against
// repetition.
QStringList App::BindMenuHandlers()
{
    Menu *bar = Menu::instance();
    QStringList missing;
    for (const auto &[item, handler] : kHandlers) {
        QAction *action = bar->item(QString::fromLatin1(item));
        if (!action) {
            // A missing item costs only its own row, and the rows after it are still bound.
            missing.append(QString::fromLatin1(item));
            continue;
        }
        // The handler is copied into the lambda, which outlives this loop. Passing `this` as the
        // context ends the connection when App is destroyed. The lambda takes no argument, so the
        // checked state that triggered carries is dropped, as is the handler's result.
        connect(action, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    }
    // The search goes through all levels below the bar, so submenus are hooked too. A menu created
    // after this call is not, and opening it would not start the enabling pass.
    for (QMenu *menu : bar->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToShow, this, &App::Event_EnableMenuItems);
    // Shortcuts act before any menu has opened, so the first pass runs now.
    Event_EnableMenuItems();

    // The member remembers the filter, so a repeated call does not put a second one in the event
    // path, where a shortcut could be handled twice.
    if (!m_shortcutFilter) {
        m_shortcutFilter = new MenuShortcutFilter(bar, this);
        // Unlike the constructor, this line does not test for null: the application object must
        // exist by the time the menu is bound.
        QCoreApplication::instance()->installEventFilter(m_shortcutFilter);
    }
    // The caller decides what a missing item means; nothing is reported to the user here.
    return missing;
}

// Gives the names in table order, whether or not the menu holds such items. It reads only the
// table, so it works before binding.
QStringList App::HandlerItemNames()
{
    QStringList names;
    for (const auto &row : kHandlers)
        names.append(QString::fromLatin1(row.item));
    return names;
}

// None of these six has a row in the handler table. An item that moves from here to the table, or
// back, must change in both places so that the two lists stay apart.
QStringList App::ItemsAnsweredElsewhere()
{
    return {QStringLiteral("mnuClose"),  QStringLiteral("FileQuit"),  QStringLiteral("EditCut"),
            QStringLiteral("EditCopy"), QStringLiteral("EditPaste"), QStringLiteral("EditClear")};
}

// Publishes the version as text for the rest of the program, so code that reads ProgramVersion
// must run after this.
void App::Event_Open()
{
    // The shared random generator is seeded by the system when it is made; the program
    // never sets or resets its seed.
    GlobalModule::Trap("001", [] {
        GlobalModule::ProgramVersion = VersionText(QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH);
    });
}

// The third part is left out when it is zero, the second never is: 8, 2, 3 gives "8.2.3", 8, 2, 0
// gives "8.2" and 8, 0, 0 gives "8.0".
QString App::VersionText(int major, int minor, int fix)
{
    QString text = QString::number(major) + u'.' + QString::number(minor);
    if (fix != 0)
        text += u'.' + QString::number(fix);
    return text;
}

// Only ever switches items on. A command that has a handler but no entry in the enabled list, such
// as mnuReinforce, keeps whatever state it was given elsewhere. Running the pass again changes
// nothing further, which is why it can hang on every menu's opening.
void App::Event_EnableMenuItems()
{
    GlobalModule::Trap("000", [] {
        // Its access key is one the Tools menu has free (Tarrowind holds T).
        menuItem("mnuNotePad")->setText(QStringLiteral("T&extEdit"));
        // The lookup throws on the first name the menu lacks, which leaves the loop: the names
        // after it are not reached in this pass. The list and the menu must therefore change
        // together. The same goes for mnuNotePad above, whose absence would stop the pass before
        // any item is enabled.
        for (const char *name : kEnabledItems)
            menuItem(name)->setEnabled(true);
    });
}

// Tells the user about an exception that nothing else caught, naming its type and the module
// recorded last. The result is false on every path.
bool App::UnhandledException(std::exception_ptr error)
{
    // Classifying stores a code of its own, so the module is read first.
    const QString module = GlobalModule::Modul.get();
    const QString kind = GlobalModule::ExceptionType(error);
    // Comes after the classification, so both texts for the message are already fixed when the
    // user is first disturbed.
    Prompt::beep();
    // The parts form one paragraph, with a blank line before the support sentence. Each piece
    // brings its own spaces and quotes, so take care of them when changing the wording.
    Prompt::message(QStringLiteral("An exception of type '") + kind + QStringLiteral("' in module '") + module +
                    QStringLiteral("' has been trapped. ") +
                    QStringLiteral("Please restart Quorvane as soon as possible.") + QStringLiteral("\n\n") +
                    GlobalModule::SupportSentence());
    return false;
}

// Works from the window's entry in the Window menu: it frees the entry's digit, removes the entry
// and then closes the window. A window without an entry is left alone and is not closed here.
void App::CloseThisWindow(QWidget *window)
{
    GlobalModule::Trap("1BB", [&] {
        QMenu *menu = Menu::instance()->windowMenu();
        if (!menu)
            throw NilObjectException("no Window menu");
        // A copy of the menu's list, so removing an action below does not shift the positions
        // being walked.
        const QList<QAction *> actions = menu->actions();
        // The first item is the main window's; the entries follow it.
        for (qsizetype i = 1; i < actions.size(); ++i) {
            // The cast gives null for an action of another class, such as a separator, and the
            // loop passes over it.
            auto *entry = qobject_cast<WindowMenuItem *>(actions.at(i));
            if (!entry || !entry->IsWindow(window))
                continue;
            // Zero or less means that the entry holds no digit, so there is nothing to give back.
            // The digit has to be read before the entry is deleted.
            if (entry->digit() > 0)
                GlobalModule::FreeWindow(entry->digit());
            // The entry goes before the window is closed. If closing calls this routine again for
            // the same window, the search finds no entry and ends there, and the digit is not
            // freed twice.
            menu->removeAction(entry);
            // Removing an action from a menu does not destroy it, so the entry is deleted
            // separately.
            delete entry;
            // When the window's own close event called us, it is closing already and Qt
            // takes this second request as done: no second close event, no recursion.
            window->close();
            // Leaves at the first match. The copied list still holds a pointer to the deleted
            // entry, so the loop must not go on to use it.
            return;
        }
    });
}

// The name is the key the window registry knows the window by. The true is constant: it does not
// tell whether a window appeared.
bool App::showWindow(QStringView name)
{
    WindowRegistry::show(name.toString());
    return true;
}

// The counterpart of showWindow for windows shown modally. In this table only the About box and
// the setup wizard for a new lottery use it.
bool App::showModal(QStringView name)
{
    WindowRegistry::showModal(name.toString());
    return true;
}

// The page is a file name with its extension, spaces included, and may carry a folder, as in
// "08-Appendices/03-End User License Agreement.html". It must match the help file exactly.
bool App::showHelp(QStringView page)
{
    GlobalModule::InvokeHelp(page.toString());
    return true;
}

// The paths passed here start with "/QV/" and name no host. They may end in a fragment such as
// "#strategy".
bool App::openMakerPage(QStringView path)
{
    // Always the system's browser: the built-in one serves only the main window's link.
    OpenMakerPage(path);
    return true;
}

// For commands that are started by a feature name instead of a window name. The name must be one
// that Features knows.
bool App::runFeature(QStringView name)
{
    const QString feature = name.toString();
    Features::open(feature);
    return true;
}

// Shared by the calculator and text editor items. The lambda gives true even when no program
// starts, because the user has then been told by the message. An empty or unsuitable list is thus
// a normal outcome and not an error.
bool App::startSystemProgram(const char *code, const QStringList &programs, const QString &kind)
{
    // The code goes to the error report only; Modul keeps the routine that ran before.
    return GlobalModule::Trap(
        code,
        [&] {
            // The kind fills the gap in the sentence, so pass a lower-case noun: "calculator"
            // gives "No calculator could be found or started on this computer."
            if (!SystemLauncher::startFirstOf(programs))
                Prompt::message(QStringLiteral("No %1 could be found or started on this computer.").arg(kind));
            return true;
        },
        false, false);
}

bool App::_mnuAbout_Action() { return showModal(u"frmAbout"); }
bool App::_mnuBackup_Action() { return runFeature(u"Backup"); }
bool App::_mnuCheckNumbers_Action() { return showWindow(u"frmCheckNumbers"); }
bool App::_mnuCheckUpdates_Action() { return showWindow(u"frmUpdate"); }
bool App::_mnuClearLotteries_Action() { return showWindow(u"frmClearLottery"); }
bool App::_mnuDeleteLottery_Action() { return showWindow(u"frmDeleteLottery"); }
bool App::_mnuEditLottery_Action() { return showWindow(u"frmEditLottery"); }
bool App::_mnuFAQ_Action() { return openMakerPage(u"/QV/faqs.html"); }
bool App::_mnuFixedWidth_Action() { return showWindow(u"frmImportFixed"); }
bool App::_mnuImportData_Action() { return showWindow(u"frmImport"); }
bool App::_mnuMainHelp_Action() { return showHelp(u"00-Program Overview.html"); }
bool App::_mnuOpen_Action() { return showWindow(u"frmViewer"); }
bool App::_mnuOptimize_Action() { return runFeature(u"Optimize"); }
// Opens the same page as mnuPlayslip, so a new address has to be entered in both handlers.
bool App::_mnuPlayslipTroubleshooter_Action() { return openMakerPage(u"/QV/playslip_troubleshooter/index.html"); }
bool App::_mnuPlayslipWizard_Action() { return showWindow(u"frmPlaySlipWizard"); }
bool App::_mnuPreferences_Action() { return showWindow(u"frmPreferences"); }
bool App::_mnuQuickTutorial_Action() { return showHelp(u"01-Quick Tutorial.html"); }
bool App::_mnuRestore_Action() { return runFeature(u"Restore"); }
bool App::_mnuShowTips_Action() { return showWindow(u"frmTip"); }
bool App::_mnuSQL_Action() { return showWindow(u"frmSQL"); }
bool App::_mnuWebSite_Action() { return openMakerPage(u"/QV/"); }
bool App::_mnuWheelCreator_Action() { return showWindow(u"frmCreateWheel"); }
bool App::_mnuWheelEd_Action() { return showWindow(u"frmWheel"); }
bool App::_mnuPlayslip_Action() { return openMakerPage(u"/QV/playslip_troubleshooter/index.html"); }
bool App::_mnuPrune_Action() { return showWindow(u"frmPrune"); }
bool App::_mnuPenwright_Action() { return showWindow(u"frmPenwright"); }
bool App::_mnuGenRanNum_Action() { return showWindow(u"frmGenRandom"); }
bool App::_mnuScrambler_Action() { return showWindow(u"frmScrambler"); }
bool App::_mnuQVSupport_Action() { return openMakerPage(u"/QV/support.html"); }
bool App::_mnuVacuum_Action() { return runFeature(u"Vacuum"); }
bool App::_mnuVistrel_Action() { return showWindow(u"frmVistrel"); }
bool App::_mnuSpinmarrow_Action() { return showWindow(u"frmSpinmarrow"); }
bool App::_mnuViewEULA_Action() { return showHelp(u"08-Appendices/03-End User License Agreement.html"); }
// The window's name does not follow from the item's here, nor for mnuRegExEngine and some others.
// The string is what the registry goes by, so do not derive it from the item.
bool App::_mnuWheelWizard_Action() { return showWindow(u"frmGyrelda"); }
bool App::_mnuWheelImporter_Action() { return showWindow(u"frmWheelImporter"); }
bool App::_mnuWheelExporter_Action() { return showWindow(u"frmWheelExporter"); }
bool App::_mnuRebuildWheelDB_Action() { return showWindow(u"frmRebuildWheelDB"); }
bool App::_mnuCheckNetStatus_Action() { return showWindow(u"frmCheckNetwork"); }
bool App::_mnuPurge_Action() { return showWindow(u"frmPurgeLottery"); }
bool App::_mnuDumpSQL_Action() { return showWindow(u"frmDumpSQL"); }
bool App::_mnuExpDelimited_Action() { return showWindow(u"frmExport"); }
bool App::_mnuExportCSV_Action() { return showWindow(u"frmExportCSV"); }
bool App::_mnuExportTabDelimited_Action() { return showWindow(u"frmExportTabDelimited"); }
bool App::_mnuFileInspector_Action() { return showWindow(u"frmFileInspector"); }
bool App::_mnuGenSeededRand_Action() { return showWindow(u"frmSeededRandom"); }
bool App::_mnuImportCSV_Action() { return showWindow(u"frmImportCSV"); }
// Answers two items of the menu, as the table above shows.
bool App::_mnuImportPlayslip_Action() { return runFeature(u"ImportPlayslip"); }
bool App::_mnuImportTabDelimited_Action() { return showWindow(u"frmImportTabDelimited"); }
bool App::_mnuLotteryCalc_Action() { return showWindow(u"frmCalcOdds"); }
// Shows a tutorial on the web and imports nothing itself.
bool App::_mnuOnlineImport_Action() { return openMakerPage(u"/QV/TUTORIALS/import.html"); }
bool App::_mnuOnlineQuick_Action() { return openMakerPage(u"/QV/TUTORIALS/quicktutorial.html"); }
bool App::_mnuPermCalc_Action() { return showWindow(u"frmPermCalc"); }
bool App::_mnuPOC_Action() { return showWindow(u"frmPOC"); }
bool App::_mnuPrintLottery_Action() { return showWindow(u"frmPrint"); }
bool App::_mnuRegExEngine_Action() { return showWindow(u"frmDataSourceEditor"); }
bool App::_mnuSetupNewLottery_Action() { return showModal(u"frmSetupWizard"); }
bool App::_mnuViewHistory_Action() { return openMakerPage(u"/QV/releasehistory.html"); }
bool App::_mnuSetupVL_Action() { return showWindow(u"frmVirtualSetup"); }
bool App::_mnuShowMainWindow_Action() { return showWindow(u"frmMain"); }
bool App::_mnuDeleteVL_Action() { return showWindow(u"frmDeleteVL"); }
bool App::_mnuShowVLComponents_Action() { return showWindow(u"frmVLComponents"); }
bool App::_mnuProofer_Action() { return showWindow(u"frmProofread"); }
bool App::_mnuCalibratePrinter_Action() { return showWindow(u"frmCalibrate"); }
bool App::_mnuImportv6PlayslipSetting_Action() { return showWindow(u"frmImportV6Playslip"); }
bool App::_mnuVerifyWheelTable_Action() { return showWindow(u"frmVerifyWheelDB"); }
// Goes through a feature, while the similarly named mnuVerifyWheelTable opens a window.
bool App::_mnuVerifyWheel_Action() { return runFeature(u"VerifyWheel"); }
bool App::_mnuBooleanCalc_Action() { return showWindow(u"frmBooleanCalc"); }
bool App::_mnuDBBrowser_Action() { return showWindow(u"frmDataBrowser"); }
// The version 8 import is a feature; those for versions 6 and 7 are windows.
bool App::_mnuImportv8PlayslipSetting_Action() { return runFeature(u"ImportV8Playslip"); }
bool App::_mnuTutDelRecord_Action() { return openMakerPage(u"/QV/TUTORIALS/deleterecord.html"); }
bool App::_mnuTutUpdateLot_Action() { return openMakerPage(u"/QV/TUTORIALS/howtoupdate.html"); }
bool App::_mnuTutWebScrap_Action() { return openMakerPage(u"/QV/TUTORIALS/webscraping.html"); }
bool App::_mnuDelDB_Action() { return showWindow(u"frmDelDatabase"); }
// Easily confused with mnuDayCalculator, which opens frmDateCalculator.
bool App::_mnuDayCalc_Action() { return showWindow(u"frmDayCalc"); }
bool App::_mnuCalendar_Action() { return showWindow(u"frmCalendar"); }
bool App::_mnuImpLaJolla_Action() { return showWindow(u"frmLaJolla"); }
bool App::_mnuBackupFiles_Action() { return showWindow(u"frmBackupFiles"); }
bool App::_mnuCombCalc_Action() { return showWindow(u"frmCombCalc"); }
bool App::_mnuDayCalculator_Action() { return showWindow(u"frmDateCalculator"); }
bool App::_mnuDatePrefixer_Action() { return showWindow(u"frmDatePrefixer"); }
bool App::_mnuOnlineHelp_Action() { return openMakerPage(u"/QV/Help/index.html"); }
bool App::_mnuClearVL_Action() { return showWindow(u"frmClearVL"); }
bool App::_mnuChangeTime_Action() { return showWindow(u"frmChangeTime"); }
bool App::_mnuRemOrphans_Action() { return runFeature(u"RemOrphans"); }
bool App::_mnuFillRandom_Action() { return showWindow(u"frmFillRandom"); }
bool App::_mnuWebBrowser_Action() { return showWindow(u"frmBrowser"); }
bool App::_mnuWheelExplorer_Action() { return showWindow(u"frmWheelExplorer"); }
// A tutorial page, whereas mnuSetupVL opens the setup window itself.
bool App::_mnuVLSetp_Action() { return openMakerPage(u"/QV/TUTORIALS/virtuallotteries.html"); }
bool App::_mnuImportv6DB_Action() { return showWindow(u"frmImpV6DB"); }
bool App::_mnuCopyDB_Action() { return showWindow(u"frmCopyDB"); }
bool App::_mnuClipboard_Action() { return showWindow(u"frmClipboard"); }
bool App::_mnuZap_Action() { return runFeature(u"Zap"); }
bool App::_mnuRebuildLOTDEF_Action() { return runFeature(u"RebuildLOTDEF"); }
bool App::_mnuCheckIO_Action() { return showWindow(u"frmCheckIO"); }
bool App::_mnuChkDB_Action() { return showWindow(u"frmCheckDatabase"); }
bool App::_mnuSpaceRemover_Action() { return showWindow(u"frmSpaceRemover"); }
bool App::_mnuExecuteSQLFile_Action() { return showWindow(u"frmExSQLFile"); }
bool App::_mnuTarrowind_Action() { return showWindow(u"frmTarrowind"); }
bool App::_mnuExportPlayslip_Action() { return showWindow(u"frmExportPlayslip"); }
bool App::_mnuNewPlayslips_Action() { return openMakerPage(u"/QV/PLAYSLIPS/"); }
bool App::_mnuReinforce_Action() { return runFeature(u"Reinforce"); }
bool App::_mnuP34FD_Action() { return showWindow(u"frmPickLotteryTally"); }
// Opens the page that mnuViewHistory shows, but at the section for the running version. The
// fragment is "V" followed by the version text, so the page needs an anchor of exactly that form.
bool App::_mnuWhatsNew_Action()
{
    // The joined text is made a QString because the helper takes a view. That temporary lives
    // until the call has returned, so the view stays valid throughout.
    return openMakerPage(QString(QStringLiteral("/QV/releasehistory.html#V") + FullProgramVersion()));
}
bool App::_mnuFieldStripper_Action() { return showWindow(u"frmFieldStripper"); }
bool App::_mnuDBFtoTXT_Action() { return showWindow(u"frmDBFtoTXT"); }
bool App::_mnuOmenwick_Action() { return showWindow(u"frmOmenwick"); }
bool App::_mnuExportXL_Action() { return showWindow(u"frmExportXL"); }
bool App::_mnuVLForce_Action() { return showWindow(u"frmVLForce"); }
bool App::_mnuHowToManually_Action() { return openMakerPage(u"/QV/TUTORIALS/manualentry.html"); }
bool App::_mnuGamblingHelp_Action() { return openMakerPage(u"/QV/gambling_help.html"); }
bool App::_mnuImportv7PlayslipSetting_Action() { return showWindow(u"frmImportV7Playslip"); }
bool App::_mnuImportv7DB_Action() { return showWindow(u"frmImpV7DB"); }
// Reads the upgrade page from the program's help, while mnuFAQ goes to the web.
bool App::_mnuFAQv7_Action() { return showHelp(u"10-Upgrading from Quorvane v7.html"); }
bool App::_mnuRequestSupport_Action() { return openMakerPage(u"/QV/QVV8support.html"); }
bool App::_mnuLotExt_Action() { return showWindow(u"frmExtractLottery"); }
bool App::_mnuScriptLab_Action() { return showWindow(u"frmScriptLab"); }
// The same page as mnuFAQ, opened at its strategy section.
bool App::_mnuStrategyTips_Action() { return openMakerPage(u"/QV/faqs.html#strategy"); }

// Runs the printer test directly, with no window or feature name in between.
bool App::_mnuTestPrinter_Action()
{
    GlobalModule::TestPrinter();
    return true;
}

bool App::_mnuAccessLJ_Action()
{
    // The path brings its own leading slash, so the site constant should not end in one. The
    // address is not one of the maker's pages, hence the direct call instead of openMakerPage.
    SystemLauncher::openUrl(QUrl(GlobalModule::CoveringRepositorySite + QStringLiteral("/cover.html")));
    return true;
}

bool App::_mnuViewUsersGuide_Action()
{
    // No guide ships as a separate document: the help is the user's guide.
    return showHelp(u"00-Program Overview.html");
}

// Offers the same programs as mnuSystemCalc. The two differ only in the code, which lets an error
// report tell which item was chosen, so keep the codes distinct.
bool App::_mnuCalculator_Action()
{
    return startSystemProgram("40C", SystemLauncher::calculators(), QStringLiteral("calculator"));
}

bool App::_mnuSystemCalc_Action()
{
    return startSystemProgram("466", SystemLauncher::calculators(), QStringLiteral("calculator"));
}

// Takes the same route as the calculators, with the list of text editors and its own code.
bool App::_mnuNotePad_Action()
{
    return startSystemProgram("465", SystemLauncher::textEditors(), QStringLiteral("text editor"));
}
