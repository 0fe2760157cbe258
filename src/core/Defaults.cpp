#include "core/Defaults.h"

#include "core/DataService.h"
#include "core/GlobalModule.h"

namespace GlobalModule {

void ApplyDefaults()
{
    Settings &s = settings;
    s.LastUpdate = QStringLiteral("2015-07-25");
    Suggestions = 5;
    s.ShowTips = true;
    s.TipNumber = 0;
    s.DefaultFileLoc = QStringLiteral("documents");
    s.AutoBackup = false;
    s.AutoUpdate = false;
    s.AutoSave = false;
    s.AutoSort = true;
    s.PUOM = QStringLiteral("mm");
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
    InetAlert = true;
    s.ThreadPriority = 5;
    s.Logging = 0;
    s.PreferredDate = 0;
    s.ShowLastViewed = false;
    s.LastViewed = 0;
    s.DateControlFormat = 1;
    s.CalUOMLI = 2;
    s.CalLIH = 50;
    s.CalLIV = 50;
    s.Locale.clear();
    s.IUUpdating = 100;
    s.SugNumSeparator = QStringLiteral("-");
    s.UseIntegralBrowser = false;
    s.Lang = 0;
    s.iPathVal = 0;
    SetIPath();
    s.ExcelCol = 4;
    s.ExcelRows = true;
    s.ExcelColumns = true;
    s.ExcelDateStyle = 0;
    s.SLBackground = QStringLiteral("White");
    s.SLForeground = QStringLiteral("Black");
    s.SLTextSize = QStringLiteral("System");
    DataMap.fill(false);
}

} // namespace GlobalModule
