#pragma once

#include <QString>

#include <cstdint>

// The user's persistent settings. Every member starts at the zero value of its type; start-up
// assigns the defaults (all but the window geometry, printer offsets, calibration flag and
// last update-check date) before the preferences file replaces what it holds. The comment
// after each member is its one-character key in the preferences file.
struct Settings
{
    int TipNumber = 0;               // a
    bool ShowTips = false;           // b
    bool RememberWinSize = false;    // d
    int WinWd = 0;                   // e
    int WinHt = 0;                   // f
    int WinTp = 0;                   // g
    int WinLf = 0;                   // h
    QString DefaultFileLoc;          // i  "desktop", "documents" or an absolute folder
    bool AutoBackup = false;         // j
    bool AutoUpdate = false;         // k
    bool AutoSave = false;           // l
    bool AutoSort = false;           // m
    QString Locale;                  // n
    QString PrinterXOffset;          // p
    QString PrinterYOffset;          // q
    QString PUOM;                    // r  "mm" or "inches"
    QString LastUpdate;              // s  "YYYY-MM-DD"
    QString Conflict;                // t  "OVERWRITE" or "APPEND"
    bool Ring = false;               // u
    int UpdateCheckInterval = 0;     // v  0 daily .. 4 quarterly
    int LastUpdateCheckDate = 0;     // w  day number
    QString DateFormat;              // x
    QString TimeFormat;              // y  "12" or "24"
    bool HideWheels = false;         // z
    bool DisplayExtraneous = false;  // 0
    int FirstDay = 0;                // 1  0 Sunday .. 6 Saturday
    QString Precision;               // 2  "#.0" .. "#.000000"
    bool HideAlerts = false;         // 3
    int ThreadPriority = 0;          // 4
    bool UseIntegralBrowser = false; // 5
    int PreferredDate = 0;           // 6  0 abbreviated, 1 long, 2 short, 3 SQL text
    bool ShowLastViewed = false;     // 7
    int LastViewed = 0;              // 8
    int DateControlFormat = 0;       // 9
    bool Calibrated = false;         // !
    int CalUOMLI = 0;                // @
    int CalLIH = 0;                  // #
    int CalLIV = 0;                  // $
    int Logging = 0;                 // %  0 none, 1 normal, 2 verbose
    int IUUpdating = 0;              // ^
    QString SugNumSeparator;         // *
    int Lang = 0;                    // (
    int iPathVal = 0;                // )  0 primary host, 1 mirror
    std::int8_t ExcelCol = 0;        // -  -1 no shading, else palette index 0..10
    bool ExcelRows = false;          // _
    bool ExcelColumns = false;       // =
    int ExcelDateStyle = 0;          // +
    QString SLBackground;            // {
    QString SLForeground;            // }
    QString SLTextSize;              // |
    bool InetAlert = false;          // ~  the update alert at start-up
    QString ScriptKey;               // &  the key of unkeyed enciphered scripts
};
