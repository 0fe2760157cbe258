#pragma once

// The settings of a new installation, given at every start before the preferences file is
// read: the fallback for every setting that the file does not hold. The window geometry
// (RememberWinSize, WinWd, WinHt, WinTp, WinLf), the printer offsets, Calibrated and
// LastUpdateCheckDate are left as they are, so at a first start they keep the zero value of
// their type. Also resets the run state that starts afresh each run (Suggestions, InetAlert,
// the download flags) and points iPath at the primary host.
namespace GlobalModule {

void ApplyDefaults();

} // namespace GlobalModule
