#pragma once

// The backup the main window takes by itself: the whole database, with the wait pointer
// meanwhile, written into the "Backup Files" folder of the data folder under the date and time
// ("YYMMDDhhmmss.sql"). A backup that fails says why.
namespace StampedBackupCommand {

// Makes the main window reach it by the name "StampedBackup".
void Register();

void Run();

} // namespace StampedBackupCommand
