#pragma once

// The Backup, Restore and Optimize commands of the Database Utilities menu. They open no
// window of their own: a file dialog, the wait pointer, then one message box.
namespace BackupCommands {

// Makes the menu commands reach them by the names "Backup", "Restore" and "Optimize".
void Register();

void Backup();
// After a restore, whether it went well or not, the registered main window rebuilds its
// lottery list.
void Restore();
void Optimize();

} // namespace BackupCommands
