#pragma once

#include <functional>

// The Backup, Restore and Optimize commands of the Database Utilities menu. They open no
// window of their own: a file dialog, the wait pointer, then one message box.
namespace BackupCommands {

// Makes the menu commands reach them by the names "Backup", "Restore" and "Optimize";
// `populateMain` rebuilds the main window's lottery list after a restore.
void Register(std::function<void()> populateMain);

void Backup();
void Restore(const std::function<void()> &populateMain);
void Optimize();

} // namespace BackupCommands
