/*
 * Maps the internal name of a window or command to the title shown to the user. title() looks the
 * name up in a hash that titles() builds from a literal table on first use and keeps from then on.
 * Features::open calls it when no opener is registered, so a listed name appears in that message
 * under its title and an unlisted one as it stands. The table only supplies wording: an entry here
 * registers no opener, and an opener needs no entry here.
 */
#include "core/FeatureTitles.h"

#include <QHash>

namespace FeatureTitles {

namespace {

// Returns a reference to the one shared table, so a lookup copies no hash. Nothing changes the
// table after it is built, which lets later calls read it without a lock.
const QHash<QString, QString> &titles()
{
    // The lambda runs once, when control first passes here; C++ makes other threads that arrive
    // meanwhile wait until it is done. It fills an ordinary local hash, so the table itself can be
    // const.
    static const QHash<QString, QString> table = [] {
        // Each row is a name and its title. The name must match the one given to Features::open
        // letter for letter, since the lookup is case-sensitive; a mistyped name causes no error,
        // the user just sees the raw name. Similar names are separate entries: "Backup" gives
        // "Backup Database", while "frmBackupFiles" gives "Backup Files".
        const char *const pairs[][2] = {
            // Main window, preferences, help and information windows.
            {"frmMain", "Quorvane\u2122 : Main Window"},
            {"frmPreferences", "Preferences"},
            {"frmHelp", "Help"},
            {"frmAbout", "About Quorvane"},
            {"frmUpdate", "Check for Program Update and Bulletins"},
            {"frmCheckNetwork", "Check Network Status"},
            {"frmTip", "Tip of the Day"},
            {"frmBrowser", "Web Browser"},
            {"frmCalendar", "Calendar"},
            {"frmCheckIO", "Check IO Permissions"},
            {"frmClipboard", "Clipboard Utility"},
            {"frmPOC", "Quorvane Proof-of-Concept"},
            {"frmProofread", "Proofreader"},
            {"frmViewer", "File Viewer"},
            // Lotteries and virtual lotteries.
            {"frmSetupWizard", "Lottery Setup Wizard"},
            {"frmEditLottery", "Edit Lottery Settings"},
            {"frmDeleteLottery", "Delete Lottery"},
            {"frmClearLottery", "Clear Lottery"},
            {"frmPrune", "Prune Lottery"},
            {"frmPurgeLottery", "Purge Lottery"},
            {"frmPrint", "Print Lottery Drawing History"},
            {"frmVLComponents", "Show Virtual Lottery Members"},
            {"frmClearVL", "Clear Virtual Lottery"},
            {"frmDeleteVL", "Delete Virtual Lottery"},
            {"frmVirtualSetup", "Virtual Lottery Setup Wizard"},
            {"frmVLForce", "Force Virtual Lottery Refresh"},
            // Import, import file utilities and export.
            {"frmImport", "Import Delimited Text File"},
            {"frmImportCSV", "Import Comma-Separated Value (CSV) File"},
            {"frmImportFixed", "Import Fixed Width Text File"},
            {"frmImportTabDelimited", "Import Tab Delimited"},
            {"frmDataSourceEditor", "Data Source Editor"},
            {"frmDatePrefixer", "Date Prefixer"},
            {"frmDBFtoTXT", "DBF to TXT Converter"},
            {"frmFieldStripper", "Field Stripper"},
            {"frmFileInspector", "Import File Inspector"},
            {"frmSpaceRemover", "Space Remover"},
            {"frmExport", "Export as Delimited Text File"},
            {"frmExportCSV", "Export as Comma Separated Value (CSV) File"},
            {"frmExportTabDelimited", "Export as Tab Delimited File"},
            {"frmDumpSQL", "Export as SQL File"},
            {"frmExportXL", "Export as Microsoft Excel Spreadsheet"},
            {"frmExtractLottery", "Lottery Extractor"},
            // Analysis tools.
            {"frmTarrowind", "Tarrowind\u2122"},
            {"frmOmenwick", "Omenwick\u2122"},
            {"frmVistrel", "Vistrel\u2122"},
            {"frmPickLotteryTally", "Pick Lottery Frequency Distribution"},
            {"frmScriptLab", "Scripting Laboratory"},
            {"frmCheckNumbers", "Check Numbers"},
            // Wheels.
            {"frmWheel", "Wheel Editor"},
            {"frmWheelImporter", "Wheel Importer"},
            {"frmWheelExporter", "Wheel Exporter"},
            {"frmCreateWheel", "Wheel Creator"},
            {"frmRebuildWheelDB", "Rebuild Wheel Table"},
            {"frmWheelExplorer", "Wheel Explorer"},
            {"frmVerifyWheelDB", "Verify Wheel Table"},
            {"frmGyrelda", "Gyrelda\u2122"},
            {"frmSpinmarrow", "Spinmarrow"},
            {"frmLaJolla", "Import La Jolla Wheel"},
            // Playslips.
            {"frmImportV6Playslip", "Import v6 Playslip Settings"},
            {"frmImportV7Playslip", "Import v7 Playslip Settings"},
            {"frmExportPlayslip", "Export Playslip Settings"},
            {"frmPlaySlipWizard", "Playslip Setup Wizard"},
            {"frmPrintPlayslip", "Print Playslip"},
            {"frmCalibrate", "Calibrate Printer"},
            {"frmPenwright", "Penwright\u2122"},
            // Random numbers and calculators.
            {"frmGenRandom", "Generate Random Numbers"},
            {"frmSeededRandom", "Seeded Random Generator"},
            {"frmScrambler", "Scrambler"},
            {"frmFillRandom", "Data Padder"},
            {"frmDayCalc", "Bitwise Day Calculator"},
            {"frmBooleanCalc", "Boolean Calculator"},
            {"frmCombCalc", "Combinations Calculator"},
            {"frmDateCalculator", "Date Calculator"},
            {"frmCalcOdds", "Lottery Odds Calculator"},
            {"frmPermCalc", "Permutations Calculator"},
            // Database windows.
            {"frmDataBrowser", "Database Browser"},
            {"frmSQL", "SQL Interface"},
            {"frmExSQLFile", "Execute SQL File"},
            {"frmDelDatabase", "Force Database Rebuild"},
            {"frmCheckDatabase", "Check Dates"},
            {"frmChangeTime", "Change Time"},
            {"frmBackupFiles", "Backup Files"},
            {"frmCopyDB", "Copy Database to Desktop"},
            {"frmImpV6DB", "Import v6 Database"},
            {"frmImpV7DB", "Import v7 Database"},
            // Database and file commands without a window of their own.
            {"Backup", "Backup Database"},
            {"Restore", "Restore Database"},
            {"Optimize", "Optimize Database"},
            {"Vacuum", "Vacuum Database"},
            {"RemOrphans", "Remove Orphans"},
            {"Zap", "Zap Gremlins"},
            {"Reinforce", "Reinforce Table Integrity"},
            {"RebuildLOTDEF", "Rebuild Lottery Definitions"},
            {"VerifyWheel", "Verify Wheel"},
            {"ImportPlayslip", "Import Playslip Setup File"},
            {"ImportV8Playslip", "Import v8 Playslip Settings"},
            // The main window's update of a lottery's drawings.
            {"LotteryUpdate", "Update Lottery Drawings"},
        };
        QHash<QString, QString> result;
        // Titles are decoded as UTF-8 because some hold the trade mark sign, which takes three
        // bytes there; read as Latin-1 it would turn into three wrong characters. The names are
        // plain ASCII, for which Latin-1 is enough. insert replaces the value of an existing key,
        // so of two rows with the same name the later one would win.
        for (const auto &[name, title] : pairs)
            result.insert(QString::fromLatin1(name), QString::fromUtf8(title));
        return result;
    }();
    return table;
}

} // namespace

QString title(const QString &name)
{
    // The second argument is the value for a missing key, so "frmSQL" gives "SQL Interface", while
    // a name with no row, such as "frmsql", comes back unchanged. The result is empty only for an
    // empty name.
    return titles().value(name, name);
}

} // namespace FeatureTitles
