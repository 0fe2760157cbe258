/*
 * Fills the global settings with their starting values in two layers. ApplyFactoryPreferences sets
 * the group that a reset restores; ApplyDefaults runs it first and then adds the remaining
 * settings and the per-run state.
 */
#include "core/Defaults.h"

#include "core/DataService.h"
#include "core/Dates.h"
#include "core/GlobalModule.h"

namespace GlobalModule {

QString DefaultLastUpdate()
{
    return QStringLiteral("2015-07-25");
}

QString DefaultScriptKey()
{
    // Files enciphered with the factory key stay readable only while this date and the day count
    // behind it stay the same. The arguments are year, month, day.
    return QString::number(CalculateKaliDate(1999, 11, 23));
}

void ApplyFactoryPreferences()
{
    Settings &s = settings;
    s.LastUpdate = DefaultLastUpdate();
    s.ShowTips = true;
    s.DefaultFileLoc = QStringLiteral("documents");
    s.AutoSave = false;
    s.AutoSort = true;
    s.RememberWinSize = false;
    s.Conflict = QStringLiteral("OVERWRITE");
    s.Ring = true;
    s.UpdateCheckInterval = 2;
    s.DateFormat = QStringLiteral("MM/DD/YY");
    s.HideWheels = false;
    s.DisplayExtraneous = true;
    s.FirstDay = 0;
    s.TimeFormat = QStringLiteral("12");
    s.Precision = QStringLiteral("#.0##");
    s.HideAlerts = false;
    s.InetAlert = true;
    s.ThreadPriority = 5;
    s.PreferredDate = 0;
    s.DateControlFormat = 1;
    s.IUUpdating = 100;
    s.SugNumSeparator = QStringLiteral("-");
    s.iPathVal = 0;
    // SetIPath picks the host by iPathVal, so it has to follow the assignment above; called
    // earlier, it would use the old choice.
    SetIPath();
    s.ExcelCol = 4;
    s.ExcelRows = true;
    s.ExcelColumns = true;
    s.ExcelDateStyle = 0;
    s.SLBackground = QStringLiteral("White");
    s.SLForeground = QStringLiteral("Black");
    s.SLTextSize = QStringLiteral("System");
}

void ApplyDefaults()
{
    // RememberWinSize belongs to the window geometry, which a start leaves as it is.
    const bool rememberWinSize = settings.RememberWinSize;
    ApplyFactoryPreferences();
    // The factory values have just set this to false, so the saved value is put back afterwards.
    settings.RememberWinSize = rememberWinSize;

    Settings &s = settings;
    Suggestions = 5;
    s.TipNumber = 0;
    s.AutoBackup = false;
    s.AutoUpdate = false;
    s.PUOM = QStringLiteral("mm");
    s.Logging = 0;
    s.ShowLastViewed = false;
    s.LastViewed = 0;
    s.CalUOMLI = 2;
    s.CalLIH = 50;
    s.CalLIV = 50;
    s.Locale.clear();
    s.UseIntegralBrowser = false;
    s.Lang = 0;
    s.ScriptKey = DefaultScriptKey();
    DataMap.fill(false);
}

} // namespace GlobalModule
