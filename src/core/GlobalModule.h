#pragma once

#include "core/Settings.h"
#include "platform/Guarded.h"
#include "platform/Random.h"

#include <QString>

#include <array>
#include <atomic>
#include <memory>

class Database;
class RunLog;

// The program's shared state: the user's settings, the run state a suggestion run hands to
// the main window, the shared objects and the code of the routine now running. The helper
// routines that every window calls live beside this header, one header per concern, all in
// this namespace.
namespace GlobalModule {

inline Settings settings;

// Run state of a suggestion run: written by the generator thread, polled by the main window.
inline std::atomic<bool> GEN_PROCESS{false};
inline std::atomic<int> PROGBAR_VALUE{0};
inline std::atomic<int> PROGBAR_MAXIMUM{0};
inline std::atomic<bool> PROGBAR_VISIBLE{false};
inline Guarded<QString> LOG_MSG;
RunLog &tLog();

inline int NumberOfLotteries = 0;
inline int Suggestions = 0;
// Download flags by table number (the digits after a drawing table's kind letter): set once
// the past drawings of that built-in lottery have come from the data service. They outlive the
// run beside the preferences file (core/Preferences.h).
inline std::array<bool, 1000> DataMap{};

// Shared objects.
Database *db();                                  // the program's one connection, or null
void setDb(std::unique_ptr<Database> database);  // takes ownership; null closes it
inline bool DBOpen = false;
inline Random Rand;
inline QString HelpFile;

inline QString iPath;
inline QString ProgramVersion;
inline Guarded<QString> Modul;

} // namespace GlobalModule
