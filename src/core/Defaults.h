#pragma once

#include <QString>

// The settings of a new installation, given at every start before the preferences file is
// read: the fallback for every setting that the file does not hold. The window geometry
// (RememberWinSize, WinWd, WinHt, WinTp, WinLf), the printer offsets, Calibrated and
// LastUpdateCheckDate are left as they are, so at a first start they keep the zero value of
// their type. Also resets the run state that starts afresh each run (Suggestions and the
// download flags) and points iPath at the primary host.
namespace GlobalModule {

void ApplyDefaults();

// The factory values of every setting the preferences window shows (all that ApplyDefaults
// sets except UseIntegralBrowser, Logging, the tip position, the run state and the settings
// without a control), with the catalogue date LastUpdate; points iPath at the
// primary host. The preferences window's Reset and ApplyDefaults both use it, so a reset
// program is the same as a freshly installed one.
void ApplyFactoryPreferences();

// The date of the lottery catalogue the program ships, sent by a catalogue refresh until the
// data service has sent a newer one.
QString DefaultLastUpdate();

// The factory key of unkeyed enciphered script files: the day number of one fixed date as
// digits. Every copy that keeps it reads the unkeyed files of every other.
QString DefaultScriptKey();

} // namespace GlobalModule
