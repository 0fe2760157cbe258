#pragma once

#include "database/DatabaseReload.h"

#include <QString>

#include <functional>

// A restore or an optimize while it works: a small window shows the percent done and a Stop
// button (Escape and the close box stop too), and the work runs on a worker with a connection
// of its own, so the program keeps answering however long the file. The window is modal to
// the whole program, so nothing else changes the database meanwhile. A stop leaves the
// database as it was: the work is one transaction, undone unless it ends whole.
namespace ReloadWindow {

// The work on `db`, reporting through `progress`.
using Work = std::function<DatabaseReload::Outcome(Database &db, const DatabaseReload::ReloadProgress &progress)>;
// On the window thread once the work has ended: its outcome, and whether Stop ended it.
using Done = std::function<void(const DatabaseReload::Outcome &outcome, bool stopped)>;

// Starts `work` under the window titled `title`, its status reading "`doing`... 40%", or first
// "`checking`... 40%" where `checking` is given, until confirmed() says the user wants it done.
// When the window thread's connection holds changes not yet committed, the work joins them
// there instead, as before, since another connection would wait for them in vain.
void run(const QString &title, const QString &doing, Work work, Done done, const QString &checking = {});

// The user has confirmed the work whose check the open window shows: the window tells what
// it does from now on. On the window thread.
void confirmed();

// Whether a reload's window is open (its work under way).
bool isRunning();

} // namespace ReloadWindow
